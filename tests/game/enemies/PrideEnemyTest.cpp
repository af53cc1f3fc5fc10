/*
 * Puts PrideEnemy and TheRightfulHeirEnemy on the board and plays their turns by raising events: a
 * fired Opus tells the enemy which piece to keep clear of, a player turn's start places auras,
 * wall hits wear them out and the turn's end removes what is left. Tests read the auras from the
 * board generator's list and the counters from the enemy itself. Most effects are checked straight
 * after the raise; frames are run where destruction, physics or a summon has to catch up. Other
 * tests cover the Lord's choice of taunt, the Heir's soul phase and the line counts of both
 * enemies' scripts.
 */
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "game/board/PrideAura.h"
#include "game/enemies/EnemyLines.h"
#include "game/enemies/PrideEnemy.h"
#include "game/enemies/TheRightfulHeirEnemy.h"
#include "tests/game/enemies/EnemyFixture.h"

// The two Pride enemies on the real board: their auras, where they stand, how they wear out and what the Lord says
// as the Souls fall.
class PrideEnemyTest : public EnemyFixture {
protected:
    // The Opus resting at (x, z), as the enemy knows it from the player's shot.
    Piece* ShotOpus(glm::vec2 at) {
        Piece* opus = MakePiece(player, at, glm::vec3(0.0f), false, true);
        PieceFiredArgs fired;
        fired.Piece = opus;
        // This event is how the enemy learns which piece is the Opus, so the enemy must be
        // initialised and listening before the shot if its auras are to avoid the piece.
        EventManager::PieceFired.Raise(fired);
        driver_->RunFrames(1);
        return opus;
    }
    std::vector<PrideAura*> LiveAuras() const {
        std::vector<PrideAura*> out;
        for (auto& aura : board->Generator->BoardAuras)
            if (auto* pride = dynamic_cast<PrideAura*>(aura.Get())) out.push_back(pride);
        return out;
    }
    // "Lord" or "Heir", initialised, in that phase.
    Enemy* Encounter(const std::string& which, int phase) {
        // Both branches are cast to Enemy* because the conditional operator needs one common type.
        // Any name other than "Lord" gives the Heir.
        Enemy* enemy = which == "Lord" ? static_cast<Enemy*>(MakeEnemy<PrideEnemy>())
                                       : static_cast<Enemy*>(MakeEnemy<TheRightfulHeirEnemy>());
        enemy->Init();
        // Set after Init and without IncreasePhase, so none of the phase change's dialogue or
        // walls runs.
        enemy->currentPhase = phase;
        return enemy;
    }
    void WallHitByOpus(Piece* opus) {
        WallHitArgs hit;
        hit.Piece = opus;
        EventManager::WallHit.Raise(hit);
    }
};

// Each of the four cases plays twelve rounds of enemy turn, player turn start and player turn end.
// The enemy's turn comes first in a round, so its empty list also shows that nothing is left over
// from the round before.
TEST_F(PrideEnemyTest, EachPhaseBringsItsAurasOffTheOpusForThePlayersTurnOnly) {
    struct Case {
        const char* enemy;
        int phase;
        std::size_t auras;
        bool moving, threeBounces;
        float speed;
    };
    const Case cases[] = {
        {"Lord", 1, 7, false, false, 0.3f},
        {"Lord", 2, 8, true, false, 0.3f},
        {"Heir", 1, 8, false, false, 0.0f},
        {"Heir", 2, 8, true, true, 0.3f},
    };
    // A fixed seed makes the drawn spots and radii the same on each run, so a failure can be
    // repeated.
    engine::Random::SetSeed(11);
    Piece* opus = nullptr;
    for (const Case& c : cases) {
        const std::string label = std::string(c.enemy) + " phase " + std::to_string(c.phase);
        Enemy* enemy = Encounter(c.enemy, c.phase);
        // One Opus serves all four cases. Each later enemy is created after the first shot and
        // never heard it, so the event is raised again for it without making a second piece.
        if (!opus) opus = ShotOpus({0.1f, -0.2f});
        else {
            PieceFiredArgs fired;
            fired.Piece = opus;
            EventManager::PieceFired.Raise(fired);
        }
        // Many turns, so that some drawn spots land on the Opus and must be drawn again.
        for (int turn = 1; turn <= 12; ++turn) {
            TurnArgs enemyTurn;
            enemyTurn.TurnOwner = enemy;
            EventManager::TurnStarted.Raise(enemyTurn);
            EXPECT_TRUE(LiveAuras().empty()) << label << ": nothing in the enemy's turn";
            TurnArgs start = PlayerTurn(turn);
            EventManager::TurnStarted.Raise(start);
            const std::vector<PrideAura*> auras = LiveAuras();
            ASSERT_EQ(auras.size(), c.auras) << label;
            for (PrideAura* aura : auras) {
                EXPECT_GE(aura->AuraRadius(), PrideAuraField::MinRadius) << label;
                EXPECT_LE(aura->AuraRadius(), PrideAuraField::MaxRadius) << label;
                // The trigger's reach on the board is AuraRadius times RadiusScale. The Opus's
                // centre may lie exactly on that edge but not inside it.
                EXPECT_GE(glm::length(opus->transform().Position() - aura->transform().Position()),
                          aura->AuraRadius() * Aura::RadiusScale)
                    << label << ": the resting Opus is outside every trigger";
                EXPECT_EQ(aura->Moving, c.moving) << label;
                EXPECT_EQ(aura->ThreeBounces, c.threeBounces) << label;
                EXPECT_FLOAT_EQ(aura->Speed, c.speed) << label;
            }
            TurnArgs end = PlayerTurn(turn);
            EventManager::TurnEnded.Raise(end);
            EXPECT_TRUE(LiveAuras().empty()) << label << ": the turn's end takes them all";
            driver_->RunFrames(1);
        }
        enemy->Destroy();
        // Read before the next frame runs, while the destroyed enemy can still be looked at.
        EXPECT_EQ(enemy->ListenerCount(), 0u);
        // Clears the generator so the next enemy starts on an empty board.
        board->Generator->Clear();
        driver_->RunFrames(2);
    }
}

