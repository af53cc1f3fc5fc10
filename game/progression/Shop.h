#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/EventArgs.h"
#include "game/save/ShopState.h"

// The between-round shop: its floors, its flags for this visit and the pact rows' tags.
class ShopPlayer;

class Shop : public engine::Component {
public:
    static inline engine::Handle<Shop> Instance;

    static constexpr const char* ShopTutorialKey = "ShopTutorialComplete-1";

    // Set in the scene.
    engine::Handle<engine::GameObject> shopContent;  // the first floor's scenery
    engine::Handle<ShopPlayer> shopPlayer;
    std::string leaveInteractable;  // the Leave target's template

    int GenericPactsPerBoss = 1;       // generic pact offers after a beaten boss
    bool Upgraded = false;             // the second floor is open; pact offers come with a reroll list
    bool ShopUpgradeReducesCost = true;  // with Upgraded, the pact crystal costs 1 less
    std::array<AbilityTag, 2> CurrentTags{};  // the tags of the two pact rows this visit

    bool ShopLocked = false;           // the shop cannot be entered
    bool SecondFloorLocked = false;    // the second floor is closed
    bool PactPurchaseAllowed = true;   // a pact may be bought this visit
    bool EnteredThisRound = false;
    int SecondFloorCostAddition = 0;   // gold added to the second floor's prices
    bool ShopFree = false;             // the second floor's upgrades cost nothing this stay

    // Written by the settings panel.
    bool UnlockAutomatically() const { return unlockAutomatically; }
    void SetUnlockAutomatically(bool value) { unlockAutomatically = value; }

    void Awake() override;
    void OnDestroy() override;

    // One visit, from the map's shop target until the player flicks at Leave.
    engine::Routine ShopLoop();

    // A new run's shop.
    void Reset();

    // The shop's part of the saved run, and putting it back.
    ShopState GetShopState() const;
    void SetShopState(const ShopState& state);

private:
    bool unlockAutomatically = false;
};
