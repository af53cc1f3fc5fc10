/*
 * Drives TheUncensoredEnemy through its phases beside a PactManager in a test scene, with turn and
 * round events raised by hand instead of real play. Pacts are built from loaded assets and
 * levelled by upgrades, so a test can compare the manager's registered list, its order and its
 * levels before and after the enemy acts. The turn helpers run frames after raising an event, so
 * work the enemy spreads over those frames is done when the test reads the result. Phases are
 * either written straight into the enemy or reached by running IncreasePhase as a routine.
 */
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/Aura.h"
#include "game/board/CensorshipAura.h"
#include "game/content/RunContent.h"
#include "game/enemies/CensoredPacts.h"
#include "game/enemies/LustEnemy.h"
#include "game/enemies/TheUncensoredEnemy.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"
#include "tests/game/enemies/EnemyFixture.h"

// The Lust layer's two enemies, made from their content templates, with the player's pacts from the content's
// assets: which pact is censored, that it comes back with its level at the end of the list, the censorship auras
// and the censor plane of the soul phase.
class LustEnemyTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        // Registered here because the tests build the enemy by template name through FromTemplate.
        RunContent::RegisterTemplates();
        pacts = scene().CreateObject("PactManager")->AddComponent<PactManager>();
        driver_->RunFrames(1);
    }

    // The pointer refers into the list that LoadAll returns, so it is valid only as long as that
    // list lives. An unknown identifier fails the test and yields null, which Add passes on
    // instead of dereferencing.
    static const PactAsset* Asset(const std::string& identifier) {
        for (const PactAsset& asset : PactAsset::LoadAll())
            if (asset.PactIdentifier == identifier) return &asset;
        ADD_FAILURE() << identifier << " has no asset";
        return nullptr;
    }
    Pact* Add(const std::string& identifier, int level) {
        const PactAsset* asset = Asset(identifier);
        Pact* pact = asset ? pacts->AddPact(*asset) : nullptr;
        // A new pact counts as level 1, so the loop makes level - 1 upgrades: level 4 takes three,
        // level 1 none.
        if (pact)
            for (int i = 1; i < level; ++i) pact->Upgrade();
        return pact;
    }
    void StartPlayerTurn(int count) {
        TurnArgs args = PlayerTurn(count);
        EventManager::TurnStarted.Raise(args);
        driver_->RunFrames(2);
    }
    void EndPlayerTurn(int count) {
        TurnArgs args = PlayerTurn(count);
        EventManager::TurnEnded.Raise(args);
        driver_->RunFrames(1);
    }
    // No frame runs here, so whatever a test reads next must have been done by the listeners
    // during the raise itself.
    void EndRound() {
        RoundEndedArgs args;
        EventManager::RoundEnded.Raise(args);
    }
    std::vector<std::string> Registered() const {
        std::vector<std::string> names;
        for (const Pact* pact : pacts->RegisteredPacts) names.push_back(pact->AssetReference->PactIdentifier);
        return names;
    }

    PactManager* pacts = nullptr;
};

TEST_F(LustEnemyTest, TheUncensoredPicksTheFirstLegendaryPactElseTheEarliestOfTheHighestLevel) {
    struct Held {
        const char* identifier;
        int level;
    };
    struct Case {
        const char* name;
        std::vector<Held> registered;
        int want;  // index into registered, -1 for none
    };
    // Behemoth, Leviathan and Simurgh are legendary; Alms, Arsonist and Blast Mining are common.
    const Case cases[] = {
        {"a legendary of level 1 before a common of level 4", {{"AlmsPact", 4}, {"BehemothPact", 1}}, 1},
        {"the first of two legendaries", {{"LeviathanPact", 1}, {"AlmsPact", 2}, {"SimurghPact", 1}}, 0},
        {"no legendary: the highest level", {{"AlmsPact", 2}, {"ArsonistPact", 4}, {"BlastMiningPact", 3}}, 1},
        {"equal levels: the one registered first", {{"ArsonistPact", 3}, {"AlmsPact", 3}}, 0},
        {"one pact", {{"BlastMiningPact", 1}}, 0},
        {"no pact", {}, -1},
    };
    for (const Case& c : cases) {
        // Without this the pacts of the case before would still be registered and could win the
        // choice.
        pacts->DestroyAllPacts();
        std::vector<Pact*> made;
        // Filled in the order of c.registered, so want indexes both lists. With levels 2, 4 and 3
        // and no legendary, want is 1 and the expected pact is made[1], the Arsonist at level 4.
        for (const Held& held : c.registered) made.push_back(Add(held.identifier, held.level));
        Pact* chosen = CensoredPacts::ChooseForEnemy(pacts->RegisteredPacts);
        EXPECT_EQ(chosen, c.want < 0 ? nullptr : made[std::size_t(c.want)]) << c.name;
    }
}

