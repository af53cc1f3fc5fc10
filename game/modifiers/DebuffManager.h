#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/modifiers/Debuff.h"
#include "game/modifiers/DebuffAsset.h"

class Pact;

// Keeps the player's live debuffs and ticks them every frame.
class DebuffManager : public engine::Component {
public:
    static inline engine::Handle<DebuffManager> Instance;

    std::vector<DebuffAsset> AvailableDebuffs;  // the content folder's, read when the manager wakes
    std::vector<Debuff*> RegisteredDebuffs;     // the live debuffs, in registration order

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A new debuff of the class the asset names, registered for the player; none (logged) for an unknown class.
    Debuff* AddDebuff(const DebuffAsset& asset);
    void DestroyAllDebuffs();
    // Takes the pact off the bus and out of the registered pacts; it keeps its object.
    void DestroyPact(Pact& p);

private:
    // Every debuff made, kept until it has left the list: one that ends itself inside its own handler is freed at the
    // next frame, not under the handler's feet.
    std::vector<std::unique_ptr<Debuff>> owned;
    void FreeUnregistered();
};
