/*
 * Checks what enemies share, whatever their class: the life cycle from Init to Destroy, the
 * restock, creation from templates, the traits the match core asks for, and the helpers for
 * meetings, soul pieces, victory stats and pacts. Small enemies and behaviours defined here stand
 * in for real ones and either log their steps or expose protected helpers. Most tests drive them
 * by raising turn events or running their routines to the end, then read the board, the settings
 * or the recorded summons. The number of listeners on the event bus is compared before and after,
 * since an enemy has to take back on Destroy what Init subscribed.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platform/ContentReader.h"
#include "game/content/RunContent.h"
#include "game/pacts/PactManager.h"
#include "game/progression/StatsManager.h"
#include "game/enemies/ChallengeEnemy.h"
#include "game/enemies/WallEnemy.h"
#include "tests/game/enemies/EnemyFixture.h"

namespace {

// Notes the frame of each of its steps; its Appear and Disappear are the base ones (one frame each).
struct FrameNotingBehavior : EnemyBehavior {
    // The log is held by reference and belongs to the test, so it must outlive the behaviour. In
    // log(log) the outer name is the member and the inner one the parameter.
    FrameNotingBehavior(std::string name, std::vector<std::string>& log) : log(log) { BehaviorName = std::move(name); }
    // The base routine is made here and handed to Note, which logs first and then awaits it, so
    // the wait of the base step is kept.
    engine::Routine Appear() override { return Note(this, "appear", EnemyBehavior::Appear()); }
    engine::Routine Disappear() override { return Note(this, "disappear", EnemyBehavior::Disappear()); }
    void Destroy() override { log.push_back(BehaviorName + " destroy @" + std::to_string(engine::Time::FrameCount())); }
    // The counter is optional: of the two behaviours in the life-cycle test only one is given it.
    void Tick() override {
        if (ticks) ++*ticks;
    }
    // The text and the base routine are taken by value, so they live in the coroutine's frame
    // across its suspension. The behaviour is only pointed to and must still exist when the
    // routine runs.
    static engine::Routine Note(FrameNotingBehavior* self, std::string what, engine::Routine base) {
        self->log.push_back(self->BehaviorName + " " + what + " @" + std::to_string(engine::Time::FrameCount()));
        co_await std::move(base);
    }
    std::vector<std::string>& log;
    int* ticks = nullptr;  // outside the behaviour, which goes with its enemy before the test reads the count
};

// An enemy with a soul phase, so that the restock's exception shows.
class SoulPhaseEnemy : public Enemy {
public:
    int SoulPhase() const override { return 2; }
    void Init() override {
        RegisterEnemy(true);
        Listen(EventManager::TurnStarted, this, &SoulPhaseEnemy::OnTurnStarted);
    }
    // Calls Restock in every phase on purpose: the refusal in the soul phase has to come from
    // Restock itself.
    void OnTurnStarted(TurnArgs& args) {
        if (IsPlayerTurn(args)) Restock();
    }
};

// A Lord-like enemy that uses the shared conventions the way the enemy classes do.
class ConventionEnemy : public Enemy {
public:
    int SoulPhase() const override { return 3; }
    void Init() override {
        RegisterEnemy(true);
        Listen(EventManager::TurnEnded, this, &ConventionEnemy::OnTurnEnded);
    }
    // The base step runs to its end before the meeting, which stores its key in the settings the
    // first time.
    engine::Routine Appear() override {
        co_await Enemy::Appear();
        co_await MeetOrReturn("MetConventionTest", "Convention", Line("Hello."), Line("Again."), GameLevel::NONE);
    }
    // The stat is stored after the base step and before the shrinking, so both are done when the
    // routine ends.
    engine::Routine Disappear(bool won) override {
        co_await Enemy::Disappear(won);
        SetVictoryStat("CONVENTIONTEST_STATUS", won);
        co_await ShrinkOut();
    }
    // Both conditions are needed: the end of the enemy's own turn, or of a turn in an earlier
    // phase, must not end the round even if the board holds none of its pieces.
    void OnTurnEnded(TurnArgs& args) {
        if (IsPlayerTurn(args) && InSoulPhase()) EndRoundWhenNoPieceLeft();
    }
    using Enemy::SetPactsAside;
    using Enemy::SummonSoulPiece;
    // Built outside the coroutine: g++ 12 rejects initializer lists in one.
    static std::vector<EnemyMessage> Line(const char* text) {
        EnemyMessage m;
        m.Message = text;
        return std::vector<EnemyMessage>(1, m);
    }
};

}  // namespace

class EnemyTest : public EnemyFixture {
protected:
    // Plays Init, Appear, one phase change, Disappear and Destroy as the run loop does, noting the frames.
    engine::Routine Encounter(Enemy* enemy, std::vector<std::string>* log, bool* published) {
        enemy->Init();
        log->push_back("init @" + std::to_string(engine::Time::FrameCount()));
        co_await enemy->Appear();
        log->push_back("appeared @" + std::to_string(engine::Time::FrameCount()));
        const std::int64_t before = engine::Time::FrameCount();
        // The phase change is started on its own rather than awaited at once, so that the phase
        // can be logged in the same frame. It still reads 1 there; the new number appears after
        // the wait.
        engine::RoutineHandle phase = host->StartRoutine(enemy->IncreasePhase());
        log->push_back("phase " + std::to_string(enemy->CurrentPhase()) + " in the frame of the call");
        co_await phase;
        log->push_back("phase " + std::to_string(enemy->CurrentPhase()) + " after " +
                       std::to_string(engine::Time::FrameCount() - before) + " frames");
        co_await enemy->Disappear(true);
        log->push_back("disappeared @" + std::to_string(engine::Time::FrameCount()));
        *published = Enemy::Instance == enemy;
        // The flag is read just before this, since a destroyed enemy no longer counts as the
        // current one.
        enemy->Destroy();
    }
};

TEST_F(EnemyTest, TheLifeCycleRunsInOrderWithTheBaseWaitsAndTeardownLeavesNoListener) {
    // Counted before the enemy exists, so the final comparison covers its handlers and those of
    // its behaviour.
    const std::size_t baseline = BusListeners();
    auto* enemy = MakeEnemy<ChallengeEnemy>();
    std::vector<std::string> log;
    // Init builds the drawn behaviour, whose handlers are on the bus at once; ours goes after it.
    enemy->Init();
    ASSERT_EQ(enemy->enemyBehaviors.size(), 1u);
    // More than one above the baseline, because a single new listener could be the enemy's alone
    // and would say nothing of the behaviour.
    EXPECT_GT(BusListeners(), baseline + 1) << "the enemy's and the behaviour's handlers are subscribed by Init";
    auto noting = std::make_unique<FrameNotingBehavior>("b", log);
    // Declared outside the behaviour because the count is read after the enemy and its behaviours
    // are gone.
    int bTicks = 0;
    noting->ticks = &bTicks;
    // One goes in front of the drawn behaviour and one behind it, so the order of the log shows
    // that the list is walked from front to back. The drawn one logs nothing.
    enemy->enemyBehaviors.insert(enemy->enemyBehaviors.begin(), std::make_unique<FrameNotingBehavior>("a", log));
    enemy->enemyBehaviors.push_back(std::move(noting));
    bool published = false;
    // The routine's Init is expected in this same frame, so the first logged frame is compared
    // with it.
    const std::int64_t start = engine::Time::FrameCount();
    // Init has been called once already; the routine's call adds the same listeners, which the set refuses.
    ASSERT_TRUE(RunToEnd(Encounter(enemy, &log, &published)));
    // The steps in order, and the waits: one frame for each behaviour's Appear and Disappear, two frames before the
    // phase changes, one frame after the behaviours' Destroy.
    std::vector<std::string> steps;
    std::vector<std::int64_t> frames;
    // Splits each entry at " @": "a appear @12" gives the step "a appear" and frame 12. The two
    // phase entries have no such mark, so their whole text is the step and their frame is -1.
    for (const std::string& line : log) {
        const auto at = line.find(" @");
        steps.push_back(line.substr(0, at));
        frames.push_back(at == std::string::npos ? -1 : std::stoll(line.substr(at + 2)));
    }
    // The frame checks below use positions in this list: 0 is init, 1 and 2 the Appear steps, 8
    // and 9 the Destroy steps and 10 the end of Disappear.
    EXPECT_EQ(steps, (std::vector<std::string>{"init", "a appear", "b appear", "appeared",
                                               "phase 1 in the frame of the call", "phase 2 after 2 frames",
                                               "a disappear", "b disappear", "a destroy", "b destroy",
                                               "disappeared"}));
    EXPECT_EQ(frames[0], start);
    EXPECT_GT(frames[1], frames[0]) << "Appear waits for the end of the frame before the behaviours";
    EXPECT_GT(frames[2], frames[1]) << "a behaviour's Appear lasts a frame";
    EXPECT_EQ(frames[8], frames[9]) << "the behaviours are destroyed together";
    EXPECT_EQ(frames[10], frames[9] + 1) << "Disappear ends a frame after the behaviours' Destroy";
    EXPECT_GT(bTicks, 0) << "behaviours are ticked every physics step";
    EXPECT_TRUE(published) << "Appear publishes the enemy";
    // Gives the destruction a frame to take effect before the handle is read.
    driver_->RunFrames(1);
    EXPECT_FALSE(Enemy::Instance) << "a destroyed enemy reads as none";
    // The auras the behaviour put on the board are the board's, gone with the round's clean-up.
    board->Generator->Clear();
    driver_->RunFrames(1);
    EXPECT_EQ(BusListeners(), baseline);
}

TEST_F(EnemyTest, TheRestockSummonsNineWithTwoOrdainedAtThePlayersTurnOnlyAndNoneInTheSoulPhase) {
    std::vector<SummonArgs> summons;
    // Keyed by the address of the local list, which the handler also captures by reference, so it
    // has to be unsubscribed before the list goes out of scope.
    EventManager::Summoned.Subscribe(engine::ListenerKey(&summons), [&summons](SummonArgs& a) { summons.push_back(a); });
    auto* enemy = MakeEnemy<SoulPhaseEnemy>();
    enemy->Init();
    TurnArgs enemyTurn;
    enemyTurn.TurnOwner = enemy;
    // Raised before the player's turn and counted with it: a restock at the wrong turn would make
    // the total below two instead of one.
    EventManager::TurnStarted.Raise(enemyTurn);
    TurnArgs turn = PlayerTurn(1);
    EventManager::TurnStarted.Raise(turn);
    // The summon is carried out over the next frames; only then can the nine pieces be counted on
    // the board.
    driver_->RunFrames(3);
    ASSERT_EQ(summons.size(), 1u) << "only the player's turn restocks";
    EXPECT_EQ(summons[0].SourceID, 0);
    EXPECT_EQ(summons[0].Count, 9);
    EXPECT_EQ(summons[0].OrdainCount, 2);
    EXPECT_EQ(*summons[0].Sources, std::vector<SummonSource>{SummonSource::RESTOCK});
    EXPECT_FALSE(summons[0].Position.has_value());
    const std::vector<Piece*> pieces = board->GetPieces(enemy);
    ASSERT_EQ(pieces.size(), 9u);
    int ordained = 0;
    for (Piece* p : pieces) ordained += p->Parameters->IsOrdained() ? 1 : 0;
    EXPECT_EQ(ordained, 2);

    // Set directly, without IncreasePhase, so nothing but the phase number differs from the turn
    // that did restock.
    enemy->currentPhase = 2;  // the soul phase
    EventManager::TurnStarted.Raise(turn);
    driver_->RunFrames(3);
    EXPECT_EQ(summons.size(), 1u) << "no restock in the soul phase";
    enemy->Destroy();
    EventManager::Summoned.Unsubscribe(engine::ListenerKey(&summons));
}

TEST_F(EnemyTest, TemplatesAreMadeFromTheRegistryAndTheirDataAndAnswerBeforeTheEncounter) {
    const std::size_t baseline = BusListeners();
    EnemyTemplate data;
    ASSERT_TRUE(EnemyTemplate::Read(engine::ContentReader::Parse("test", R"(
        {"Class": "ChallengeEnemy", "Type": "CHALLENGE", "PhaseCount": 2, "enemyName": "Trickster",
         "Authored": {"portrait": "Portraits/Trickster"}})"),
                                              data));
    ASSERT_TRUE(RunContent::RegisterEnemyTemplate("Test/Enemies/Trickster", data));
    // This enemy stands in no scene and is never initialised; it exists so that names,
    // descriptions and traits can be asked before a live one is made.
    const Enemy* answering = RunContent::TemplateEnemy("Test/Enemies/Trickster");
    ASSERT_NE(answering, nullptr);
    // The name comes from the class: the "Trickster" of the data goes into the enemyName field, as
    // the live enemy shows below, and does not change this answer.
    EXPECT_EQ(answering->GetEnemyName(), "Challenge Enemy");
    EXPECT_EQ(answering->GetEnemyDescription(1), "An enemy with a bit of a trick up their sleeve.");
    EXPECT_EQ(answering->PhaseCount, 2);
    EXPECT_EQ(answering->Type, EnemyType::CHALLENGE);
    EXPECT_TRUE(answering->IsPlainEnemy());
    EXPECT_EQ(BusListeners(), baseline) << "the answering enemy is never initialised";

    // A separate, live object made from the same template. Its Init draws a behaviour, and from
    // then on the description is that behaviour's instead of the general text.
    engine::GameObject* object = engine::Templates::Instantiate("Test/Enemies/Trickster");
    auto* live = object ? object->GetComponent<ChallengeEnemy>() : nullptr;
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->enemyName, "Trickster");
    EXPECT_EQ(live->authored.at("portrait"), "Portraits/Trickster");
    live->Init();
    ASSERT_EQ(live->enemyBehaviors.size(), 1u);
    EXPECT_EQ(live->GetEnemyDescription(1), live->enemyBehaviors[0]->BehaviorDescription);
    live->Destroy();
    // The registry is not part of the scene, so the test takes out its own entry.
    engine::Templates::Unregister("Test/Enemies/Trickster");

    EXPECT_FALSE(EnemyTemplate::Read(engine::ContentReader::Parse("test", "{"), data)) << "not JSON";
    EXPECT_FALSE(EnemyTemplate::Read(engine::ContentReader::Parse("test", R"({"PhaseCount": 1})"), data))
        << "no class";
    // Wrong values are logged and replaced by defaults, and the read still succeeds because the
    // class is given. The unknown type becomes BASE, "two" becomes 1 and the numeric name is
    // dropped.
    const engine::ContentReader odd = engine::ContentReader::Parse(
        "test", R"({"Class": "BaseEnemy", "Type": "LORD", "PhaseCount": "two", "Authored": {"wall": 3}})");
    ASSERT_TRUE(EnemyTemplate::Read(odd, data));
    EXPECT_EQ(odd.Errors(), 3) << "the unknown type, the phases as text and the number for a name are logged";
    EXPECT_EQ(data.Type, EnemyType::BASE);
    EXPECT_EQ(data.PhaseCount, 1);
    // The same data object held the portrait of the first template, so an empty map also shows
    // that nothing of it is carried over.
    EXPECT_TRUE(data.Authored.empty());
    // Only the class name is changed from the data just read, whose phase count of 1 is valid, so
    // the refusal can only be due to the name.
    data.ClassName = "NoSuchEnemy";
    EXPECT_FALSE(RunContent::RegisterEnemyTemplate("Test/Enemies/None", data)) << "an unknown class is refused";
    // Now the class is known and the phase count of 0 is the one thing wrong.
    data.ClassName = "WallEnemy";
    data.PhaseCount = 0;
    EXPECT_FALSE(RunContent::RegisterEnemyTemplate("Test/Enemies/None", data)) << "a template without phases";
}

TEST_F(EnemyTest, TheMatchCoreAsksTraitsNotClasses) {
    struct Case {
        const char* className;
        bool plain, envious, devil, boss;
    };
    // In these rows an enemy is a boss exactly when it is not plain, while envious and devil each
    // mark some of the bosses only.
    const Case cases[] = {{"BaseEnemy", true, false, false, false},
                          {"WallEnemy", true, false, false, false},
                          {"ChallengeEnemy", true, false, false, false},
                          {"DevilEnemy", false, false, true, true},
                          {"SlothEnemy", false, false, false, true},
                          {"TheTiredTyrantEnemy", false, false, false, true},
                          {"EnvyEnemy", false, true, false, true},
                          {"TheFulfilledEnemy", false, true, false, true}};
    for (const Case& c : cases) {
        std::unique_ptr<Enemy> made = engine::ClassRegistry<Enemy>::Create(c.className);
        ASSERT_NE(made, nullptr) << c.className;
        // The three traits are asked before Init, since they depend on the class alone. IsBoss is
        // checked after Init, because registration is what sets it.
        EXPECT_EQ(made->IsPlainEnemy(), c.plain) << c.className;
        EXPECT_EQ(made->IsEnvious(), c.envious) << c.className;
        EXPECT_EQ(made->IsDevil(), c.devil) << c.className;
        // The object takes over ownership and made is empty from here on, so the enemy is reached
        // through the returned component, cast back to its class.
        auto* live = scene().CreateObject(c.className)->AddComponent(std::move(made));
        auto* enemy = static_cast<Enemy*>(live);
        enemy->Init();
        EXPECT_EQ(enemy->IsBoss, c.boss) << c.className;
        EXPECT_EQ(Enemy::Instance, enemy);
        // Each enemy is gone before the next row is made, so the check on Instance always meets a
        // newly registered one.
        enemy->Destroy();
    }
}

TEST_F(EnemyTest, TheSharedConventionsMeetingSoulPieceRoundEndStatAndShrinkOut) {
    auto* stats = scene().CreateObject("Stats")->AddComponent<StatsManager>();
    // Both keys persist between runs. A leftover first one would turn the meeting into a return,
    // and a leftover stat would hide that the victory stored nothing.
    engine::Settings::DeleteKey("MetConventionTest");
    engine::Settings::DeleteKey("MOBILE-CONVENTIONTEST_STATUS");
    auto* enemy = MakeEnemy<ConventionEnemy>();
    enemy->Init();
    EXPECT_TRUE(enemy->IsBoss);
    ASSERT_TRUE(RunToEnd(enemy->Appear()));
    EXPECT_EQ(engine::Settings::GetInt("MetConventionTest"), 1) << "the first meeting is remembered";

    std::vector<SummonArgs> summons;
    EventManager::Summoned.Subscribe(engine::ListenerKey(&summons), [&summons](SummonArgs& a) { summons.push_back(a); });
    // Phase 3 is this enemy's soul phase; in any other the end of a turn would not even look for
    // pieces.
    enemy->currentPhase = 3;
    enemy->SummonSoulPiece(1);
    driver_->RunFrames(3);
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_EQ(summons[0].Count, 1);
    EXPECT_EQ(summons[0].OrdainCount, 1);
    EXPECT_EQ(summons[0].Position, std::optional<glm::vec3>(glm::vec3(0.0f)));
    ASSERT_EQ(board->GetPieces(enemy).size(), 1u);
    // Two on each side, so that the zeros after the round's end can only come from the enemy.
    game->PlayerPiecesLeft = 2;
    game->EnemyPiecesLeft = 2;
    TurnArgs end = PlayerTurn(1);
    EventManager::TurnEnded.Raise(end);
    // First the negative case: the same event is raised twice, and between the two only the piece
    // disappears.
    EXPECT_EQ(game->PlayerPiecesLeft, 2) << "the soul piece is still on the board";
    board->GetPieces(enemy).front()->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
    // Lets the destroyed piece leave the board before its owner's pieces are looked for again.
    driver_->RunFrames(2);
    EventManager::TurnEnded.Raise(end);
    EXPECT_EQ(game->PlayerPiecesLeft, 0) << "no piece of the enemy left: the round ends after this turn";
    EXPECT_EQ(game->EnemyPiecesLeft, 0);

    ASSERT_TRUE(RunToEnd(enemy->Disappear(true)));
    EXPECT_EQ(stats->GetSteamStat("CONVENTIONTEST_STATUS"), 1.0f);
    // The shrinking stops at a tenth of the size, not at zero.
    EXPECT_NEAR(enemy->transform().LocalScale().x, 0.1f, 1e-5f);
    enemy->Destroy();
    EventManager::Summoned.Unsubscribe(engine::ListenerKey(&summons));
}

TEST_F(EnemyTest, PactsSetAsideComeBackInTheirOrderWhenTheEnemyGoes) {
    auto* pacts = scene().CreateObject("Pacts")->AddComponent<PactManager>();
    // A frame for the new manager to start before its list of available pacts is read.
    driver_->RunFrames(1);
    ASSERT_GE(pacts->availablePacts.size(), 2u);
    Pact* first = pacts->AddPact(*pacts->availablePacts[0]);
    Pact* second = pacts->AddPact(*pacts->availablePacts[1]);
    ASSERT_TRUE(first && second);
    // Counted with the pacts in play and before the enemy subscribes, so it is the number that
    // must be reached again at the end.
    const std::size_t withPacts = BusListeners();
    auto* enemy = MakeEnemy<ConventionEnemy>();
    enemy->Init();
    // A second count, taken with the enemy's own handlers included. The drop after SetPactsAside
    // can then only come from the pacts.
    const std::size_t withEnemy = BusListeners();
    enemy->SetPactsAside();
    EXPECT_TRUE(pacts->RegisteredPacts.empty()) << "every pact is out of play";
    EXPECT_LT(BusListeners(), withEnemy) << "their handlers are off the bus";
    // No separate call gives the pacts back: Destroy does it, along with removing the enemy's
    // handlers.
    enemy->Destroy();
    // Compares pointers, so new copies of the same pacts would fail as much as a changed order.
    EXPECT_EQ(pacts->RegisteredPacts, (std::vector<Pact*>{first, second})) << "the same pacts, in their order";
    EXPECT_EQ(BusListeners(), withPacts) << "the pacts' handlers are back and the enemy's are gone";
}
