/*
 * Turns the events of a match into the boss's moves. A fired player piece is remembered as the
 * Opus, the next player turn start passes it to the aura field to keep the spots clear of it, and
 * that turn's end removes the auras. Each loss of Souls raises two counters, one for the phase and
 * one for the turn, and TauntFor chooses the taunt from them.
 */
#include "game/enemies/PrideEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PieceSide.h"
#include "game/enemies/EnemyLines.h"
#include "game/progression/CampaignLevel.h"

SOULSHOT_REGISTER(Enemy, PrideEnemy);

// The order of the tests decides where they overlap. In phase 1, n = 1 gives A whatever t is; n =
// 6 gives B at t = 2 but C at t = 5; n = 3 at t = 3 gives none. Any other phase has no B and uses
// the shortened C.
PrideEnemy::TauntSet PrideEnemy::TauntFor(int phase, int n, int t) {
    if (phase == 1) {
        if (n == 1) return TauntSet::A;
        if (n == 6 && t <= 4) return TauntSet::B;
        if (t >= 5) return TauntSet::C;
        return TauntSet::NONE;
    }
    if (n == 1) return TauntSet::D;
    if (t >= 5) return TauntSet::C_SHORT;
    return TauntSet::NONE;
}

std::string PrideEnemy::GetEnemyDescription(int phase) const {
    if (phase == 1)
        return "The Lord of Pride creates auras that halve your souls, albedo, and rubedo upon entering. These auras "
               "will disappear after 2 wall bounces.";
    return "The Lord of Pride creates moving auras that halve your souls, albedo, and rubedo upon entering. These "
           "auras will disappear after 2 wall bounces.";
}

std::vector<EnemyMessage> PrideEnemy::Lines(const std::string& script) const {
    return Script(Scripts + script, EnemyLines::Portrait(*this, Portrait));
}

void PrideEnemy::Init() {
    RegisterEnemy(true);
    Listen(EventManager::TurnStarted, this, &PrideEnemy::OnTurnStarted);
    Listen(EventManager::PieceFired, this, &PrideEnemy::OnPieceFired);
    Listen(EventManager::TurnEnded, this, &PrideEnemy::OnTurnEnded);
    Listen(EventManager::SoulsChanged, this, &PrideEnemy::OnSoulsChanged);
}

engine::Routine PrideEnemy::Appear() {
    PlaceRandomWall();
    co_await Enemy::Appear();
    co_await MeetOrReturn(MetKey, Name, Lines("Intro"), Lines("Return"), GameLevel::PRIDE);
    PlayEncounterMusic(FXMusic::PRIDE, false);
}

void PrideEnemy::OnPieceFired(PieceFiredArgs& args) {
    // Enemy shots are ignored, so the Opus stays the player's last fired piece through the enemy's
    // turn.
    if (IsPlayerPiece(args.Piece.Get())) opus = args.Piece;
}

void PrideEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    halvesThisTurn = 0;
    PrideAuraField::Drift drift;
    // Only the drift changes with the phase; threeBounces keeps its default of false. The speed is
    // set in both phases.
    drift.moving = currentPhase == 2;
    drift.speed = PrideAuraField::DriftSpeed;
    field.Place(currentPhase == 1 ? FirstPhaseAuras : LaterPhaseAuras, opus.Get(), drift);
    Restock();
}

void PrideEnemy::OnTurnEnded(TurnArgs& args) {
    if (IsPlayerTurn(args)) field.Remove();
}

void PrideEnemy::OnSoulsChanged(PointArgs& args) {
    // Gains and zero changes are ignored, and so is NaN, which fails the comparison. Any loss
    // counts, whatever caused it.
    if (!(args.AmountDelta < 0.0f)) return;
    // Both counters go up before the taunt is chosen, so the first loss is seen as n = 1.
    scoreHalves += 1;
    halvesThisTurn += 1;
    const char* script = nullptr;
    bool withoutLast = false;
    switch (TauntFor(currentPhase, scoreHalves, halvesThisTurn)) {
        case TauntSet::NONE: return;
        case TauntSet::A: script = "TauntA"; break;
        case TauntSet::B: script = "TauntB"; break;
        case TauntSet::C: script = "TauntC"; break;
        case TauntSet::C_SHORT: script = "TauntC"; withoutLast = true; break;
        case TauntSet::D: script = "TauntD"; break;
    }
    std::vector<EnemyMessage> lines = Lines(script);
    if (withoutLast) lines = EnemyLines::WithoutLast(std::move(lines));
    Taunt(Name, std::move(lines), false, GameLevel::PRIDE);
}

engine::Routine PrideEnemy::IncreasePhase() {
    // Starting again from zero makes the first loss of the new phase n = 1, which brings taunt D.
    // The turn's counter is left to run on.
    scoreHalves = 0;
    PlaceRandomWall();
    co_await Enemy::IncreasePhase();
    co_await SpeakRandom(Name, Lines("PhaseTwo"), true, GameLevel::PRIDE);
}

engine::Routine PrideEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    SetVictoryStat(VictoryStat, won);
    // After a win the campaign's speaker has the last word; after a loss the Lord speaks.
    if (won) co_await Speak(CampaignLevel::Speaker, Script(std::string(Scripts) + "Beaten", ""), true,
                            GameLevel::NONE);
    else co_await SpeakRandom(Name, Lines("Lost"), true, GameLevel::PRIDE);
    co_await ShrinkOut();
}
