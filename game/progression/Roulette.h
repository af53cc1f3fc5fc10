#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/EventArgs.h"
#include "game/core/GameLevel.h"
#include "game/progression/RouletteWall.h"

namespace engine {
class AudioSource;
}
class MapInteractable;
class RoulettePlayer;
class RouletteSlot;
class UpgradeAsset;

// The croupier's room behind the shop's door: a visit spins the wheel for upgrades until the player flicks at
// Leave. It fills the wheel's pockets after every round and listens to the lithophone's stones for its song.
class Roulette : public engine::Component {
public:
    static inline engine::Handle<Roulette> Instance;

    static constexpr const char* RuravName = "Zaviz Idaveduroz";
    static constexpr const char* TutorialKey = "RouletteTutorialComplete-1";
    static constexpr const char* TutorialDialogue = "Dialogue/RouletteTutorial";
    static constexpr const char* GreetingDialogue = "Dialogue/Rurav/Greeting";
    static constexpr const char* StoneCommentDialogue = "Dialogue/Rurav/StoneComment";
    static constexpr const char* SongHeardLine = "You have gained the attention of an omniscient power.";
    static constexpr std::size_t SongLength = 8;
    // The pools the pockets draw from, in pocket order: the first 8 from pool 1, 5 from 2, 1 from 3, 3 from -1, 2
    // from -2; every later pocket from pool 0.
    static constexpr std::array<std::pair<int, int>, 5> PocketPools{{{8, 1}, {5, 2}, {1, 3}, {3, -1}, {2, -2}}};
    static constexpr int LaterPocketPool = 0;

    bool UnlimitedSpins = false;  // the wall takes spins with no try left; a domain sets it, kept in the saved run

    // Set in the scene.
    engine::Handle<engine::GameObject> rouletteContent;
    engine::Handle<RouletteWall> wall;
    engine::Handle<RoulettePlayer> roulettePlayer;
    engine::Handle<engine::AudioSource> wheelSFX;
    std::string leaveInteractable;  // the Leave target's template
    std::array<int, SongLength> key{};  // the song: stone ids 0..3

    std::vector<engine::Handle<RouletteSlot>> slots;  // every pocket, in a stable order
    engine::Handle<MapInteractable> leave;            // this visit's Leave target
    bool upgradeCompleted = false;
    bool rouletteActive = false;
    std::vector<int> songInput;
    double lastRuravLine = -1e9;  // seconds of real time since start-up

    RouletteWall* Wall() const { return wall.Get(); }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // One visit, from the shop's door until Leave is hit.
    engine::Routine RouletteLoop();
    // Refills every pocket from its pool.
    void RandomizeRouletteAssets();
    void LithophonePlayed(int id);
    void ShowLeave(bool b);
    void CompleteUpgrade(UpgradeArgs& args);
    // A new run's wheel: no unlimited spins and the round's tries.
    void Reset();

    // One of a conversation's lines, picked at random, said at once by Rurav with his portrait.
    static void RuravSays(const char* dialogue, bool clickToContinue, float expireSeconds, GameLevel voice);

private:
    void OnRoundEnded(RoundEndedArgs& args);
    void OnRoundEndedResetTries(RoundEndedArgs& args);
    engine::Routine TutorialScript();
    engine::Routine Greeting();
    void SongHeard();
    static const UpgradeAsset* PrizeOf(const RouletteSlot* slot);
};