// Traced: turn 1 takes Behemoth, turn 2 Arsonist at level 4, turn 3 Alms at level 2, and turn 4
// finds an empty list. The round's end appends them in that same order, so Behemoth leads although
// it was registered last.
TEST_F(LustEnemyTest, TheUncensoredCensorsOnePactEachTurnOfPhaseTwoAndGivesThemBackAtTheEndWithTheirLevels) {
    Add("AlmsPact", 2);
    Add("ArsonistPact", 4);
    Pact* legendary = Add("BehemothPact", 1);
    auto* lust = FromTemplate<TheUncensoredEnemy>("TheUncensoredEnemy");
    ASSERT_NE(lust, nullptr);
    StartPlayerTurn(1);
    EXPECT_EQ(pacts->RegisteredPacts.size(), 3u) << "phase 1 censors nothing by itself";

    // Writing the phase directly skips IncreasePhase, so the three pacts are still registered when
    // the first turn of phase 2 starts.
    lust->currentPhase = 2;
    StartPlayerTurn(1);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"AlmsPact", "ArsonistPact"})) << "the legendary goes first";
    EXPECT_FALSE(legendary->IsRegistered());
    StartPlayerTurn(2);
    EXPECT_EQ(Registered(), std::vector<std::string>{"AlmsPact"}) << "then the highest level";
    StartPlayerTurn(3);
    StartPlayerTurn(4);
    EXPECT_TRUE(pacts->RegisteredPacts.empty()) << "with none left, nothing more happens";

    EndRound();
    EXPECT_EQ(Registered(), (std::vector<std::string>{"BehemothPact", "ArsonistPact", "AlmsPact"}))
        << "given back in censoring order";
    EXPECT_EQ(pacts->FindRegisteredPact("ArsonistPact")->Level(), 4) << "a censored pact keeps its level";
    lust->Destroy();
}

TEST_F(LustEnemyTest, TheUncensoredLeavesOneMoreCensorshipAuraOnTheBoardAtEachPlayerTurnOfPhaseOne) {
    auto* lust = FromTemplate<TheUncensoredEnemy>("TheUncensoredEnemy");
    ASSERT_NE(lust, nullptr);
    for (int turn = 1; turn <= 4; ++turn) StartPlayerTurn(turn);
    int auras = 0;
    // The list can hold other kinds of aura and emptied handles; the cast gives null for both, so
    // neither is counted.
    for (const auto& aura : board->Generator->BoardAuras) {
        auto* censorship = dynamic_cast<CensorshipAura*>(aura.Get());
        if (!censorship) continue;
        ++auras;
        EXPECT_GE(censorship->AuraRadius(), 2.0f);
        EXPECT_LE(censorship->AuraRadius(), 3.5f);
    }
    EXPECT_EQ(auras, 4);
    lust->Destroy();
}

TEST_F(LustEnemyTest, TheSoulPhaseRampsTheCensorPlaneFrom300To50ThenClearsItAfterEachOfTheFirstThreeTurns) {
    Add("AlmsPact", 3);
    auto* lust = FromTemplate<TheUncensoredEnemy>("TheUncensoredEnemy");
    ASSERT_NE(lust, nullptr);
    lust->currentPhase = 2;
    // Started as a routine rather than run to its end in one call, so the loop below can sample
    // the resolution between frames.
    engine::RoutineHandle change = host->StartRoutine(lust->IncreasePhase());
    // The ramp, frame by frame, once the plane is there.
    std::vector<float> ramp;
    int frames = 0;
    // The cap keeps a routine that never finishes from hanging the test; the assertion after the
    // loop then reports it.
    while (change.IsRunning() && frames < 1000) {
        driver_->RunFrames(1);
        ++frames;
        if (engine::MeshRenderer* plane = lust->censorPlane.Get())
            ramp.push_back(plane->OwnMaterial().GetFloat(TheUncensoredEnemy::ResolutionParameter));
    }
    ASSERT_FALSE(change.IsRunning());
    ASSERT_TRUE(lust->censorPlane);
    EXPECT_EQ(lust->censorPlaneObject->transform().Parent(), &board->transform()) << "a child of the match board";
    ASSERT_GT(ramp.size(), 100u);
    // The first sample is taken after a frame has run, so the ramp has already left 300. At 100 a
    // second and 0.02 seconds a frame, one frame takes off about 2.
    EXPECT_LT(ramp.front(), 300.0f);
    EXPECT_GT(ramp.front(), 290.0f);
    for (std::size_t i = 1; i < ramp.size(); ++i) EXPECT_LE(ramp[i], ramp[i - 1]);
    EXPECT_FLOAT_EQ(ramp.back(), 50.0f);
    // From 300 to 50 at 100 a second is 2.5 seconds, or 125 samples; the tolerance of 0.1 allows
    // five frames either way.
    EXPECT_NEAR(float(ramp.size()) * 0.02f, 2.5f, 0.1f) << "250 steps of resolution at 100 a second";
    EXPECT_TRUE(lust->canCensor);
    EXPECT_EQ(lust->CurrentPhase(), 3);
    EXPECT_TRUE(pacts->RegisteredPacts.empty()) << "the pacts are set aside for the soul phase";

    // Resolution expected after each player turn's end: it climbs from 50 by 10, 15 and 15, then
    // stays at 90.
    const float want[] = {60.0f, 75.0f, 90.0f, 90.0f, 90.0f};
    StartPlayerTurn(1);
    for (int turn = 1; turn <= 5; ++turn) {
        EndPlayerTurn(turn);
        EXPECT_FLOAT_EQ(lust->censorPlane->OwnMaterial().GetFloat(TheUncensoredEnemy::ResolutionParameter),
                        want[turn - 1])
            << "after player turn " << turn;
    }
    EXPECT_TRUE(lust->censorPlane) << "the plane stays through the whole round";

    // Copied before the enemy is destroyed, because the handle has to be tested after its owner is
    // gone.
    engine::Handle<engine::GameObject> plane = lust->censorPlaneObject;
    lust->Destroy();
    driver_->RunFrames(1);
    EXPECT_FALSE(plane) << "the plane goes with the enemy";
    EXPECT_EQ(Registered(), std::vector<std::string>{"AlmsPact"}) << "the set-aside pacts come back";
    EXPECT_EQ(pacts->RegisteredPacts.front()->Level(), 3);
}
