/*
 * Fills two lists with rows made by a caller-supplied template. A score row is scaled and then the
 * whole list is reordered, while a round row keeps its raw number and its place. Without the
 * template or the list's parent, adding does nothing.
 */
#include "game/presentation/Leaderboards.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/progression/SteamPlayer.h"

std::int64_t Leaderboards::ScaledScore(std::int64_t score) {
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    // The limit is divided rather than the score multiplied, because signed overflow is undefined.
    // With a scale of 10000, 922337203685477 still multiplies safely and 922337203685478 already
    // returns the maximum.
    if (score > most / ScoreScale) return most;
    if (score < least / ScoreScale) return least;
    return score * ScoreScale;
}

void Leaderboards::AddHighScore(const std::string& name, std::int64_t score, std::shared_ptr<engine::Texture> avatar) {
    if (!scoreParent || !rowTemplate) return;
    if (SteamPlayer* row = rowTemplate(&scoreParent->transform())) row->Init(name, ScaledScore(score), avatar);
    std::vector<SteamPlayer*> rows;
    for (engine::Transform* child : scoreParent->transform().Children())
        if (SteamPlayer* row = child->gameObject().GetComponent<SteamPlayer>()) rows.push_back(row);
    // Ascending and then reversed, so rows with equal scores end up in the reverse of their earlier order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SteamPlayer* a, const SteamPlayer* b) { return a->ScoreValue() < b->ScoreValue(); });
    // Rows A, B, C with scores 5, 9, 5 sort to A, C, B and reverse to B, C, A.
    std::reverse(rows.begin(), rows.end());
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->transform().SetSiblingIndex(int(i));
}

void Leaderboards::AddHighestRound(const std::string& name, std::int32_t score,
                                   std::shared_ptr<engine::Texture> avatar) {
    if (!roundParent || !rowTemplate) return;
    if (SteamPlayer* row = rowTemplate(&roundParent->transform())) row->Init(name, score, avatar);
}

void Leaderboards::ClearLeaderboards() {
    for (const engine::Handle<engine::GameObject>& parent : {scoreParent, roundParent}) {
        if (!parent) continue;
        // A copy of the list, so the loop does not depend on what Destroy does to the parent's
        // children.
        const std::vector<engine::Transform*> children = parent->transform().Children();
        for (engine::Transform* child : children) GetScene()->Destroy(&child->gameObject());
    }
}