TEST_F(PrideEnemyTest, AFullBoardRoundTheOpusLeavesAurasOutInsteadOfHanging) {
    // A board whose every free spot is its centre, where the Opus rests.
    auto* lord = MakeEnemy<PrideEnemy>();
    lord->Init();
    ShotOpus({0.0f, 0.0f});
    // With the two radii equal, the room left for a piece's centre is their difference, zero, so
    // each draw lands on the Opus. The start of the turn must still return, by giving up on the
    // aura instead of drawing for ever.
    board->ThirdCircleRadius = board->PieceRadius;
    TurnArgs start = PlayerTurn(2);
    EventManager::TurnStarted.Raise(start);
    EXPECT_TRUE(LiveAuras().empty()) << "no spot off the Opus: every aura is left out";
    // The enemy's own list must be empty too: an aura that was left out may not leave an entry
    // behind for the removal at the turn's end.
    EXPECT_TRUE(lord->field.auras.empty());
    lord->Destroy();
}

TEST_F(PrideEnemyTest, AurasWearOutAfterTwoOpusWallHitsOrThreeInTheHeirsSecondPhase) {
    struct Case {
        const char* enemy;
        int phase;
        // The loop below makes one hit fewer than this and expects all auras to survive each. For
        // the Heir's second phase that is hits 1 and 2, and the third ends them together.
        int hitsToWearOut;
    };
    const Case cases[] = {{"Lord", 1, 2}, {"Lord", 2, 2}, {"Heir", 1, 2}, {"Heir", 2, 3}};
    Piece* opus = ShotOpus({0.0f, -0.9f});
    for (const Case& c : cases) {
        const std::string label = std::string(c.enemy) + " phase " + std::to_string(c.phase);
        Enemy* enemy = Encounter(c.enemy, c.phase);
        TurnArgs start = PlayerTurn(1);
        EventManager::TurnStarted.Raise(start);
        // Counted from the board rather than fixed, since a spot too close to the Opus can leave
        // an aura out.
        const std::size_t placed = LiveAuras().size();
        ASSERT_GT(placed, 0u) << label;
        for (int hit = 1; hit < c.hitsToWearOut; ++hit) {
            WallHitByOpus(opus);
            EXPECT_EQ(LiveAuras().size(), placed) << label << ": one wall hit shrinks all and ends none";
        }
        WallHitByOpus(opus);
        EXPECT_TRUE(LiveAuras().empty()) << label << ": worn out together";
        TurnArgs end = PlayerTurn(1);
        EventManager::TurnEnded.Raise(end);  // the used-up auras are skipped
        enemy->Destroy();
        driver_->RunFrames(2);
    }
}

