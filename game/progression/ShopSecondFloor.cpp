// The shop's second floor: the four upgrade stands, the lock that keeps their stock, and the upgrade row's roll
// and saved form.
#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/services/Settings.h"
#include "game/board/BoardManager.h"
#include "game/core/EffectPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/core/PointManager.h"
#include "game/modifiers/ArtifactManager.h"
#include "game/modifiers/UpgradeAsset.h"
#include "game/modifiers/UpgradeInteractable.h"
#include "game/modifiers/UpgradeManager.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/TutorialScreen.h"
#include "game/progression/MapInteractable.h"
#include "game/progression/Shop.h"
#include "game/progression/ShopBoard.h"
#include "game/progression/ShopLockInteractable.h"
#include "game/progression/ShopLockVFX.h"
#include "game/progression/ShopPlayer.h"

namespace {

constexpr float kFlipSeconds = 0.424f;    // a board flip, and the delay before a floor's targets go
constexpr float kSettleSeconds = 0.2f;    // from the lights to the first turn
// The stands on their arc, in the shop board's space (units, degrees about the vertical).
constexpr glm::vec3 kStandsAt[4] = {{-1.0f, 0.0f, 0.1301f}, {-0.363f, 0.0f, 0.52168f}, {0.363f, 0.0f, 0.52168f},
                                    {1.0f, 0.0f, 0.1301f}};
constexpr float kStandTurns[4] = {-47.464f, -15.471f, 15.471f, 47.464f};
// The Leave target and the lock, in world space.
constexpr glm::vec3 kLeaveAt{0.7738f, 0.035f, -0.8149f};
constexpr glm::vec3 kLockAt{-0.7738f, 0.035f, -0.8149f};
constexpr const char* kSecondFloorTutorialKey = "ShopTutorialComplete-2";
constexpr const char* kSecondFloorDialogue = "Dialogue/SecondFloorTutorial";
// Draws the row may spend before it ends shorter: too few upgrades that can pass would otherwise draw forever.
constexpr int kMaxUpgradeDraws = 200;

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// Fruits are recognised by a part of their display name, so renaming such an upgrade would end its
// exclusion here. Without an artifact manager no fruit counts as held.
bool HeldFruit(const UpgradeAsset& asset) {
    const ArtifactManager* artifacts = ArtifactManager::Instance.Get();
    if (!artifacts) return false;
    return (asset.DisplayName.find("Fruit of Knowledge") != std::string::npos && artifacts->FruitOfKnowledge()) ||
           (asset.DisplayName.find("Fruit of Life") != std::string::npos && artifacts->FruitOfLife());
}

}  // namespace

// Builds the row over several frames, one pass a frame, and empties the old row first. A caller
// has to await it to the end, since the row is incomplete in between.
engine::Routine Shop::RollUpgradeRow() {
    upgradeAssets.clear();
    UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    std::vector<const UpgradeAsset*> candidates;
    if (upgrades)
        for (const UpgradeAsset* asset : upgrades->AvailableUpgrades())
            if (asset && asset->AppearInShop) candidates.push_back(asset);
    const bool multiplayer = GameManager::Instance && GameManager::Instance->MultiplayerMode;
    for (int draws = 0; upgradeAssets.size() < UpgradeRowLength && draws < kMaxUpgradeDraws; ++draws) {
        // Two places can be reserved: the first for the debuff crystal in multiplayer, the last
        // for the shop's own upgrade while it is not owned. With a row of four in single player,
        // three upgrades are drawn and the fourth is shopUpgradeAsset.
        if (upgradeAssets.empty() && multiplayer && debuffCrystalAsset) {
            upgradeAssets.push_back(debuffCrystalAsset);
        } else if (upgradeAssets.size() == UpgradeRowLength - 1 && !Upgraded && shopUpgradeAsset) {
            upgradeAssets.push_back(shopUpgradeAsset);
        } else if (upgrades) {
            const UpgradeAsset* drawn = upgrades->GetRandomUpgradeAsset(candidates);
            // A held fruit's upgrade is drawn again at once, in the same frame.
            for (int again = 0; drawn && HeldFruit(*drawn) && again < kMaxUpgradeDraws; ++again)
                drawn = upgrades->GetRandomUpgradeAsset(candidates);
            // A null draw ends the roll early; the places filled so far are kept.
            if (!drawn) break;
            // The inner loop may have run out of tries with a held fruit still drawn, hence the
            // second test. A refused draw or a duplicate adds nothing but still uses up one of the
            // 200 passes and a frame.
            if (!HeldFruit(*drawn) &&
                std::find(upgradeAssets.begin(), upgradeAssets.end(), drawn) == upgradeAssets.end())
                upgradeAssets.push_back(drawn);
        } else {
            break;
        }
        co_await engine::NextFrame();
    }
    if (upgradeAssets.size() < UpgradeRowLength)
        engine::Log::Warning("The second floor's row holds only " + std::to_string(upgradeAssets.size()) +
                             " upgrades: too few can be drawn.");
}

