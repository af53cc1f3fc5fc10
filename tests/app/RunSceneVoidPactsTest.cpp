// The void pacts in the game a player starts: an autoplayed run holding four of them plays to its end, the same
// way twice for one seed, with the void doing its work on the way.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/RunScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/board/Aura.h"
#include "game/board/VoidAura.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/pacts/PactManager.h"
#include "tests/app/AutoplaySession.h"

namespace {

// What one run left behind, filled in by event listeners, so that two runs can be compared.
struct VoidRun {
    bool ended = false;
    std::vector<std::int64_t> scores;  // each round's, in order
    int voidEliminations = 0;
    int voidAurasOpened = 0;
    std::int64_t frames = 0;
};

// Plays one autoplayed run to its quit request. The pacts go into the static DevPacts before the
// scene loads and are cleared at the end, so that no later test starts with them.
VoidRun PlayVoidRun(std::uint64_t seed) {
    AutoplaySession session(seed);
    PactManager::DevPacts = {{"ChaosTheoryPact", 4}, {"TheBreachPact", 4}, {"StardustPact", 4}, {"NihilistPact", 4}};
    VoidRun run;
    {
        engine::Engine engine;
        engine.RegisterScene("Autoplay", BuildAutoplayScene);
        engine.LoadScene("Autoplay");
        // The three listeners share the address of run, and the numbers 1 to 3 keep their keys
        // apart.
        EventManager::RoundEnded.Subscribe(engine::ListenerKey(&run, 1),
                                           [&run](RoundEndedArgs& a) { run.scores.push_back(a.ScoreGained); });
        EventManager::PostEliminated.Subscribe(engine::ListenerKey(&run, 2), [&run](PostEliminatedArgs& a) {
            if (a.Method == PieceEliminationMethod::VOID) ++run.voidEliminations;
        });
        EventManager::AuraSpawned.Subscribe(engine::ListenerKey(&run, 3), [&run](AuraArgs& a) {
            // The cast gives null for other auras and for an empty handle, so neither is counted.
            if (dynamic_cast<VoidAura*>(a.Aura.Get())) ++run.voidAurasOpened;
        });
        engine::HeadlessDriver driver(engine);
        run.ended = driver.RunUntil([] { return engine::Application::QuitRequested(); }, 100'000);
        run.frames = engine::Time::FrameCount();
        // The listeners hold run by reference, so they must be gone before it is returned.
        EventManager::RoundEnded.Unsubscribe(engine::ListenerKey(&run, 1));
        EventManager::PostEliminated.Unsubscribe(engine::ListenerKey(&run, 2));
        EventManager::AuraSpawned.Unsubscribe(engine::ListenerKey(&run, 3));
    }
    PactManager::DevPacts.clear();
    return run;
}

}  // namespace

TEST(RunSceneVoidPactsTest, ARunHoldingFourVoidPactsEndsAndPlaysTheSameForOneSeed) {
    const VoidRun first = PlayVoidRun(11);
    // A run cut off at the frame budget would make the later figures meaningless, so the test
    // stops here.
    ASSERT_TRUE(first.ended);
    EXPECT_FALSE(first.scores.empty());
    EXPECT_GT(first.voidAurasOpened, 0) << "Chaos Theory and The Breach open void auras";
    EXPECT_GT(first.voidEliminations, 0);

    const VoidRun second = PlayVoidRun(11);
    // Comparing the vectors checks the number of rounds as well as each score and its order.
    EXPECT_EQ(second.scores, first.scores);
    EXPECT_EQ(second.voidEliminations, first.voidEliminations);
    // Equal frame counts catch a difference in timing that leaves the scores alike.
    EXPECT_EQ(second.frames, first.frames);
}
