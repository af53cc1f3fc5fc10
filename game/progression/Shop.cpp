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