// Stores identifiers only, in row order, which RestoreUpgradeRow turns back into assets.
std::vector<SerializedUpgrade> Shop::SavedUpgradeRow() const {
    std::vector<SerializedUpgrade> saved;
    for (const UpgradeAsset* asset : upgradeAssets)
        if (asset) saved.push_back(SerializedUpgrade{asset->UpgradeIdentifier});
    return saved;
}

void Shop::RestoreUpgradeRow(const std::vector<SerializedUpgrade>& saved) {
    upgradeAssets.clear();
    UpgradeManager* upgrades = UpgradeManager::Instance.Get();
    if (!upgrades) return;
    // An identifier that is no longer available is skipped and the rest close up: a saved A, B, C
    // without B comes back as A, C.
    for (const SerializedUpgrade& entry : saved)
        if (const UpgradeAsset* asset = upgrades->FindAvailableUpgrade(entry.UpgradeIdentifier))
            upgradeAssets.push_back(asset);
}

// Runs the whole visit: flips the board, sets out the stands, Leave and the lock, takes player
// turns until Leave is hit, then saves, clears up and flips back. Stock and lock state live in the
// Shop, so they outlast the objects made here.
engine::Routine Shop::SecondFloorShop() {
    EffectPlayer::QueueSFX("ShopOpen", 1.0f);
    BoardManager* boards = BoardManager::Instance.Get();
    if (boards) co_await boards->FlipBoard(BoardType::SHOP);
    ShopBoard* board = ShopBoard::Instance.Get();
    engine::Transform* at = board ? &board->transform() : nullptr;

    // The stands, in the row's order; a saved row that lost upgrades leaves its last stands empty.
    std::vector<engine::Handle<UpgradeInteractable>>& stands = upgradeStands;
    stands.clear();
    for (std::size_t i = 0; i < UpgradeRowLength; ++i) {
        engine::GameObject* go = engine::Templates::Instantiate(upgradeInteractable, at);
        UpgradeInteractable* stand = go ? go->GetComponent<UpgradeInteractable>() : nullptr;
        // Added even when null, so that a stand's index still matches its place in upgradeAssets
        // and canPurchaseUpgrade.
        stands.emplace_back(stand);
        if (!go) continue;
        go->transform().SetLocalPosition(kStandsAt[i]);
        go->transform().SetLocalRotation(glm::angleAxis(glm::radians(kStandTurns[i]), glm::vec3(0, 1, 0)));
        const bool stocked = i < upgradeAssets.size() && upgradeAssets[i];
        if (stand && stocked) stand->Init(*upgradeAssets[i]);
        // A place already bought stays in the row but its stand is hidden, so coming back to the
        // floor does not offer it again.
        go->SetActive(stocked && canPurchaseUpgrade[i]);
    }
    co_await engine::WaitForSeconds(kFlipSeconds);

    SetActive(firstFloorShopLights, false);
    SetActive(secondFloorShopLights, true);
    engine::GameObject* leaveObject = engine::Templates::Instantiate(leaveInteractable);
    engine::GameObject* lockObject = engine::Templates::Instantiate(shopLockInteractable);
    floorLeave = leaveObject ? leaveObject->GetComponent<MapInteractable>() : nullptr;
    floorLock = lockObject ? lockObject->GetComponent<ShopLockInteractable>() : nullptr;
    // A copy of the handle, which the turn loop and the clean-up test before each use.
    const engine::Handle<ShopLockInteractable> lock = floorLock;
    if (leaveObject) leaveObject->transform().SetPosition(kLeaveAt);
    if (lockObject) lockObject->transform().SetPosition(kLockAt);
    // The lock's object is new on each visit, so its icons must be set from the kept state.
    if (lock) lock->SetStatus(shopLocked);
    co_await engine::WaitForSeconds(kSettleSeconds);

    if (!engine::Settings::HasKey(kSecondFloorTutorialKey)) {
        TutorialScreen* tutorial = GameUI::Instance ? GameUI::Instance->TutorialScreen.Get() : nullptr;
        if (tutorial) SetActive(tutorial->ShopLockArrow, true);
        co_await TutorialDialogue(kSecondFloorDialogue, false);
        // Written after the dialogue has finished, so a tutorial broken off earlier is shown again
        // next time.
        engine::Settings::SetInt(kSecondFloorTutorialKey, 1);
        if (tutorial) SetActive(tutorial->ShopLockArrow, false);
    }

    if (!floorLeave || !shopPlayer) engine::Log::Error("The second floor has no Leave target or shooter; it is left.");
    // Leave is tested between turns only. A turn that hits both Leave and a stand therefore still
    // handles the purchase before the loop ends.
    while (floorLeave && !floorLeave->WasInteracted && shopPlayer) {
        co_await shopPlayer->PlayerTurn();
        if (lock && lock->WasInteracted) {
            // Without the reset the same hit would toggle the lock again after the next turn.
            lock->Reset();
            ToggleLock(*lock);
        }
        for (std::size_t i = 0; i < stands.size(); ++i) {
            UpgradeInteractable* stand = stands[i].Get();
            if (!stand || !stand->WasInteracted) continue;
            BuyUpgrade(*stand, i);
            // Reset after a refused purchase too, so the stand can be hit again once there is
            // enough gold.
            stand->Reset();
        }
    }

    // Saved before the clean-up, while the row, the purchase flags and the lock hold the visit's
    // final state.
    GameResources::SaveCurrentGameState();
    engine::Scene* scene = GetScene();
    // Leave and the lock were made without a parent. They join the board here, where the stands
    // already sit, before it flips.
    for (engine::GameObject* go : {leaveObject, lockObject})
        if (go && go->IsAlive() && at) go->transform().SetParent(at);
    // The delay matches the flip's length, 0.424 seconds, so the targets are still there while the
    // board turns.
    for (const auto& stand : stands)
        if (stand) scene->Destroy(stand->gameObject(), kFlipSeconds);
    if (floorLeave) scene->Destroy(floorLeave->gameObject(), kFlipSeconds);
    if (lock) scene->Destroy(lock->gameObject(), kFlipSeconds);
    // The handles are dropped at once although the objects live on for the delay, so UpgradeStands
    // is empty from here on.
    stands.clear();
    floorLeave = nullptr;
    floorLock = nullptr;
    if (boards) co_await boards->FlipBoard(BoardType::SHOP);
}

