#pragma once
#include <cstdint>
#include <vector>

#include "game/save/SerializedRecords.h"
#include "game/save/ShopState.h"

// The saved run: a snapshot of the run between encounters. Save takes it from the managers, Load rebuilds the run
// from it; GameStateJson turns it into the file's text and back, and GameResources keeps the file.
class GameState {
public:
    // In the file's member order.
    std::vector<SerializedPact> Pacts;
    std::vector<SerializedArtifact> Artifacts;
    std::vector<SerializedDomain> Domains;
    ::ShopState ShopState;
    SerializedGamemode Gamemode;
    int Gold = 0;
    int GoldSpent = 0;
    bool UnlimitedSpins = false;
    int RouletteTriesLeft = 0;
    int AggregatedIndex = 0;
    int AggregatedPhasedIndex = 0;
    int LevelIndex = 0;
    int EnemyIndex = 0;
    bool EndlessMode = false;
    std::int64_t EndlessScore = 0;
    bool DidivCondition = false;
    std::int64_t TopScore = 0;

    // Fills the record from the managers that exist.
    void Save();
    // Rebuilds the run from the record: pacts, artifacts, domains, shop, roulette, gold, the roulette's tries, the
    // run's indexes and flags, and last the gamemode with its campaign. What names no known asset is skipped.
    void Load() const;
};
