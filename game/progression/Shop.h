#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/EventArgs.h"
#include "game/pacts/AbilityTag.h"
#include "game/pacts/Rarity.h"
#include "game/save/ShopState.h"

class MapInteractable;
class Pact;
class PactInteractable;
class PactManager;
struct PactAsset;
class ShopLockInteractable;
class ShopPlayer;
class UpgradeInteractable;
class UpgradeAsset;

// The between-round shop: the round's stock (two rows of pacts for two rolled tags, and the upgrade row of the
// second floor), the flags run modifiers and settings change, the first floor's visit and the shop's part of the
// saved run. The stock is rolled on the first entry after a round's end and kept for the rest of that stay; any
// pact the player gains re-rolls the two pact rows.
class Shop : public engine::Component {
public:
    static inline engine::Handle<Shop> Instance;

    static constexpr const char* ShopTutorialKey = "ShopTutorialComplete-1";
    static constexpr const char* PactTutorialKey = "PactTutorialComplete-1";
    static constexpr const char* ShopTutorialDialogue = "Dialogue/ShopTutorial";
    static constexpr const char* PactTutorialDialogue = "Dialogue/PactTutorial";
    static constexpr std::size_t PactRowLength = 3;     // pacts a row offers at most
    static constexpr std::size_t UpgradeRowLength = 4;  // upgrade stands on the second floor
    // The tags a round may offer, in the order the roll picks from; never PROJECTION or GENERIC.
    static constexpr std::array<AbilityTag, 6> TagPool{AbilityTag::IGNITE, AbilityTag::BURST, AbilityTag::BOLT,
                                                       AbilityTag::VOID,   AbilityTag::ORDAIN, AbilityTag::RITUAL};

    // Set in the scene.
    engine::Handle<engine::GameObject> shopContent;  // the first floor's scenery
    engine::Handle<ShopPlayer> shopPlayer;
    engine::Handle<engine::GameObject> firstFloorShopLights, secondFloorShopLights;
    engine::Handle<engine::GameObject> pactCrystalLight;  // lit while the crystal can be paid
    // Templates. An empty one leaves its target off the floor.
    std::string shopBackgroundInteractable;
    std::string leaveInteractable;
    std::string pactInteractable;
    std::string rouletteInteractable;
    std::string secondFloorInteractable;
    std::string upgradeInteractable;
    std::string shopLockInteractable;
    std::string shopLockVFX;
    const UpgradeAsset* shopUpgradeAsset = nullptr;    // holds the row's fourth place until bought
    const UpgradeAsset* debuffCrystalAsset = nullptr;  // first in the row in multiplayer mode

    float NormalizedShopPrice = 1.0f;  // multiplier of the prices of the shop's single items
    int GenericPactsPerBoss = 1;       // generic pact offers after a beaten boss
    bool Upgraded = false;             // the shop upgrade is bought: offers come with a reroll
    bool ShopUpgradeReducesCost = false;  // with Upgraded, the Pact Crystal costs 1 less
    bool SecondFloorUnlocked = false;     // the stairs lead up
    int SecondFloorShopCostAddition = 0;  // gold added to every second-floor upgrade
    bool ShopFree = false;                // second-floor upgrades cost nothing this stay
    std::array<AbilityTag, 2> CurrentTags{};  // the two tags on offer this round

    // The round's stock. The offer screen shows the row lists themselves, so a re-roll shows through.
    AbilityTag tag1{}, tag2{};
    std::vector<const PactAsset*> pactAssets1, pactAssets2;
    std::vector<const UpgradeAsset*> upgradeAssets;
    bool canPurchasePact = true;         // the Pact Crystal can still be paid this round
    bool enteredShopThisRound = false;   // since the last round's end
    bool shopLocked = false;             // the second floor keeps its stock through the next roll
    std::array<bool, UpgradeRowLength> canPurchaseUpgrade{true, true, true, true};

    // Written by the settings panel.
    bool UnlockAutomatically() const { return unlockAutomatically; }
    void SetUnlockAutomatically(bool value) { unlockAutomatically = value; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One visit, from the map's shop target until the player flicks at Leave.
    engine::Routine ShopLoop();
    // One visit of the second floor, from the stairs until its Leave.
    engine::Routine SecondFloorShop();
    // Rolls the round's stock, one draw a frame; nothing waits for it.
    engine::Routine RandomizeShopAssets();
    // Refills both pact rows at once for the current tags, with no rarity asked.
    void RerollPacts();

    // A new run's shop.
    void Reset();

    // The shop's part of the saved run, and putting it back.
    ShopState GetShopState() const;
    void SetShopState(const ShopState& state);

    // The first floor's targets while it stands; none otherwise.
    PactInteractable* PactCrystal() const { return crystal.Get(); }
    MapInteractable* LeaveTarget() const { return leave.Get(); }
    MapInteractable* StairsTarget() const { return stairs.Get(); }
    MapInteractable* RouletteDoor() const { return door.Get(); }
    bool Rolling() const { return rolling; }
    // The second floor's stands (in the row's order; none for a place without one) and Leave while it stands.
    std::vector<UpgradeInteractable*> UpgradeStands() const;
    MapInteractable* SecondFloorLeaveTarget() const { return floorLeave.Get(); }

private:
    void OnRoundEnded(RoundEndedArgs& args);
    void OnPactAdded(Pact& pact);

    // Fills the row for the tag, one draw a frame.
    engine::Routine FillRow(std::vector<const PactAsset*>& row, AbilityTag tag, Rarity required, bool logRetrieved);
    static AbilityTag PickTag();

    // The second floor's row of upgrades, drawn by the upgrade manager's rarity roll.
    engine::Routine RollUpgradeRow();
    std::vector<SerializedUpgrade> SavedUpgradeRow() const;
    void RestoreUpgradeRow(const std::vector<SerializedUpgrade>& saved);

    // The first floor.
    engine::Routine BuildFirstFloor();
    void DestroyFirstFloor(float delaySeconds);
    engine::Routine HandleFirstFloorHit();
    engine::Routine BuyAtPactCrystal();
    engine::Routine PactTutorial();
    engine::Routine TutorialDialogue(const char* conversation, bool fullscreen);
    engine::Routine SecondFloorClosedMessage();

    // The second floor.
    void ToggleLock(ShopLockInteractable& lock);
    void BuyUpgrade(UpgradeInteractable& stand, std::size_t place);

    bool unlockAutomatically = false;
    bool rolling = false;
    engine::Handle<engine::GameObject> background;
    engine::Handle<MapInteractable> leave, door, stairs;
    engine::Handle<PactInteractable> crystal;
    std::vector<engine::Handle<UpgradeInteractable>> upgradeStands;
    engine::Handle<MapInteractable> floorLeave;
    engine::Handle<ShopLockInteractable> floorLock;
};