// Missing stands stay in the result as null, which keeps the indices equal to the row's places.
std::vector<UpgradeInteractable*> Shop::UpgradeStands() const {
    std::vector<UpgradeInteractable*> out;
    for (const auto& stand : upgradeStands) out.push_back(stand.Get());
    return out;
}

// Flips the kept state first and then matches icons, effect and sound to it. The state and the
// sound do not depend on the effect: without its template or component the toggle still counts.
void Shop::ToggleLock(ShopLockInteractable& lock) {
    shopLocked = !shopLocked;
    lock.SetStatus(shopLocked);
    engine::GameObject* vfxObject = engine::Templates::Instantiate(shopLockVFX);
    ShopLockVFX* vfx = vfxObject ? vfxObject->GetComponent<ShopLockVFX>() : nullptr;
    if (vfxObject) vfxObject->transform().SetPosition(glm::vec3(0.0f));
    if (shopLocked) {
        if (vfx) vfx->Shut();
        EffectPlayer::QueueSFX("LockLock", 1.0f);
    } else {
        if (vfx) vfx->Open();
        EffectPlayer::QueueSFX("LockUnlock", 1.0f);
    }
}

// Refuses with a sound when the stand has no asset, the place is already sold, or the gold falls
// short: 30 gold against a cost of 40 fails unless ShopFree is set. A missing point manager counts
// as 0 gold.
void Shop::BuyUpgrade(UpgradeInteractable& stand, std::size_t place) {
    PointManager* points = PointManager::Instance.Get();
    const int gold = points ? points->CoinCount : 0;
    const UpgradeAsset* asset = stand.AssetReference();
    if (!asset || !canPurchaseUpgrade[place] || (gold < stand.Cost() && !ShopFree)) {
        EffectPlayer::QueueSFX("UIIncorrect", 1.0f);
    } else {
        // Closed before the upgrade takes effect, so the place already counts as sold while
        // AddUpgrade runs.
        canPurchaseUpgrade[place] = false;
        // An upgrade without a first wait (gold, the gamble) changes the gold before the price is taken.
        if (UpgradeManager* upgrades = UpgradeManager::Instance.Get()) upgrades->AddUpgrade(*asset);
        stand.gameObject()->SetActive(false);
        if (!ShopFree && points) points->AddCoins(-stand.Cost());
    }
    // Reached after a refusal as well as a purchase.
    GameResources::SaveCurrentGameState();
}
