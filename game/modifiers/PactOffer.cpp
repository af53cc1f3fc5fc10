/*
 * Fills rows by rejection sampling: assets come one at a time from PactManager, repeats and
 * refused ones are dropped, and the finished rows go to the shop screen. Without a PactManager a
 * row stays empty.
 */
#include "game/modifiers/PactOffer.h"

#include <algorithm>

#include "game/pacts/PactManager.h"
#include "game/presentation/GameUI.h"
#include "game/progression/Shop.h"
#include "game/progression/ShopScreen.h"

std::vector<const PactAsset*> PactOffer::FillRow(const std::vector<const PactAsset*>& pool, const Accept& accept) {
    std::vector<const PactAsset*> row;
    PactManager* pacts = PactManager::Instance.Get();
    if (!pacts) return row;
    const std::size_t wanted = std::min(RowSize, pool.size());
    // A rejected draw still counts toward MaxDrawsPerRow, so a pool of five assets of which only
    // two are acceptable spends all 100 draws and returns at most two.
    for (int draws = 0; row.size() < wanted && draws < MaxDrawsPerRow; ++draws) {
        const PactAsset* asset = pacts->GetRandomPactAsset(pool);
        if (!asset) break;
        if (std::find(row.begin(), row.end(), asset) != row.end()) continue;
        if (accept && !accept(row, *asset)) continue;
        row.push_back(asset);
    }
    return row;
}

void PactOffer::Show(const std::vector<const PactAsset*>& pool, const Accept& accept) {
    ShopScreen* screen = GameUI::Instance ? GameUI::Instance->ShopScreen.Get() : nullptr;
    if (screen) screen->EnableScreen();
    const std::vector<const PactAsset*> first = FillRow(pool, accept);
    std::vector<const PactAsset*> second;
    // Drawn independently of the first row, so the same asset may turn up in both.
    if (Shop::Instance && Shop::Instance->Upgraded) second = FillRow(pool, accept);
    if (screen) screen->ShowPactsForPurchase(first, second);
}
