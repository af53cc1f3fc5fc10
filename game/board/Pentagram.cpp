/*
 * Lights a random choice of sections and answers from their flags whether one that is lit holds
 * the Opus.
 */
#include "game/board/Pentagram.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/services/Random.h"
#include "game/board/PentagramSection.h"

void Pentagram::Awake() { Instance = this; }

void Pentagram::ActivateRandomSections() {
    std::vector<std::pair<float, PentagramSection*>> keyed;
    for (const auto& handle : pentagonSections) {
        PentagramSection* section = handle.Get();
        if (!section) continue;
        section->gameObject()->SetActive(false);
        // Cleared by hand, so that what a section saw before does not count in the new drawing.
        section->PieceInside = false;
        // Sorting by random keys shuffles the sections, so the first ones taken are distinct.
        keyed.emplace_back(engine::Random::Instance().Value(), section);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // With fewer sections than ShownSections, all of them are lit.
    const std::size_t shown = std::min(keyed.size(), std::size_t(ShownSections));
    for (std::size_t i = 0; i < shown; ++i) keyed[i].second->gameObject()->SetActive(true);
}

bool Pentagram::PieceInside() const {
    for (const auto& handle : pentagonSections) {
        const PentagramSection* section = handle.Get();
        if (section && section->gameObject()->ActiveSelf() && section->PieceInside) return true;
    }
    return false;
}
