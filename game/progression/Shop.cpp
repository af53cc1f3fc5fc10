#include "game/progression/Shop.h"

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
