/*
 * Drives a three-phase fight from turn and shot events, with currentPhase deciding what a player
 * turn brings. A shot by the player leaves its piece in opus, and the next turn start hands that
 * piece to the aura field; the turn's end takes the field away again. IncreasePhase changes the
 * wall before the base class advances the phase, then speaks the lines of the phase just entered.
 * In the soul phase the turn handlers instead summon one piece and end the round when none is
 * left.
 */
#include "game/enemies/TheRightfulHeirEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/PieceSide.h"
#include "game/enemies/EnemyLines.h"

SOULSHOT_REGISTER(Enemy, TheRightfulHeirEnemy);

std::string TheRightfulHeirEnemy::GetEnemyDescription(int phase) const {
    if (phase == 1)
        return "The Lord of Pride creates auras that halve your souls, albedo, and rubedo upon entering. These auras "
               "will disappear after 2 wall bounces.";
    if (phase == 2)
        return "The Lord of Pride creates moving auras that halve your souls, albedo, and rubedo upon entering. These "
               "auras will disappear after 3 wall bounces.";
    return "The Lord of Pride gives you their soul.";
}

std::vector<EnemyMessage> TheRightfulHeirEnemy::Lines(const std::string& script) const {
    return Script(Scripts + script, EnemyLines::Portrait(*this, Portrait));
}

void TheRightfulHeirEnemy::Init() {
    RegisterEnemy(true);
    Listen(EventManager::TurnStarted, this, &TheRightfulHeirEnemy::OnTurnStarted);
    Listen(EventManager::PieceFired, this, &TheRightfulHeirEnemy::OnPieceFired);
    Listen(EventManager::TurnEnded, this, &TheRightfulHeirEnemy::OnTurnEnded);
}

engine::Routine TheRightfulHeirEnemy::Appear() {
    PlayEncounterMusic(FXMusic::PRIDE, false);
    PlaceRandomWall();
    co_await Enemy::Appear();
    co_await MeetOrReturn(MetKey, Name, Lines("Intro"), Lines("Return"), GameLevel::PRIDE);
}

void TheRightfulHeirEnemy::OnPieceFired(PieceFiredArgs& args) {
    if (IsPlayerPiece(args.Piece.Get())) opus = args.Piece;
}

void TheRightfulHeirEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    if (InSoulPhase()) {
        // The return keeps auras, taunt and restock out of the soul phase; from turn 2 on nothing
        // happens here.
        if (args.TurnCount == 1) SummonSoulPiece(0);
        return;
    }
    if (currentPhase == 1) Taunt(Name, Lines("Taunt"), false, GameLevel::PRIDE);
    // Phase 1 passes the drift as built by default; phase 2 alone fills it in.
    PrideAuraField::Drift drift;
    if (currentPhase == 2) {
        drift.moving = true;
        drift.threeBounces = true;
        drift.speed = PrideAuraField::DriftSpeed;
    }
    field.Place(Auras, opus.Get(), drift);
    Restock();
}

void TheRightfulHeirEnemy::OnTurnEnded(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    field.Remove();
    if (InSoulPhase()) EndRoundWhenNoPieceLeft();
}

engine::Routine TheRightfulHeirEnemy::IncreasePhase() {
    // The soul phase is played without a wall.
    const bool leavingFirst = currentPhase == 1;
    // currentPhase still holds the phase being left, since the base call below advances it.
    // Leaving 1 swaps the wall for a new one; leaving 2 only removes it.
    DestroyWall();
    if (leavingFirst) PlaceRandomWall();
    co_await Enemy::IncreasePhase();
    if (currentPhase == 2) {
        co_await SpeakRandom(Name, Lines("PhaseTwo"), true, GameLevel::PRIDE);
    } else if (InSoulPhase()) {
        co_await Speak(Name, Lines("PhaseThree"), true, GameLevel::PRIDE);
        SetPactsAside();
        co_await ShowDevilsCurse();
    }
}

engine::Routine TheRightfulHeirEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    SetVictoryStat(VictoryStat, won);
    co_await Speak(Name, Lines(won ? "Beaten" : "Lost"), true, GameLevel::PRIDE);
}
