/*
 * Runs the real challenge classes against hand-raised events and checks that each completes at its
 * condition and not one step before it. The helpers fill event arguments, place pieces, register
 * tagged pacts and set up an encounter, and tables pair a near miss with the step that completes.
 * Completion is read from the manager's active list, which a challenge leaves when it is awarded.
 * The rows of a table run one after another in the same scene, so each loop ends by undoing what
 * its row left behind. Further tests cover boss wins, progress texts and the return of event
 * handlers.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Templates.h"
#include "game/board/GameBoardGenerator.h"
#include "game/board/VoidAura.h"
#include "game/core/EventManager.h"
#include "game/content/RunContent.h"
#include "game/core/GameManager.h"
#include "game/enemies/EnemyTemplate.h"
#include "game/progression/CampaignLevel.h"
#include "game/pacts/Pact.h"
#include "game/pacts/PactAsset.h"
#include "tests/FamilyConformance.h"
#include "tests/game/core/BusListeners.h"
#include "tests/game/modifiers/ChallengeFixture.h"

namespace {

// The bus as a run raises it, with pacts that carry only their tags and an encounter of any enemy class.
class ChallengeMembersTest : public ChallengeFixture {
public:
    using PieceFixture::board;
    using PieceFixture::enemy;
    using PieceFixture::MakePiece;
    using PieceFixture::player;
    using PieceFixture::points;
    using PieceFixture::resources;
    using ChallengeFixture::manager;

    void SetUp() override {
        ChallengeFixture::SetUp();
        auto& s = scene();
        pacts = s.CreateObject("Pacts")->AddComponent<PactManager>();
        run = s.CreateObject("GameManager")->AddComponent<GameManager>();
        driver_->RunFrames(1);
    }
    void TearDown() override {
        // The registered list holds raw pointers to pacts owned by this fixture, so it is emptied
        // before the scene is torn down and before those owners are destroyed. The check covers a
        // setup that stopped early.
        if (pacts) pacts->RegisteredPacts.clear();
        ChallengeFixture::TearDown();
    }

    // The name serves as both asset identifier and class name. The challenge is active on return,
    // so the events of a test can follow directly.
    Challenge* Make(const std::string& name) { return manager->CreateChallenge(Asset(name)); }
    // Compares addresses without reading through the pointer, so it may be asked about a challenge
    // that has completed and left the list.
    bool Active(Challenge* c) const {
        return std::find(manager->activeChallenges.begin(), manager->activeChallenges.end(), c) !=
               manager->activeChallenges.end();
    }

    void TurnStart(Owner* owner) {
        TurnArgs a;
        a.TurnOwner = owner;
        EventManager::TurnStarted.Raise(a);
    }
    void TurnEnd(Owner* owner, bool last = false) {
        TurnArgs a;
        a.TurnOwner = owner;
        a.LastTurn = last;
        EventManager::TurnEnded.Raise(a);
    }
    // The piece is made on the first call and returned again later, so all steps of a test speak
    // of the same Opus.
    Piece* Opus() {
        if (!opus) opus = MakePiece(player, glm::vec2(0.0f, -0.3f), glm::vec3(0.0f), true, true);
        return opus;
    }
    Piece* Ordained(Owner* owner, glm::vec2 at = glm::vec2(0.0f)) {
        Piece* p = MakePiece(owner, at);
        p->Parameters->AddStatusInstance(PieceStatus::ORDAINED, 1);
        return p;
    }
    void Fire(Piece* p) {
        PieceFiredArgs a;
        a.Piece = p;
        EventManager::PieceFired.Raise(a);
    }
    // Raises the event repeatedly for one and the same piece. That is enough for the counting
    // challenges, which count events and not distinct pieces.
    void PostEliminated(Piece* p, PieceEliminationMethod method, int times = 1) {
        for (int i = 0; i < times; ++i) {
            PostEliminatedArgs a;
            a.Piece = p;
            a.Method = method;
            EventManager::PostEliminated.Raise(a);
        }
    }
    // Adds to what is already registered, so 4 and then 1 gives 5 pacts. The assets sit in a deque
    // and the pacts behind unique pointers, so the addresses stored here hold as more are added.
    void Pacts(AbilityTag tag, int count) {
        for (int i = 0; i < count; ++i) {
            PactAsset& asset = pactAssets.emplace_back();
            asset.Tags = {tag};
            auto& p = ownedPacts.emplace_back(std::make_unique<Pact>());
            p->AssetReference = &asset;
            pacts->RegisteredPacts.push_back(p.get());
        }
    }
    // Starts an encounter against an enemy of that class; false when the build has no such class.
    bool Encounter(const std::string& enemyClass) {
        if (!engine::ClassRegistry<Enemy>::Has(enemyClass)) return false;
        const std::string path = "Tests/ChallengeBoss/" + enemyClass;
        EnemyTemplate data;
        data.ClassName = enemyClass;
        data.PhaseCount = 1;
        // A class already set up keeps its template, and a second call goes straight on to the
        // level. A failed registration is reported as false, like an unknown class.
        if (!engine::Templates::Has(path) && !RunContent::RegisterEnemyTemplate(path, data)) return false;
        Level level;
        level.Encounters = {EnemyEncounter{path, {100}}};
        // The run is cut down to one level with one encounter, and both indices point at it, so
        // the current enemy can only be the requested one.
        run->levels = {level};
        run->levelIndex = 0;
        run->enemyIndex = 0;
        return run->GetCurrentEnemy() != nullptr;
    }
    void RoundEnd(bool finalPhase, RoundResult result, std::int64_t score = 0, std::int64_t goal = 0,
                  bool finalBoss = false) {
        RoundEndedArgs a;
        a.FinalPhase = finalPhase;
        a.Result = result;
        a.ScoreGained = score;
        a.ScoreToAttain = goal;
        a.FinalBoss = finalBoss;
        EventManager::RoundEnded.Raise(a);
    }
    VoidAura* MakeVoidAura() { return scene().CreateObject("Void")->AddComponent<VoidAura>(); }
    void Entered(Aura* aura, Piece* piece, int times) {
        for (int i = 0; i < times; ++i) {
            AuraArgs a;
            a.Aura = aura;
            a.EventPiece = piece;
            EventManager::AuraEntered.Raise(a);
        }
    }

    PactManager* pacts = nullptr;
    GameManager* run = nullptr;
    Piece* opus = nullptr;
    std::deque<PactAsset> pactAssets;
    std::vector<std::unique_ptr<Pact>> ownedPacts;
};

struct Row {
    const char* name;
    std::function<void(ChallengeMembersTest&)> nearly;  // everything short of the condition, resets included
    std::function<void(ChallengeMembersTest&)> meet;    // the last step
};

}  // namespace

// Each member in a fresh scene: the steps that come close leave it active, the last step completes it.
TEST_F(ChallengeMembersTest, EachMemberCompletesExactlyWhenItsConditionHolds) {
    using T = ChallengeMembersTest;
    using M = PieceEliminationMethod;
    const std::vector<Row> rows = {
        {"AscensionChallenge",
         [](T& t) {
             // Nineteen ordained enemy pieces stand from x = -0.9 to 0.9 in steps of 0.1. The
             // plain enemy piece and the ordained player piece bring both the enemy total and the
             // ordained total to twenty, so neither of those counts may be the one used.
             for (int i = 0; i < 19; ++i) t.Ordained(t.enemy, glm::vec2(-0.9f + 0.1f * i, 0.3f));
             t.MakePiece(t.enemy, glm::vec2(0.0f, 0.6f));
             t.Ordained(t.player, glm::vec2(0.0f, -0.6f));
             t.TurnEnd(t.enemy);
             t.TurnEnd(t.player);
         },
         [](T& t) {
             // The twentieth piece that is both ordained and the enemy's.
             t.Ordained(t.enemy, glm::vec2(0.5f, 0.5f));
             t.TurnEnd(t.enemy);  // an enemy turn end counts as well as the player's
         }},
        {"BurningPlagueChallenge",
         [](T&) {
             PostFlareArgs a;
             // The entries are left at their defaults, so just the length of the list can matter:
             // four is too few, five completes.
             a.FlaredPieces.resize(4);
             EventManager::PostPieceFlared.Raise(a);
         },
         [](T&) {
             PostFlareArgs a;
             a.FlaredPieces.resize(5);
             EventManager::PostPieceFlared.Raise(a);
         }},
        {"ChainReactionChallenge",
         [](T& t) {
             Piece* hit = t.MakePiece(t.enemy, glm::vec2(0.2f));
             BoltHitArgs a;
             a.HitPiece = hit;
             // Two runs of 199 hits with a game start between them. Without the reset the second
             // run would pass 200 early.
             for (int i = 0; i < 199; ++i) EventManager::BoltHit.Raise(a);
             EventManager::GameStarted.Raise(true);  // a continued run counts from nothing too
             for (int i = 0; i < 199; ++i) EventManager::BoltHit.Raise(a);
             BoltHitArgs wall;
             wall.HitWall = true;
             // Wall hits carry no piece and add nothing, so the count is still 199 and the next
             // piece hit is the 200th.
             for (int i = 0; i < 5; ++i) EventManager::BoltHit.Raise(wall);
         },
         [](T& t) {
             BoltHitArgs a;
             a.HitPiece = t.MakePiece(t.enemy, glm::vec2(-0.2f));
             EventManager::BoltHit.Raise(a);
         }},
        {"CongregationChallenge",
         [](T& t) {
             auto summon = [](int count, std::vector<SummonSource> sources) {
                 PostSummonArgs a;
                 a.Count = count;
                 a.Sources = engine::SharedList<SummonSource>(std::move(sources));
                 EventManager::PostSummoned.Raise(a);
             };
             // These 30 must be forgotten at the turn start. Kept, they would make 50 with the 20
             // at the end and complete the challenge too early.
             summon(30, {SummonSource::PLAYER});
             t.TurnStart(t.enemy);
             summon(100, {SummonSource::RESTOCK});
             summon(100, {SummonSource::ENEMY});
             // One enemy source among the sources is enough to keep the whole summon out of the
             // count.
             summon(100, {SummonSource::PLAYER, SummonSource::ENEMY});
             summon(20, {SummonSource::PLAYER});
         },
         [](T&) {
             PostSummonArgs a;
             // This source counts just as the player's does: 20 from before and 30 now make 50.
             a.Count = 30;
             a.Sources = engine::SharedList<SummonSource>(std::vector<SummonSource>{SummonSource::CONGREGATION});
             EventManager::PostSummoned.Raise(a);
         }},
        {"DarkHarvestChallenge",
         [](T& t) {
             VoidAura* aura = t.MakeVoidAura();
             // Nine entries, a turn start that clears them, then nine more: without the clearing
             // the tenth would be reached early. The enemy piece's three entries do not count, and
             // the tenth entry of the Opus comes through a second aura, so the count is not kept
             // per aura.
             t.Entered(aura, t.Opus(), 9);
             t.TurnStart(t.player);
             t.Entered(aura, t.Opus(), 9);
             t.Entered(aura, t.MakePiece(t.enemy, glm::vec2(0.3f)), 3);
         },
         [](T& t) { t.Entered(t.MakeVoidAura(), t.Opus(), 1); }},
        {"DivineHeirChallenge",
         [](T& t) {
             RoundStartedArgs started;
             EventManager::RoundStarted.Raise(started);
             PieceEliminatedArgs a;
             a.Piece = t.Ordained(t.enemy);
             a.Method = M::BASE_RULES;
             // An ordained enemy piece taken by the base rules spoils the round, so the won round
             // below does not complete the challenge.
             EventManager::PieceEliminated.Raise(a);
             a.Cancelled = true;  // a cancellation does not take it back
             t.RoundEnd(false, RoundResult::WIN);
         },
         [](T& t) {
             // A new round start wipes the spoiled state of the round before.
             RoundStartedArgs started;
             EventManager::RoundStarted.Raise(started);
             PieceEliminatedArgs a;
             a.Piece = t.Ordained(t.enemy, glm::vec2(0.4f));
             a.Method = M::GLUTTON_AURA;
             // Neither elimination in this round spoils it: the first piece is ordained but falls
             // to an aura, the second falls to the base rules but is not ordained.
             EventManager::PieceEliminated.Raise(a);
             a.Piece = t.MakePiece(t.enemy, glm::vec2(-0.4f));
             a.Method = M::BASE_RULES;
             EventManager::PieceEliminated.Raise(a);
             t.RoundEnd(false, RoundResult::LOSS);  // a lost round as well
         }},
        {"ExtremeCalcinationChallenge",
         [](T& t) {
             PostBurstArgs a;
             // The same Opus is listed eleven times, and each entry counts. The turn start clears
             // them, or the next burst would bring the total to 22.
             a.Pieces.assign(11, PieceRef(t.Opus()));
             EventManager::PostBurst.Raise(a);
             t.TurnStart(t.player);
             // The list now has twelve entries but still eleven that count, since the enemy's
             // piece adds nothing. One more Opus entry makes twelve.
             a.Pieces.push_back(t.MakePiece(t.enemy, glm::vec2(0.3f)));
             EventManager::PostBurst.Raise(a);
         },
         [](T& t) {
             PostBurstArgs a;
             a.Pieces = {t.Opus()};
             EventManager::PostBurst.Raise(a);
         }},
        {"FesteringTumorChallenge",
         [](T& t) {
             // The cap is set from the pieces now on the board, because earlier rows leave theirs
             // lying there. With n pieces the cap is n + 3, so after the next piece the board is
             // two short of it, which is not enough.
             t.resources->PieceCap = int(t.board->PiecesOnBoard.size()) + 3;
             t.MakePiece(t.enemy, glm::vec2(0.3f));
             SummonArgs a;
             EventManager::Summoned.Raise(a);
         },
         [](T& t) {
             t.MakePiece(t.enemy, glm::vec2(-0.3f));  // one short of the cap
             SummonArgs a;
             EventManager::Summoned.Raise(a);
         }},
        {"FlintAndSteelChallenge",
         [](T& t) {
             t.Fire(t.Opus());
             // Ten seconds are long enough, but there is no burst pact yet. The second try has the
             // pact and falls short with 9.9 seconds.
             clock += 10.0;
             t.TurnEnd(t.player);  // no burst pact
             t.Pacts(AbilityTag::BURST, 1);
             t.Fire(t.Opus());
             clock += 9.9;
             t.TurnEnd(t.player);
         },
         [](T& t) {
             // A whole number drops the fraction that 9.9 left in the clock. The difference is
             // then exactly 10, and rounding cannot push it just below the limit.
             clock = 4096.0;
             t.Fire(t.Opus());
             clock += 10.0;
             t.TurnEnd(t.player);
         }},
        {"GodsBlindSpotChallenge",
         [](T& t) {
             t.Fire(t.Opus());
             clock += 11.9;
             t.TurnEnd(t.player);
             t.Fire(t.MakePiece(t.player, glm::vec2(0.3f)));  // not the Opus: the clock keeps running from its shot
             t.Fire(t.Opus());
             // Thirty seconds would be plenty, but the turn that ends is the enemy's.
             clock += 30.0;
             t.TurnEnd(t.enemy);
             // A whole number again, so that the 12.0 added in the last step is exact: 2060 - 2048
             // is 12, and reaching the limit is enough.
             clock = 2048.0;
             t.Fire(t.Opus());
         },
         [](T& t) {
             clock += 12.0;
             t.TurnEnd(t.player);
         }},
        {"LoadedDiceChallenge",
         [](T&) {
             // Seven spins, a new game, seven more: without the reset the eighth would come early.
             for (int i = 0; i < 7; ++i) EventManager::RuravSpun.Raise();
             EventManager::GameStarted.Raise(false);
             for (int i = 0; i < 7; ++i) EventManager::RuravSpun.Raise();
         },
         [](T&) { EventManager::RuravSpun.Raise(); }},
        {"RealityWarpChallenge",
         [](T& t) {
             GameBoardGenerator* g = t.board->Generator.Get();
             // The auras go straight into the generator's list and the event carries empty
             // arguments, so the challenge has to read the board. Three are too few, the fourth
             // completes.
             for (int i = 0; i < 3; ++i) g->BoardAuras.push_back(t.MakeVoidAura());
             AuraArgs a;
             EventManager::AuraSpawned.Raise(a);
         },
         [](T& t) {
             t.board->Generator->BoardAuras.push_back(t.MakeVoidAura());
             AuraArgs a;
             EventManager::AuraSpawned.Raise(a);
         }},
        {"SpatialOmniscienceChallenge",
         [](T& t) {
             // Four bolt pacts fail even with a perfect win. With the fifth, the next three round
             // ends each lack one thing: the final phase, the win, the final boss.
             t.Pacts(AbilityTag::BOLT, 4);
             t.RoundEnd(true, RoundResult::WIN, 0, 0, true);
             t.Pacts(AbilityTag::BOLT, 1);
             t.RoundEnd(false, RoundResult::WIN, 0, 0, true);
             t.RoundEnd(true, RoundResult::LOSS, 0, 0, true);
             t.RoundEnd(true, RoundResult::WIN, 0, 0, false);
         },
         [](T& t) { t.RoundEnd(true, RoundResult::WIN, 0, 0, true); }},
        {"StandingArmyChallenge",
         [](T& t) {
             Piece* eaten = t.Ordained(t.enemy);
             // Nine of the ten needed. The plain piece and the base-rules eliminations that follow
             // would pass ten if they counted.
             t.PostEliminated(eaten, M::GLUTTON, 9);
             t.PostEliminated(t.MakePiece(t.enemy, glm::vec2(0.3f)), M::GLUTTON, 5);  // not ordained
             t.PostEliminated(eaten, M::BASE_RULES, 5);
             t.TurnEnd(t.enemy);  // nine do not do it, and the count starts again
             t.PostEliminated(eaten, M::GLUTTON, 5);
             // Eliminations by the aura add to those by the glutton itself: 5 and 5 make ten,
             // which is judged when the enemy's turn ends.
             t.PostEliminated(eaten, M::GLUTTON_AURA, 5);
             t.TurnEnd(t.player);  // the player's turn end neither checks nor clears
         },
         [](T& t) { t.TurnEnd(t.enemy); }},
        {"StargazerChallenge",
         [](T& t) {
             Piece* p = t.MakePiece(t.enemy, glm::vec2(0.3f));
             // The player's turn end clears these 39, or the next 20 would pass forty. The enemy's
             // turn end clears nothing: the 20 before it, the 19 after it and the one in the last
             // step make the 40 that complete the challenge.
             t.PostEliminated(p, M::VOID, 39);
             t.TurnEnd(t.player);
             t.PostEliminated(p, M::VOID, 20);
             t.TurnEnd(t.enemy);
             t.PostEliminated(p, M::VOID, 19);
             t.PostEliminated(p, M::GLUTTON, 5);
         },
         [](T& t) { t.PostEliminated(t.MakePiece(t.enemy, glm::vec2(-0.3f)), M::VOID); }},
        {"WoeToAllChallenge",
         [](T& t) {
             IgniteArgs a;
             // The turn start clears the first 29, although it is the enemy's turn, so the second
             // 29 are again one short of thirty.
             for (int i = 0; i < 29; ++i) EventManager::PieceIgnited.Raise(a);
             t.TurnStart(t.enemy);
             for (int i = 0; i < 29; ++i) EventManager::PieceIgnited.Raise(a);
         },
         [](T&) {
             IgniteArgs a;
             EventManager::PieceIgnited.Raise(a);
         }},
        {"MonopolyChallenge",
         [](T& t) {
             Piece* p = t.MakePiece(t.enemy, glm::vec2(0.3f));
             t.TurnEnd(t.player);
             // The newest challenge is the last in the list, which is how a row reaches its own
             // challenge without being handed it.
             EXPECT_EQ(t.manager->activeChallenges.back()->GetProgress(), "0/1");
             // Changing the owner is enough; the piece stays on the board. The condition now
             // holds, but it is the player's turn end that checks it.
             p->Parameters->Owner = t.player;  // the enemy's pieces are gone
             t.TurnEnd(t.enemy);
         },
         [](T& t) { t.TurnEnd(t.player); }},
        {"PennyCollectorChallenge",
         [](T& t) {
             // Ten on the last turn is too much, and nine on an earlier turn comes too soon. The
             // nine stays in place for the last step.
             t.points->AlbedoCount = 10.0f;
             t.TurnEnd(t.player, true);
             t.points->AlbedoCount = 9.0f;
             t.TurnEnd(t.player, false);
         },
         [](T& t) { t.TurnEnd(t.player, true); }},
        {"WallStreetBetChallenge",
         [](T& t) {
             WallHitArgs a;
             a.Piece = t.Opus();
             // The 49 hits by the Opus are one short of fifty, and the five by another piece leave
             // the progress at 49/50.
             for (int i = 0; i < 49; ++i) EventManager::WallHit.Raise(a);
             a.Piece = t.MakePiece(t.player, glm::vec2(0.3f));
             for (int i = 0; i < 5; ++i) EventManager::WallHit.Raise(a);
             EXPECT_EQ(t.manager->activeChallenges.back()->GetProgress(), "49/50");
         },
         [](T& t) {
             WallHitArgs a;
             a.Piece = t.Opus();
             EventManager::WallHit.Raise(a);
         }},
        {"DayTradingChallenge",
         [](T& t) {
             t.Fire(t.Opus());
             clock += 4.9;
             t.TurnEnd(t.player);
             // Starting from a whole number makes the next turn exactly 5 seconds, which still
             // passes. The two turns together take 9.9 seconds, so the limit applies to a single
             // turn and not to the sum.
             clock = 8192.0;
             t.Fire(t.Opus());
             clock += 5.0;  // not more than five seconds
             t.TurnEnd(t.enemy, true);
         },
         [](T& t) { t.TurnEnd(t.player, true); }},
    };
    // The order within a row matters: creating the challenge first means that it hears all the
    // events of its near miss, and the state left by that near miss is what the last step builds
    // on.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Challenge* c = Make(row.name);
        ASSERT_NE(c, nullptr);
        row.nearly(*this);
        EXPECT_TRUE(Active(c)) << "completed too early";
        row.meet(*this);
        EXPECT_FALSE(Active(c)) << "did not complete";
        // Leave the next row a clean board and no pacts.
        manager->OnDisable();
        pacts->RegisteredPacts.clear();
        // The pieces stay on the board but no longer count as the enemy's. Otherwise those of
        // earlier rows would keep, for example, the Monopoly row from finding the enemy's side
        // empty.
        for (Piece* p : board->GetPieces(enemy)) p->Parameters->Owner = nullptr;
        board->Generator->BoardAuras.clear();
        resources->PieceCap = GameResources::DefaultPieceCap;
        points->AlbedoCount = 1.0f;
    }
}

// The boss rows: only a won last phase against exactly that class, with the holding the row asks for.
TEST_F(ChallengeMembersTest, BossWinsCountOnlyAWonLastPhaseAgainstTheirLord) {
    struct BossRow {
        const char* name;
        const char* lord;
        std::function<void(ChallengeMembersTest&)> hold;  // the pacts or points the win needs
        std::function<void(ChallengeMembersTest&)> win;
    };
    using T = ChallengeMembersTest;
    // The score just equals the goal, which is enough for the rows that use it. The Goliath row
    // brings its own win with 150 against 100.
    auto plainWin = [](T& t) { t.RoundEnd(true, RoundResult::WIN, 100, 100); };
    const std::vector<BossRow> rows = {
        {"EsotericistChallenge", "SlothEnemy", [](T& t) { t.points->AlbedoCount = 10.0f; }, plainWin},
        {"PacifistChallenge", "SlothEnemy", [](T&) {}, plainWin},
        {"ExtinguisherChallenge", "EnvyEnemy",
         [](T& t) {
             // Ignite and generic pacts are allowed for this win; a burst pact in the next test
             // blocks it.
             t.Pacts(AbilityTag::IGNITE, 2);
             t.Pacts(AbilityTag::GENERIC, 1);
         },
         plainWin},
        {"GoliathChallenge", "GluttonyEnemy", [](T&) {}, [](T& t) { t.RoundEnd(true, RoundResult::WIN, 150, 100); }},
        {"ShallowValleyChallenge", "PrideEnemy", [](T& t) { t.Pacts(AbilityTag::RITUAL, 3); }, plainWin},
        {"PackedBrimstoneChallenge", "WrathEnemy", [](T& t) { t.Pacts(AbilityTag::BURST, 4); }, plainWin},
    };
    std::string absent;
    for (const BossRow& row : rows) {
        SCOPED_TRACE(row.name);
        if (!engine::ClassRegistry<Enemy>::Has(row.lord)) {
            // An enemy class that is not registered is noted and passed over, so the remaining
            // rows still run.
            absent += std::string(" ") + row.name + " (" + row.lord + ")";
            continue;
        }
        Challenge* c = Make(row.name);
        row.hold(*this);
        // Another enemy, a lost or unfinished last phase, and the endless mode do not count.
        ASSERT_TRUE(Encounter("BaseEnemy"));
        // The holding and the result are right here and the enemy alone is wrong, so the challenge
        // must stay active.
        row.win(*this);
        ASSERT_TRUE(Encounter(row.lord));
        // A score of 1000 against 100 leaves the unfinished phase, and in the next call the loss,
        // as the reason for not counting.
        RoundEnd(false, RoundResult::WIN, 1000, 100);
        RoundEnd(true, RoundResult::LOSS, 1000, 100);
        // Set around an otherwise valid win. The same win completes the challenge once the flag is
        // off again, so the flag alone made the difference.
        run->ContinueEndless = true;
        row.win(*this);
        run->ContinueEndless = false;
        EXPECT_TRUE(Active(c));
        row.win(*this);
        EXPECT_FALSE(Active(c));
        manager->OnDisable();
        // Pacts add up across rows, so those of one row would otherwise count towards the holding
        // of the next.
        pacts->RegisteredPacts.clear();
        points->AlbedoCount = 1.0f;
    }
    // A Lord whose encounter is not written yet leaves its rows unchecked, said out loud.
    if (!absent.empty()) GTEST_SKIP() << "no such Lord in this build for:" << absent;
}

// The holdings themselves: one short of each row keeps it from completing.
TEST_F(ChallengeMembersTest, BossWinsShortOfTheirHoldingDoNotCount) {
    ASSERT_TRUE(Encounter("EnvyEnemy"));
    Challenge* extinguisher = Make("ExtinguisherChallenge");
    // A single burst pact is enough to block the win, although enemy, phase and result are right.
    Pacts(AbilityTag::BURST, 1);
    RoundEnd(true, RoundResult::WIN, 100, 100);
    EXPECT_TRUE(Active(extinguisher));
    pacts->RegisteredPacts.clear();
    RoundEnd(true, RoundResult::WIN, 100, 100);  // no pacts at all is met
    EXPECT_FALSE(Active(extinguisher));
    // The ascended form is another class.
    ASSERT_TRUE(Encounter("TheFulfilledEnemy"));
    // The new challenge comes with a new asset and its own statistic, so the completion just
    // recorded for the first does not touch it.
    Challenge* again = Make("ExtinguisherChallenge");
    RoundEnd(true, RoundResult::WIN, 100, 100);
    EXPECT_TRUE(Active(again));
}

TEST_F(ChallengeMembersTest, TheWagersShowTheirProgress) {
    Challenge* day = Make("DayTradingChallenge");
    EXPECT_EQ(day->GetProgress(), "0s");
    Fire(Opus());
    // The clock moves by 3.4 seconds and a frame runs before the text is read, giving "3.4s". The
    // turn end then sets it back to "0s".
    clock += 3.4;
    driver_->RunFrames(1);
    EXPECT_EQ(day->GetProgress(), "3.4s");
    TurnEnd(player);
    EXPECT_EQ(day->GetProgress(), "0s");
    clock += 1.0;
    Fire(Opus());
    // Six seconds is over the limit of five. The quick last turn further down does not make up for
    // it.
    clock += 6.0;
    TurnEnd(player);  // one slow turn spoils it for good
    Fire(Opus());
    TurnEnd(player, true);
    EXPECT_TRUE(Active(day));

    Challenge* spender = Make("BigSpenderChallenge");
    // The target shown is ten times this score, 100k. The three counts multiply to 125 * 10 * 10 =
    // 12500, shown as 12.5k.
    run->ScoreToBeat = 10000.0f;
    points->SoulCount = 125.0f;
    points->AlbedoCount = 10.0f;
    points->RubedoCount = 10.0f;
    EXPECT_EQ(spender->GetProgress(), "12.5k/100k");
    TurnEnd(player, false);
    // Now 1000 * 10 * 10 reaches 100000 exactly, but the challenge waits for the last turn of the
    // round before it completes.
    points->SoulCount = 1000.0f;
    TurnEnd(player, false);
    EXPECT_TRUE(Active(spender));
    TurnEnd(player, true);
    EXPECT_FALSE(Active(spender));
    // This one has no progress text and gives an empty string, so whoever shows the text must cope
    // with that.
    EXPECT_EQ(Make("PennyCollectorChallenge")->GetProgress(), "");
    EXPECT_EQ(Make("MonopolyChallenge")->GetProgress(), "0/1");
}

// Every challenge takes back every handler it subscribed.
TEST_F(ChallengeMembersTest, EveryChallengeHasItsAssetAndTakesBackWhatItSetUp) {
    // The shared family check gets its steps as functions: how to find an asset for a class name,
    // how to set a member up and take it back, how to let a frame pass, and how to count the bus
    // listeners.
    FamilyConformance<Challenge> family;
    family.Names = RealMembers<Challenge>();
    family.HasContent = [](const std::string& name) { return ChallengeAsset::Find(name) != nullptr; };
    // Activation and deactivation are called on the object itself, so the handlers are checked
    // without the manager's list taking part.
    family.Register = [](Challenge& c) { c.Activate(); };
    family.Unregister = [](Challenge& c) { c.Deactivate(); };
    family.Settle = [this] { driver_->RunFrames(1); };
    family.Listeners = BusListenerCounts;
    ExpectFamilyConforms(family);
    // The same number as the authored assets, so a class added without an asset, or the reverse,
    // shows up in one of the two tests.
    EXPECT_EQ(family.Names.size(), 27u);
}
