/*
 * Draws a random entry from the shared name list for the label; without resources, label or names,
 * the label keeps its text.
 */
#include "game/presentation/DevilName.h"

#include "engine/services/Random.h"
#include "game/core/GameResources.h"

void DevilName::OnEnable() {
    const GameResources* resources = GameResources::Instance.Get();
    engine::Label* label = t.Get();
    if (!resources || !label || resources->DevilNames.empty()) return;
    const auto& names = resources->DevilNames;
    label->SetText(names[std::size_t(engine::Random::Instance().Range(0, int(names.size())))]);
}
