/*
 * Keeps a pact's place in the manager's list, its level and its listeners. RegisterPact adds the
 * pact to the list, and UnregisterPact removes it and runs the undo callbacks that Listen stored.
 * Being registered is not a flag of its own: it is looked up in that list, and it also decides how
 * the description colours the current value.
 */
#include "game/pacts/Pact.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/GameResources.h"
#include "game/core/Owner.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactDescription.h"
#include "game/pacts/PactManager.h"
#include "game/pacts/UpgradeableParameter.h"

Pact::~Pact() {
    // A pact freed while still listed must not stay behind in the list as a dangling entry.
    if (PactManager* manager = PactManager::Instance.Get()) std::erase(manager->RegisteredPacts, this);
}

int Pact::MaxLevel() const {
    const bool legendary = AssetReference && AssetReference->Rarity == Rarity::LEGENDARY;
    // Without parameters there is nothing for a level to change, so such a pact counts as complete
    // at level 1.
    return (legendary || parameters.empty()) ? 1 : UpgradeableParameter::LevelCount;
}

void Pact::RegisterPact(::Owner* owner) {
    PactOwner = owner;
    // Nothing here looks for an earlier entry: a second call without an unregister would list the
    // pact twice, while UnregisterPact erases one entry.
    if (PactManager* manager = PactManager::Instance.Get()) manager->RegisteredPacts.push_back(this);
}

void Pact::UnregisterPact() {
    if (PactManager* manager = PactManager::Instance.Get()) {
        auto& list = manager->RegisteredPacts;
        if (auto it = std::find(list.begin(), list.end(), this); it != list.end()) list.erase(it);
    }
    // The member is emptied before the callbacks run, so a second unregister finds nothing to undo
    // and a later register starts from an empty list.
    std::vector<std::function<void()>> taken;
    taken.swap(listeners);
    for (const auto& unlisten : taken) unlisten();
}

void Pact::Upgrade() { upgradeIndex = std::min(upgradeIndex + 1, UpgradeableParameter::LevelCount - 1); }

void Pact::Downgrade() { upgradeIndex = std::max(upgradeIndex - 1, 0); }

bool Pact::IsRegistered() const {
    PactManager* manager = PactManager::Instance.Get();
    if (!manager) return false;
    const auto& list = manager->RegisteredPacts;
    return std::find(list.begin(), list.end(), this) != list.end();
}

std::string Pact::GetFormattedDescription(bool prospective) const {
    PactDescription::Options options;
    options.upgradeIndex = upgradeIndex;
    options.registered = IsRegistered();
    options.prospective = prospective;
    // Static, so the conditional below can bind to either list by reference without copying the
    // keywords.
    static const std::vector<DescriptionKeyword> noKeywords;
    const GameResources* resources = GameResources::Instance.Get();
    if (resources) options.level4Color = resources->Level4Color;
    return PactDescription::Render(AssetReference ? std::string_view(AssetReference->PactDescription) : std::string_view(),
                                   parameters, resources ? resources->DescriptionKeywords : noKeywords, options);
}

void Pact::PactSummon(int count) { PactSummon(count, {SummonSource::PLAYER}); }

void Pact::PactSummon(int count, const std::vector<SummonSource>& sources) {
    GameBoard* board = GameBoard::Instance.Get();
    GameBoardGenerator* generator = board ? board->Generator.Get() : nullptr;
    if (!generator) {
        engine::Log::Warning("A pact summon was asked for with no match board; nothing is summoned.");
        return;
    }
    generator->Summon(GameResources::GetRandomID(), count, sources, 0.0f, std::nullopt, 0);
}
