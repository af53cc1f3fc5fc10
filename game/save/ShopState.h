#pragma once
#include <vector>

#include "game/core/EventArgs.h"
#include "game/save/SerializedRecords.h"

// The shop's part of the saved run: its flags, the two row tags, what is on sale and which upgrade stands can still
// be bought. The shop writes and applies it; the saved run only carries it.
struct ShopState {
    bool ShopUpgraded = false;
    bool EnteredShopThisRound = false;
    bool CanPurchasePact = false;
    bool ShopLocked = false;
    bool ShopFree = false;
    AbilityTag Tag1{};
    AbilityTag Tag2{};
    std::vector<SerializedPact> PactAssets1;  // by identifier; Level is always 0 here
    std::vector<SerializedPact> PactAssets2;
    std::vector<SerializedUpgrade> UpgradeAssets;
    bool CanPurchase1 = false;
    bool CanPurchase2 = false;
    bool CanPurchase3 = false;
    bool CanPurchase4 = false;
    float OverridePactCost = 0.0f;  // always written as 0; not read
};
