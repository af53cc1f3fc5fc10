#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/progression/MapInteractable.h"

class MapPlayer;

// The between-round map: the player flicks a piece at the next enemy or at the shop. Until the shop's first-visit
// tutorial has been seen, the enemy target only brings the player back to the map.
class Map : public engine::Component {
public:
    static inline engine::Handle<Map> Instance;

    static constexpr const char* ShopTutorialKey = "ShopTutorialComplete-1";
    static constexpr float ShowSeconds = 0.25f;  // from showing the map to building its targets

    // Set in the scene.
    engine::Handle<engine::GameObject> mapContent;  // the map's scenery, hidden while the shop runs
    engine::Handle<MapPlayer> mapPlayer;
    std::string enemyInteractable;  // the targets' templates
    std::string shopInteractable;

    engine::GameObject* MapContent() const { return mapContent.Get(); }
    // The targets of the stay in progress; none between builds.
    MapInteractable* EnemyTarget() const { return enemyTarget.Get(); }
    MapInteractable* ShopTarget() const { return shopTarget.Get(); }
    // How often the enemy target has sent the player back to the map in this stay.
    int RefusedEnemyVisits() const { return refusedEnemyVisits; }

    void Awake() override;
    void OnDestroy() override;

    // One stay on the map board; ends when the enemy target is hit and the run may go on.
    engine::Routine MapLoop();

private:
    void ShowContent(bool show);
    // Both targets under the map board, where the board's painting expects them; false if either is missing.
    bool BuildTargets();
    void DestroyTargets();

    engine::Handle<MapInteractable> enemyTarget;
    engine::Handle<MapInteractable> shopTarget;
    int refusedEnemyVisits = 0;
};
