#include "game/progression/Shop.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/services/Settings.h"
#include "game/board/BoardManager.h"
#include "game/core/GameResources.h"
#include "game/progression/MapInteractable.h"
#include "game/progression/ShopBoard.h"
#include "game/progression/ShopPlayer.h"

namespace {

constexpr glm::vec3 kLeaveAt{0.491f, -0.1155f, -1.002f};  // on the shop board, units
constexpr float kBuildSeconds = 0.25f;  // from the drop to the floor's targets

}  // namespace

void Shop::Awake() { Instance = this; }

void Shop::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Shop::Reset() {
    ShopLocked = false;
    Upgraded = false;
    SecondFloorLocked = false;
    PactPurchaseAllowed = true;
    EnteredThisRound = false;
    ShopUpgradeReducesCost = true;
    GenericPactsPerBoss = 1;
    SecondFloorCostAddition = 0;
}

ShopState Shop::GetShopState() const {
    ShopState state;
    state.ShopUpgraded = Upgraded;
    state.EnteredShopThisRound = EnteredThisRound;
    state.CanPurchasePact = PactPurchaseAllowed;
    state.ShopLocked = ShopLocked;
    state.Tag1 = CurrentTags[0];
    state.Tag2 = CurrentTags[1];
    return state;
}

void Shop::SetShopState(const ShopState& state) {
    Upgraded = state.ShopUpgraded;
    EnteredThisRound = state.EnteredShopThisRound;
    PactPurchaseAllowed = state.CanPurchasePact;
    ShopLocked = state.ShopLocked;
    CurrentTags = {state.Tag1, state.Tag2};
}

engine::Routine Shop::ShopLoop() {
    if (BoardManager* boards = BoardManager::Instance.Get()) co_await boards->DropBoard(BoardType::SHOP);
    co_await engine::WaitForSeconds(kBuildSeconds);
    // The floor holds only its way out until its stock is laid out.
    ShopBoard* board = ShopBoard::Instance.Get();
    engine::GameObject* leaveObject =
        board ? engine::Templates::Instantiate(leaveInteractable, &board->transform()) : nullptr;
    engine::Handle<MapInteractable> leave(leaveObject ? leaveObject->GetComponent<MapInteractable>() : nullptr);
    if (leaveObject) leaveObject->transform().SetLocalPosition(kLeaveAt);
    if (shopContent) shopContent->SetActive(true);
    // The first visit is the shop's tutorial, which the map waits for before it lets a new profile go on.
    if (!engine::Settings::HasKey(ShopTutorialKey)) engine::Settings::SetInt(ShopTutorialKey, 1);
    if (!leave || !shopPlayer) engine::Log::Error("The shop has no board, shooter or Leave target; the visit ends.");
    while (leave && !leave->WasInteracted && shopPlayer) co_await shopPlayer->PlayerTurn();
    GameResources::SaveCurrentGameState();
    if (engine::GameObject* left = leave ? leave->gameObject() : nullptr) GetScene()->Destroy(left);
    if (shopContent) shopContent->SetActive(false);
    if (BoardManager* boards = BoardManager::Instance.Get()) co_await boards->DropBoard(BoardType::MAP);
}