TEST_F(PrideEnemyTest, TheOpusEnteringAnAuraOnRealBodiesHalvesTheCountersAndTheLordTaunts) {
    auto* lord = MakeEnemy<PrideEnemy>();
    lord->Init();
    Piece* opus = ShotOpus({0.0f, -0.8f});
    TurnArgs start = PlayerTurn(2);
    EventManager::TurnStarted.Raise(start);
    points->AddSouls(80.0f);
    points->AddAlbedo(3.0f);
    points->AddRubedo(1.0f);
    // Read back after the additions instead of assuming 80, 3 and 1, so the expected halves follow
    // from what the counters really hold.
    const float souls = points->SoulCount, albedo = points->AlbedoCount, rubedo = points->RubedoCount;
    ASSERT_GT(souls, 0.0f);
    // The Lord's auras stand wherever they fell; this one stands in the Opus's path.
    lord->field.Remove();
    engine::Handle<Aura> made = board->Generator->CreateAura(nullptr, 2.0f, AuraKind::PRIDE);
    made->transform().SetPosition(glm::vec3(0.0f, 0.0f, 0.0f));
    game->TurnActive = true;
    PieceFiredArgs fired;
    fired.Piece = opus;
    EventManager::PieceFired.Raise(fired);
    // No resistance slows the piece, so the launch speed of 1 carries it from z = -0.8 towards the
    // aura at the centre.
    opus->Parameters->Resistance = 0.0f;
    opus->RB->SetVelocity(glm::vec3(0.0f, 0.0f, 1.0f));
    // The handle empties when the aura is destroyed, and that ends the wait; after 120 frames
    // without it the assertion fails.
    ASSERT_TRUE(driver_->RunUntil([&] { return !made; }, 120)) << "the Opus goes through the aura and it bursts";
    EXPECT_FLOAT_EQ(points->SoulCount, std::ceil(souls * 0.5f));
    // Halves are rounded up and, for Albedo and Rubedo, kept at 1 or more: a count of 3 becomes 2,
    // and a count of 1 stays 1.
    EXPECT_FLOAT_EQ(points->AlbedoCount, std::max(1.0f, std::ceil(albedo * 0.5f)));
    EXPECT_FLOAT_EQ(points->RubedoCount, std::max(1.0f, std::ceil(rubedo * 0.5f)));
    // Halving the Souls raises a negative change, which the Lord counts once for the phase and
    // once for the turn.
    EXPECT_EQ(lord->scoreHalves, 1) << "the halving is the phase's first Souls loss";
    EXPECT_EQ(lord->halvesThisTurn, 1);
    lord->Destroy();
}

// TauntFor takes the phase, the number of the loss within the phase and its number within the
// turn. In phase 1 the sixth loss gives C when it is also the turn's sixth, but B when it is only
// the turn's third, as in the case of three and three.
TEST_F(PrideEnemyTest, TheLordsTauntFollowsTheLossesOfThePhaseAndOfTheTurn) {
    using T = PrideEnemy::TauntSet;
    struct Case {
        const char* what;
        int phase;
        std::vector<int> turnOfEachLoss;  // the player turn in which each loss of the phase falls
        std::vector<T> taunts;
    };
    const Case cases[] = {
        {"six in one turn", 1, {1, 1, 1, 1, 1, 1}, {T::A, T::NONE, T::NONE, T::NONE, T::C, T::C}},
        {"three and three", 1, {1, 1, 1, 2, 2, 2}, {T::A, T::NONE, T::NONE, T::NONE, T::NONE, T::B}},
        {"phase two", 2, {1, 1, 1, 1, 1, 1, 2}, {T::D, T::NONE, T::NONE, T::NONE, T::C_SHORT, T::C_SHORT, T::NONE}},
    };
    for (const Case& c : cases) {
        int n = 0, t = 0, turn = 0;
        for (std::size_t i = 0; i < c.turnOfEachLoss.size(); ++i) {
            // A new turn number restarts t while n runs on. In the last case the seventh loss is
            // passed as n = 7, t = 1 and brings no taunt.
            if (c.turnOfEachLoss[i] != turn) {
                turn = c.turnOfEachLoss[i];
                t = 0;
            }
            EXPECT_EQ(PrideEnemy::TauntFor(c.phase, ++n, ++t), c.taunts[i]) << c.what << ", loss " << i + 1;
        }
    }

    // The counters behind it: only losses count, the turn's restart at every player turn, the phase's at the change.
    auto* lord = MakeEnemy<PrideEnemy>();
    lord->Init();
    // Two of the four changes are below zero, -5 and -1, hence the expected count of 2.
    for (float delta : {-5.0f, 0.0f, 3.0f, -1.0f}) {
        PointArgs change;
        change.AmountDelta = delta;
        EventManager::SoulsChanged.Raise(change);
    }
    EXPECT_EQ(lord->scoreHalves, 2) << "a change of zero or more never counts";
    TurnArgs start = PlayerTurn(2);
    EventManager::TurnStarted.Raise(start);
    EXPECT_EQ(lord->halvesThisTurn, 0);
    EXPECT_EQ(lord->scoreHalves, 2);
    ASSERT_TRUE(RunToEnd(lord->IncreasePhase()));
    EXPECT_EQ(lord->CurrentPhase(), 2);
    EXPECT_EQ(lord->scoreHalves, 0) << "phase 2 opens with set D at its first loss";
    lord->Destroy();
}

