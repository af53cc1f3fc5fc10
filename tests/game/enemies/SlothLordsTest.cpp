/*
 * Plays SlothEnemy and TheTiredTyrantEnemy through all their phases, moving on with IncreasePhase
 * and clearing the board by hand in between as a finished round would. Player turns are started by
 * event and given frames for the restock, after which tests look at the board's auras, the enemy's
 * pieces and the lines caught by the recorder. MakeLord remembers the enemy it made, because
 * ClearBoard needs it to find the pieces to remove. The last test loads the dialogue scripts
 * directly and checks their length, portrait and closing line.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/services/Settings.h"
#include "game/board/Aura.h"
#include "game/board/ViscousAura.h"
#include "game/enemies/SlothAuras.h"
#include "game/enemies/SlothEnemy.h"
#include "game/enemies/TheTiredTyrantEnemy.h"
#include "game/presentation/utility/Rotate.h"
#include "tests/game/enemies/LordFixture.h"

class SlothLordsTest : public LordFixture {
protected:
    void SetUp() override {
        LordFixture::SetUp();
        // Both keys are stored before a lord is made, so each test starts from the same setting
        // whichever test ran before it.
        for (const char* key : {SlothEnemy::MetKey, TheTiredTyrantEnemy::MetKey}) engine::Settings::SetInt(key, 1);
    }

    // Handles of auras already gone are skipped and the generator's order is kept, so back() is
    // the aura added last.
    std::vector<Aura*> Auras() const {
        std::vector<Aura*> out;
        for (const auto& a : board->Generator->BoardAuras)
            if (Aura* aura = a.Get()) out.push_back(aura);
        return out;
    }
    void PlayerTurnStarts(int count) {
        TurnArgs turn = PlayerTurn(count);
        EventManager::TurnStarted.Raise(turn);
        driver_->RunFrames(3);  // the restock's summon
    }
    // Counts the enemy's pieces on the board whose parameters are Ordained.
    int Ordained(Enemy* e) const {
        int n = 0;
        for (Piece* p : board->GetPieces(e)) n += p->Parameters->IsOrdained() ? 1 : 0;
        return n;
    }
    // The round's clean-up between two phases.
    void ClearBoard() {
        board->Generator->Clear();
        // Covers only the pieces of the lord last made by MakeLord, which must have been called
        // first. Pieces of the player stay on the board.
        for (Piece* p : board->GetPieces(enemyUnderTest)) scene().Destroy(p->gameObject());
        driver_->RunFrames(1);
    }
    template <class T>
    T* MakeLord() {
        T* lord = MakeEnemy<T>();
        // Entries a content template would otherwise supply, filled in before Init so they are
        // there from the lord's first step.
        lord->authored["slothIdle"] = "Portraits/SlothIdle";
        lord->authored["devilWall"] = "Prefabs/UtilityWalls/SlothSoulWall";
        lord->Init();
        enemyUnderTest = lord;
        return lord;
    }
    Enemy* enemyUnderTest = nullptr;
};

TEST_F(SlothLordsTest, TheVuziLeavesAnAuraEachPlayerTurnAndTauntsOnlyAtTheFirstAndThirdOfTheEncounter) {
    auto* sloth = MakeLord<SlothEnemy>();
    EXPECT_TRUE(sloth->IsBoss);
    ASSERT_TRUE(RunToEnd(sloth->Appear()));
    const engine::GameObject* firstWall = sloth->wall.Get();
    ASSERT_NE(firstWall, nullptr);
    // Drops what was said during Appear, so the lines counted after the four turns are taunts
    // alone.
    recorder->lines.clear();
    TurnArgs own;
    own.TurnOwner = sloth;
    EventManager::TurnStarted.Raise(own);
    EXPECT_TRUE(Auras().empty()) << "the enemy's own turns leave nothing";

    // Phase 1: still auras of 2 to 3.5 that accumulate, one a turn, with the restock.
    for (int turn = 1; turn <= 4; ++turn) {
        PlayerTurnStarts(turn);
        // The auras pile up: after turn n the board holds n of them, and back() is this turn's.
        ASSERT_EQ(Auras().size(), std::size_t(turn));
        const Aura* aura = Auras().back();
        EXPECT_NE(dynamic_cast<const ViscousAura*>(aura), nullptr);
        EXPECT_GE(aura->AuraRadius(), 2.0f);
        EXPECT_LE(aura->AuraRadius(), 3.5f);
        EXPECT_FALSE(aura->Moving);
        // Waiting until the line is gone keeps one turn's taunt from running into the next turn's.
        driver_->RunFrames(200);  // the taunt of this turn, if any, is said and gone
    }
    // Four restocks of nine pieces, none of which has left the board.
    EXPECT_EQ(board->GetPieces(sloth).size(), 36u);
    std::vector<std::string> taunts;
    for (const ShownLine& line : recorder->lines) {
        // The recorder holds lines in the order they were shown, so index 0 is the taunt of turn 1
        // and index 1 that of turn 3.
        EXPECT_FALSE(line.fullscreen) << "taunts are minimized";
        taunts.push_back(line.text);
    }
    ASSERT_EQ(taunts.size(), 2u) << "turns 1 and 3";
    EXPECT_TRUE(IsOneOf(taunts[0], Enemy::Script("Dialogue/Sloth/FirstAura", "")));
    EXPECT_TRUE(IsOneOf(taunts[1], Enemy::Script("Dialogue/Sloth/ThirdAura", "")));

    // Phase 2: a new wall, the cut line, then drifting auras of 3 to 4 and no more taunts.
    ClearBoard();
    recorder->lines.clear();
    ASSERT_TRUE(RunToEnd(sloth->IncreasePhase()));
    EXPECT_EQ(sloth->CurrentPhase(), 2);
    ASSERT_TRUE(sloth->wall);
    EXPECT_NE(sloth->wall.Get(), firstWall);
    ASSERT_EQ(recorder->lines.size(), 1u);
    EXPECT_EQ(recorder->lines[0].text, "ok that's it.");
    EXPECT_TRUE(recorder->lines[0].fullscreen);
    recorder->lines.clear();
    PlayerTurnStarts(1);
    ASSERT_EQ(Auras().size(), 1u);
    Aura* drifting = Auras().front();
    EXPECT_GE(drifting->AuraRadius(), 3.0f);
    EXPECT_LE(drifting->AuraRadius(), 4.0f);
    EXPECT_TRUE(drifting->Moving);
    EXPECT_FLOAT_EQ(drifting->Speed, 0.1f);
    const glm::vec3 before = drifting->transform().Position();
    driver_->RunFrames(50);
    const float drift = glm::length(drifting->transform().Position() - before);
    EXPECT_GT(drift, 0.05f);
    // Fifty frames make one second, so a speed of 0.1 moves the aura at most 0.1 in a straight
    // line; the small excess is for rounding. The lower bound is looser because a change of
    // direction shortens the distance between start and end.
    EXPECT_LT(drift, 0.101f) << "0.1 units a second";
    // This is the first aura of phase 2 but the fifth of the encounter, so neither the first nor
    // the third aura's taunt may come again.
    EXPECT_TRUE(recorder->lines.empty()) << "the count of auras runs over the whole encounter";

    sloth->Destroy();
    EXPECT_EQ(sloth->ListenerCount(), 0u);
    EXPECT_FALSE(sloth->wall);
}

TEST_F(SlothLordsTest, TheTiredTyrantDriftsThenCoversTheBoardThenHidesItsSoulBehindARotatingWallOfFiveAuras) {
    auto* tyrant = MakeLord<TheTiredTyrantEnemy>();
    ASSERT_TRUE(RunToEnd(tyrant->Appear()));

    // Phase 1: a drifting aura of 2 to 3.5 and the restock with two Ordained pieces.
    PlayerTurnStarts(1);
    ASSERT_EQ(Auras().size(), 1u);
    EXPECT_TRUE(Auras()[0]->Moving);
    EXPECT_FLOAT_EQ(Auras()[0]->Speed, 0.1f);
    EXPECT_GE(Auras()[0]->AuraRadius(), 2.0f);
    EXPECT_LE(Auras()[0]->AuraRadius(), 3.5f);
    EXPECT_EQ(board->GetPieces(tyrant).size(), 9u);
    EXPECT_EQ(Ordained(tyrant), 2);

    // Phase 2: one aura at the centre whose trigger reaches the edge; a player piece anywhere moves inside it; the
    // restock brings no Ordained piece and no aura.
    ClearBoard();
    ASSERT_TRUE(RunToEnd(tyrant->IncreasePhase()));
    // The aura is there before any player turn has started, so the phase change itself places it.
    ASSERT_EQ(Auras().size(), 1u);
    Aura* whole = Auras()[0];
    // An aura's radius figure is ten times the distance it covers on the board, so this one
    // reaches exactly to the outer circle.
    EXPECT_FLOAT_EQ(whole->AuraRadius(), board->ThirdCircleRadius * 10.0f);
    EXPECT_NEAR(glm::length(whole->transform().Position()), 0.0f, 1e-5f);
    Piece* near_edge = MakePiece(player, {0.0f, -1.1f});
    driver_->RunFrames(2);
    const auto& factors = near_edge->Parameters->ResistanceMultipliers;
    // Being inside the aura shows as its factor in the piece's list of resistance multipliers. The
    // piece rests 1.1 from the centre, and two frames are enough for the trigger to take hold.
    EXPECT_NE(std::find(factors.begin(), factors.end(), ViscousAura::ResistanceFactor), factors.end())
        << "a player piece at the board's edge is inside the board-wide aura";
    PlayerTurnStarts(1);
    EXPECT_EQ(Auras().size(), 1u);
    EXPECT_EQ(board->GetPieces(tyrant).size(), 9u);
    EXPECT_EQ(Ordained(tyrant), 0);

    // Phase 3: the rotating wall carries five auras of 3 to 4 on the pentagon round the centre.
    ClearBoard();
    // Removed separately because ClearBoard leaves the player's pieces alone.
    scene().Destroy(near_edge->gameObject());
    ASSERT_TRUE(RunToEnd(tyrant->IncreasePhase()));
    EXPECT_TRUE(tyrant->InSoulPhase());
    ASSERT_TRUE(tyrant->wall);
    EXPECT_EQ(tyrant->wall->name, "SlothSoulWall");
    ASSERT_TRUE(tyrant->rotate);
    ASSERT_EQ(Auras().size(), 5u);
    std::vector<glm::vec3> start;
    for (std::size_t i = 0; i < 5; ++i) {
        Aura* aura = Auras()[i];
        // The auras hang under the rotating object, so their local positions stay fixed and can be
        // compared with the table, while their world positions, kept in start, change as it turns.
        EXPECT_EQ(aura->transform().Parent(), &tyrant->rotate->transform());
        EXPECT_NEAR(glm::length(aura->transform().LocalPosition() - TheTiredTyrantEnemy::WallAuraPositions[i]), 0.0f,
                    1e-5f);
        EXPECT_GE(aura->AuraRadius(), 3.0f);
        EXPECT_LE(aura->AuraRadius(), 4.0f);
        start.push_back(aura->transform().Position());
    }
    driver_->RunFrames(50);
    for (std::size_t i = 0; i < 5; ++i) {
        const glm::vec3 now = Auras()[i]->transform().Position();
        // Turning about the centre changes an aura's direction but not its distance, so each must
        // still lie 0.819 out after fifty frames. The check below it rules out a wall that stands
        // still.
        EXPECT_NEAR(glm::length(now), 0.819f, 1e-3f) << "the auras keep to the pentagon";
        EXPECT_GT(glm::length(now - start[i]), 0.1f) << "and turn with the wall";
    }

    // The soul piece on the first turn only, none Ordained, no restock; the round ends once it is gone.
    PlayerTurnStarts(1);
    // A second turn start without a new piece shows that the soul piece comes once and that no
    // restock follows.
    PlayerTurnStarts(2);
    ASSERT_EQ(board->GetPieces(tyrant).size(), 1u);
    EXPECT_EQ(Ordained(tyrant), 0);
    // Both counts begin at 3, so the same turn end can be raised twice: with the soul piece alive
    // it leaves the player's at 3, and once the piece is destroyed it sets both to 0.
    game->PlayerPiecesLeft = game->EnemyPiecesLeft = 3;
    TurnArgs end = PlayerTurn(2);
    EventManager::TurnEnded.Raise(end);
    EXPECT_EQ(game->PlayerPiecesLeft, 3);
    board->GetPieces(tyrant).front()->Destroy(PieceEliminationMethod::BASE_RULES, PieceEliminationFX::BASE);
    driver_->RunFrames(2);
    EventManager::TurnEnded.Raise(end);
    EXPECT_EQ(game->PlayerPiecesLeft, 0);
    EXPECT_EQ(game->EnemyPiecesLeft, 0);

    tyrant->Destroy();
    EXPECT_EQ(tyrant->ListenerCount(), 0u);
    driver_->RunFrames(1);
    EXPECT_TRUE(Auras().empty()) << "the wall's auras go with it";
}

TEST_F(SlothLordsTest, TheirScriptsAreAuthoredWithThePortraitAndTheIntrosEndOnACutLine) {
    struct Case {
        const char* script;
        std::size_t lines;
    };
    const Case cases[] = {{"Sloth/Narration", 2},      {"Sloth/Intro", 11},         {"Sloth/Return", 4},
                          {"Sloth/ReturnLater", 3},    {"Sloth/FirstAura", 3},      {"Sloth/ThirdAura", 4},
                          {"Sloth/PhaseTwo", 1},       {"Sloth/Won", 3},            {"Sloth/Lost", 4},
                          {"TheTiredTyrant/Intro", 8}, {"TheTiredTyrant/Return", 3}, {"TheTiredTyrant/FirstAura", 3},
                          {"TheTiredTyrant/PhaseTwo", 3}, {"TheTiredTyrant/SoulPhase", 3},
                          {"TheTiredTyrant/Won", 1},   {"TheTiredTyrant/Lost", 3}};
    for (const Case& c : cases) {
        // The second argument is the portrait that Script puts on the lines, which is why the
        // sprite of each one is compared with it.
        const std::vector<EnemyMessage> lines = Enemy::Script(std::string("Dialogue/") + c.script, "Portraits/SlothIdle");
        ASSERT_EQ(lines.size(), c.lines) << c.script;
        for (const EnemyMessage& line : lines) EXPECT_EQ(line.Sprite, "Portraits/SlothIdle") << c.script;
    }
    for (const char* intro : {"Dialogue/Sloth/Intro", "Dialogue/TheTiredTyrant/Intro"}) {
        const std::vector<EnemyMessage> lines = Enemy::Script(intro, "");
        // The closing line waits for no click and has no time of its own, so the conversation
        // breaks off in the middle of the sentence. The opening line still waits for the player.
        EXPECT_FALSE(lines.back().ClickToContinue) << intro;
        EXPECT_EQ(lines.back().ExpireTime, 0.0f) << intro;
        EXPECT_TRUE(lines.front().ClickToContinue);
    }
    EXPECT_EQ(Enemy::Script("Dialogue/Sloth/Intro", "").back().Message,
              "alright. lets go. by the way im the Lord of Sl--");
    EXPECT_EQ(Enemy::Script("Dialogue/TheTiredTyrant/Won", "").front().Message, "nooooo.....");
}
