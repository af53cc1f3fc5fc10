/*
 * Fills one caller-owned row by repeated Step calls until Done. The constructor narrows the
 * available assets to the distinct ones of the tag, and a Step moves one of them into the row or
 * sets it aside.
 */
#include "game/progression/ShopRowDraw.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"

ShopRowDraw::ShopRowDraw(std::vector<const PactAsset*>& row, const std::vector<const PactAsset*>& available,
                         AbilityTag tag, Rarity required, std::size_t length)
    : row(row), tag(tag), required(required) {
    for (const PactAsset* asset : available)
        if (asset && asset->HasTag(tag) && std::find(candidates.begin(), candidates.end(), asset) == candidates.end())
            candidates.push_back(asset);
    // With a length of 3 and two matching assets wanted is 2, so the row counts as full without a
    // third.
    wanted = std::min(length, candidates.size());
    const bool anyOfRarity = std::any_of(candidates.begin(), candidates.end(),
                                         [&](const PactAsset* a) { return a->Rarity == this->required; });
    if (static_cast<int>(required) != 1 && !anyOfRarity) this->required = static_cast<Rarity>(1);
}

bool ShopRowDraw::Done() const { return row.size() >= wanted || candidates.empty(); }

void ShopRowDraw::Step(const PactManager& pacts, bool logRetrieved) {
    if (Done()) return;
    engine::Log::Info("Attaining another pact...");
    const PactAsset* asset = pacts.GetRandomPactAsset(candidates);
    if (!asset) {
        // Nothing left that the roll can draw; already logged.
        candidates.clear();
        return;
    }
    if (logRetrieved) engine::Log::Info("Retrieved pact: " + asset->DisplayName);
    // Relies on the manager returning a member of candidates, since erase needs a valid position.
    candidates.erase(std::find(candidates.begin(), candidates.end(), asset));
    if (!pacts.FilterPactForShop(row, *asset, tag, required)) {
        refused.push_back(asset);
        return;
    }
    row.push_back(asset);
    // This brings back no duplicate: the asset just taken is in neither list.
    candidates.insert(candidates.end(), refused.begin(), refused.end());
    refused.clear();
}
