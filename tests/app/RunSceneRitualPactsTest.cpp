#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "game/board/Aura.h"
#include "game/core/EventManager.h"
#include "game/enemies/Enemy.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"
#include "tests/engine/services/TempFolder.h"

namespace {

struct RitualRun {
    bool ended = false;
    int rounds = 0, ritualRounds = 0;
    int pactlessRounds = 0;  // soul phases, with the pacts set aside
    int ritualSourceRounds = 0;  // rounds that start with a ritual source pact registered
    std::vector<std::int64_t> scores;  // each round's, in order
    std::uint64_t frames = 0;
    std::map<std::string, int> triggers;  // OnTriggered per pact name
};

// A whole autoplayed run from the menu holding these development pacts.
RitualRun PlayHolding(std::vector<std::pair<std::string, int>> pacts, std::uint64_t seed) {
    TempFolder settingsFolder;
    engine::Log::SetEcho(false);
    engine::Time::SetTimeScale(1.0f);
    engine::Application::ResetQuit();
    engine::Random::SetSeed(seed);
    engine::Settings::Open(settingsFolder.Path());
    PactManager::DevPacts = std::move(pacts);
    RitualRun run;
    {
        engine::Engine engine;
        engine.RegisterScene("Autoplay", BuildAutoplayScene);
        engine.LoadScene("Autoplay");
        bool counting = false;
        // The ritual aura comes with the round's first turn.
        EventManager::TurnStarted.Subscribe(engine::ListenerKey(&run, 1), [&](TurnArgs& args) {
            if (args.TurnCount != 1 || !PactManager::Instance) return;
            if (!counting) {
                counting = true;
                for (Pact* pact : PactManager::Instance->RegisteredPacts)
                    pact->OnTriggered.Subscribe(engine::ListenerKey(&run, reinterpret_cast<std::uintptr_t>(pact)),
                                                [&run, name = pact->PactName] { ++run.triggers[name]; });
            }
        });
        EventManager::RoundStarted.Subscribe(engine::ListenerKey(&run, 2), [&](RoundStartedArgs&) {
            ++run.rounds;
            if (Enemy::Instance && Enemy::Instance->InSoulPhase()) ++run.pactlessRounds;
            if (PactManager::Instance)
                for (const Pact* pact : PactManager::Instance->RegisteredPacts)
                    if (pact->AssetReference && pact->AssetReference->IsSource &&
                        pact->AssetReference->HasTag(AbilityTag::RITUAL)) {
                        ++run.ritualSourceRounds;
                        break;
                    }
        });
        EventManager::AuraSpawned.Subscribe(engine::ListenerKey(&run, 3), [&](AuraArgs& args) {
            if (args.Aura.Get() && args.Aura.Get() == Aura::Ritual.Get()) ++run.ritualRounds;
        });
        EventManager::RoundEnded.Subscribe(engine::ListenerKey(&run, 4),
                                           [&](RoundEndedArgs& args) { run.scores.push_back(args.ScoreGained); });
        engine::HeadlessDriver driver(engine);
        run.ended = driver.RunUntil([] { return engine::Application::QuitRequested(); }, 100'000);
        run.frames = engine::Time::FrameCount();
        EventManager::TurnStarted.Unsubscribe(engine::ListenerKey(&run, 1));
        EventManager::RoundStarted.Unsubscribe(engine::ListenerKey(&run, 2));
        EventManager::AuraSpawned.Unsubscribe(engine::ListenerKey(&run, 3));
        EventManager::RoundEnded.Unsubscribe(engine::ListenerKey(&run, 4));
    }
    PactManager::DevPacts.clear();
    engine::Application::ResetQuit();
    engine::Settings::Close();
    engine::Log::SetEcho(true);
    return run;
}

}  // namespace

// Holding ritual source pacts brings the ritual aura to every round, the pacts held with them act in the run, and
// the run plays the same for the same seed. Which of them act depends on where the shots go; the ones named below
// act in any run that shoots through the ritual aura and against the board's edge, and each pact's own tests cover
// the rest (three of the held ones wait for feverish auras or viscous charges, which nothing in the game makes).
TEST(RunSceneRitualPactsTest, ARunWithRitualAndWallPactsEndsAndReplaysForItsSeed) {
    const std::vector<std::pair<std::string, int>> held = {
        {"TransmutationCirclePact", 4}, {"SummoningCirclePact", 2},  {"UmbralCirclePact", 1},
        {"ShallowValleyPact", 4},       {"HomunculusSchemePact", 4}, {"KineticHarvestPact", 1},
        {"KineticImbuementPact", 4},    {"PurificationPact", 1},     {"VomitousStumblePact", 1},
        {"YellowEyesPact", 1},          {"PromisedLandPact", 4},     {"SoulboundCirclePact", 4},
        {"SecondWindPact", 1},          {"OptimisticNihilistPact", 1}, {"PitLordPact", 1}};
    const RitualRun first = PlayHolding(held, 7);
    ASSERT_TRUE(first.ended);
    ASSERT_GT(first.rounds, 1);
    // A pact the player takes on the way (one that sacrifices the others) may end the ritual pacts' hold.
    EXPECT_GT(first.ritualSourceRounds, 1);
    EXPECT_EQ(first.ritualRounds, first.ritualSourceRounds) << "a ritual aura in every round a ritual source is held";
    for (const char* name : {"Transmutation Circle", "Summoning Circle", "Shallow Valley", "Promised Land",
                             "Kinetic Harvest"})
        EXPECT_GT(first.triggers.count(name) ? first.triggers.at(name) : 0, 0) << name << " acted in the run";

    const RitualRun again = PlayHolding(held, 7);
    EXPECT_EQ(again.scores, first.scores);
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.triggers, first.triggers);
}