// Goes from phase 1 to phase 3 through two real phase changes, because the wall's coming and going
// is part of what they do.
TEST_F(PrideEnemyTest, TheHeirsSoulPhaseHasNoWallNoAurasAndEndsWithTheSoulPiece) {
    auto* heir = MakeEnemy<TheRightfulHeirEnemy>();
    heir->Init();
    ASSERT_TRUE(RunToEnd(heir->Appear()));
    EXPECT_TRUE(heir->wall) << "a random wall from the start";
    ASSERT_TRUE(RunToEnd(heir->IncreasePhase()));
    EXPECT_TRUE(heir->wall) << "a new wall for phase 2";
    ASSERT_TRUE(RunToEnd(heir->IncreasePhase()));
    EXPECT_TRUE(heir->InSoulPhase());
    EXPECT_FALSE(heir->wall) << "the soul phase is played without a wall";

    std::vector<SummonArgs> summons;
    EventManager::Summoned.Subscribe(engine::ListenerKey(&summons), [&summons](SummonArgs& a) { summons.push_back(a); });
    TurnArgs first = PlayerTurn(1);
    EventManager::TurnStarted.Raise(first);
    EXPECT_TRUE(LiveAuras().empty());
    // The summon is not raised within the turn event itself, so frames pass before the list is
    // read.
    driver_->RunFrames(3);
    ASSERT_EQ(summons.size(), 1u) << "the soul piece, and no restock";
    EXPECT_EQ(summons[0].Count, 1);
    EXPECT_EQ(summons[0].OrdainCount, 0);
    TurnArgs second = PlayerTurn(2);
    EventManager::TurnStarted.Raise(second);
    driver_->RunFrames(3);
    EXPECT_EQ(summons.size(), 1u) << "only at the phase's first turn";
    // Set to a value other than zero, so the zero checked at the end can only come from the enemy
    // ending the round.
    game->PlayerPiecesLeft = 3;
    // The phase summoned a single piece, so the front of the enemy's list is the soul piece.
    board->GetPieces(heir).front()->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
    driver_->RunFrames(2);
    EventManager::TurnEnded.Raise(second);
    EXPECT_EQ(game->PlayerPiecesLeft, 0) << "the soul piece is gone: the round ends";
    // Taken off under the key it was added with, since the listener holds a reference to a vector
    // that dies with this test.
    EventManager::Summoned.Unsubscribe(engine::ListenerKey(&summons));
    heir->Destroy();
}

// A change to the authored dialogue that adds or drops a line fails here, and the count has to be
// changed together with the script that plays it.
TEST_F(PrideEnemyTest, TheirAuthoredLinesHaveTheCountsTheirScriptsNeed) {
    struct Case {
        const char* script;
        std::size_t lines;
    };
    const Case cases[] = {
        {"Dialogue/Pride/Intro", 9},          {"Dialogue/Pride/Return", 4},
        {"Dialogue/Pride/TauntA", 7},         {"Dialogue/Pride/TauntB", 4},
        {"Dialogue/Pride/TauntC", 7},         {"Dialogue/Pride/TauntD", 5},
        {"Dialogue/Pride/PhaseTwo", 5},       {"Dialogue/Pride/Beaten", 1},
        {"Dialogue/Pride/Lost", 4},           {"Dialogue/TheRightfulHeir/Intro", 5},
        {"Dialogue/TheRightfulHeir/Return", 2}, {"Dialogue/TheRightfulHeir/Taunt", 3},
        {"Dialogue/TheRightfulHeir/PhaseTwo", 3}, {"Dialogue/TheRightfulHeir/PhaseThree", 1},
        {"Dialogue/TheRightfulHeir/Beaten", 2}, {"Dialogue/TheRightfulHeir/Lost", 1},
    };
    for (const Case& c : cases) {
        const std::vector<EnemyMessage> lines = Conversation::Load(c.script).Messages;
        EXPECT_EQ(lines.size(), c.lines) << c.script;
        for (const EnemyMessage& line : lines) {
            EXPECT_EQ(line.ExpireTime, 7.0f) << c.script << ": the lines keep the defaults";
            EXPECT_TRUE(line.ClickToContinue) << c.script;
        }
    }
    // TauntC has 7 lines, so leaving out the last gives 6.
    EXPECT_EQ(EnemyLines::WithoutLast(Conversation::Load("Dialogue/Pride/TauntC").Messages).size(), 6u);
}
