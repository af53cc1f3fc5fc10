/*
 * Sends hunting pieces across the board after each shot and steers them again at walls. An Opus
 * shot fills hunt.envyPieces up to the phase's TargetCount, and FireEnvyPiece gives the velocity
 * for both the launch and the wall rebounds. FixedUpdate notes the hunters' velocities before each
 * physics step, and OnPieceHit uses them in the soul phase to push the Opus. Hunters and the soul
 * piece must ignore each other whichever comes first, so both OnPostSummoned and MakeEnvyPiece see
 * to it.
 */
#include "game/enemies/TheFulfilledEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Settings.h"
#include "game/board/DontCollideWithOpus.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"

SOULSHOT_REGISTER(Enemy, TheFulfilledEnemy);

namespace {

constexpr float kNoDistance = 0.00001f;  // units: closer than this there is no direction

}  // namespace

std::string TheFulfilledEnemy::GetEnemyDescription(int phase) const {
    if (phase == 1)
        return "The Fulfilled uses their own piece to hunt down pieces on the map. If their meter fills up with "
               "souls, all pieces freeze.";
    if (phase == 2)
        return "The Fulfilled uses 3 giant pieces to hunt down pieces on the map. If their meter fills up with souls, "
               "all pieces freeze.";
    return "The Fulfilled uses one of their own pieces to hunt down the Opus.";
}

std::vector<EnemyMessage> TheFulfilledEnemy::Lines(const char* script) const {
    return Script(std::string(DialogueFolder) + script, Authored("envyIdle"));
}

void TheFulfilledEnemy::Init() {
    RegisterEnemy(true);
    hunt.BuildMeter(*this);
    Listen(EventManager::TurnStarted, this, &TheFulfilledEnemy::OnTurnStarted);
    Listen(EventManager::PieceFired, this, &TheFulfilledEnemy::OnPieceFired);
    Listen(EventManager::PieceEliminated, this, &TheFulfilledEnemy::OnPieceEliminated);
    Listen(EventManager::WallHit, this, &TheFulfilledEnemy::OnWallHit);
    Listen(EventManager::PostSummoned, this, &TheFulfilledEnemy::OnPostSummoned);
    Listen(EventManager::TurnEnded, this, &TheFulfilledEnemy::OnTurnEnded);
    Listen(EventManager::PieceHit, this, &TheFulfilledEnemy::OnPieceHit);
}

// The soul piece comes on turn 1 and the soul phase never restocks. The first phase taunts at each
// player turn, not just at the first.
void TheFulfilledEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    if (InSoulPhase()) {
        if (args.TurnCount == 1) SummonSoulPiece(0);
        return;
    }
    if (currentPhase == 1) Taunt(enemyName, Lines("Friendly"), false, GameLevel::ENVY);
    Restock();
}

// Hunters do not keep a soul round alive. If a single piece of this enemy's is not a hunter, the
// counts stay as they are; if hunters alone are left, or nothing at all, both counts go to zero.
void TheFulfilledEnemy::OnTurnEnded(TurnArgs& args) {
    if (!IsPlayerTurn(args) || !InSoulPhase()) return;
    const GameBoard* board = GameBoard::Instance.Get();
    Game* game = Game::Instance.Get();
    if (!board || !game) return;
    for (Piece* piece : board->GetPieces(this))
        if (!hunt.IsEnvyPiece(piece)) return;
    game->PlayerPiecesLeft = 0;
    game->EnemyPiecesLeft = 0;
}

// Covers the hunters that were already on the board when the soul piece arrived; those made later
// are handled in MakeEnvyPiece.
void TheFulfilledEnemy::OnPostSummoned(PostSummonArgs& args) {
    if (!InSoulPhase() || args.Pieces.empty()) return;
    soulPiece = args.Pieces.front();
    Piece* soul = soulPiece.Get();
    if (!soul) return;
    for (const engine::Handle<Piece>& handle : hunt.envyPieces)
        if (Piece* piece = handle.Get()) EnvyHunt::IgnoreContacts(*piece, *soul);
}

// The phase decides the build: near side in the soul phase and far side otherwise, with the last
// argument true in phase 2 alone. Outside the soul phase the piece is returned as it was made.
Piece* TheFulfilledEnemy::MakeEnvyPiece() {
    const bool soul = InSoulPhase();
    Piece* piece = hunt.MakePiece(*this, Authored("envyPiecePrefab"), soul ? EnvyHunt::Side::NEAR : EnvyHunt::Side::FAR, currentPhase == 2);
    if (!piece || !soul) return piece;
    if (Piece* soulOne = soulPiece.Get()) EnvyHunt::IgnoreContacts(*piece, *soulOne);
    // The hunter must meet the Opus: the template's pass-through goes before it ever starts.
    if (auto* passThrough = piece->GetComponent<DontCollideWithOpus>()) GetScene()->Destroy(passThrough);
    return piece;
}

void TheFulfilledEnemy::OnPieceFired(PieceFiredArgs& args) {
    Piece* fired = args.Piece.Get();
    if (fired && fired->Parameters && fired->Parameters->Opus) {
        hunt.BeginShot(fired);
        // Fills up only what is missing: with two hunters listed in phase 1, two more are made.
        // The loop counts on MakePiece to add to hunt.envyPieces, and the break is what ends it
        // when no piece could be made.
        while (int(hunt.envyPieces.size()) < TargetCount())
            if (!MakeEnvyPiece()) break;
    }
    // Outside the Opus test on purpose of effect: a shot by another piece adds no hunters but
    // still launches those on the list.
    for (const engine::Handle<Piece>& handle : hunt.envyPieces)
        if (Piece* piece = handle.Get()) EnvyHunt::Launch(*piece, FireEnvyPiece(*piece));
}

// A zero vector means there is nothing to aim at, and OnWallHit relies on that. In the soul phase
// the offset to the first Opus found is scaled to HuntSpeed: an offset of (3, 0, 4) has length 5
// and gives (2.55, 0, 3.4).
glm::vec3 TheFulfilledEnemy::FireEnvyPiece(Piece& envyPiece) const {
    if (!InSoulPhase()) return hunt.AimAtOwnPiece(*this, envyPiece, currentPhase == 2 ? GiantSpeed : HuntSpeed);
    const GameBoard* board = GameBoard::Instance.Get();
    if (!board) return glm::vec3(0.0f);
    for (Piece* piece : board->GetPieces(Player::Instance.Get())) {
        if (!piece->Parameters || !piece->Parameters->Opus) continue;
        const glm::vec3 d = piece->transform().Position() - envyPiece.transform().Position();
        const float distance = glm::length(d);
        // Dividing by a distance of nearly zero would give a meaningless direction, so a hunter on
        // top of the Opus gets no velocity.
        return distance <= kNoDistance ? glm::vec3(0.0f) : d / distance * HuntSpeed;
    }
    return glm::vec3(0.0f);
}

void TheFulfilledEnemy::OnWallHit(WallHitArgs& args) {
    Piece* piece = args.Piece.Get();
    if (!hunt.IsEnvyPiece(piece)) return;
    const GameBoard* board = GameBoard::Instance.Get();
    // A soul piece and one hunter make fewer than three, so a lone hunter in the soul phase stops
    // dead at the wall instead of turning back towards the Opus.
    if (board && int(board->GetPieces(this).size()) < FewPiecesLeft) {
        args.NewVelocity = glm::vec3(0.0f);
        return;
    }
    const glm::vec3 aim = FireEnvyPiece(*piece);
    // With no target the event's own velocity stands, so the piece rebounds as it would have
    // without this handler.
    if (aim != glm::vec3(0.0f)) args.NewVelocity = aim;
}

// Acts when the hunter is the piece that hit and the Opus the one that was hit, not the other way
// round. The push replaces the Opus's velocity: a hunter arriving at 4.25 units per second sends
// it off at 2.125.
void TheFulfilledEnemy::OnPieceHit(PieceHitArgs& args) {
    if (!InSoulPhase()) return;
    Piece* hunter = args.Piece.Get();
    Piece* opus = args.PieceHit.Get();
    if (!hunt.IsEnvyPiece(hunter) || !opus || !opus->Parameters || !opus->Parameters->Opus) return;
    if (!opus->RB) return;
    for (const auto& [piece, velocity] : approach)
        if (piece.Get() == hunter) opus->RB->SetVelocity(velocity * OpusPush);
}

void TheFulfilledEnemy::OnPieceEliminated(PieceEliminatedArgs& args) {
    // The turn time changes just on the elimination for which CountElimination returns true.
    if (!hunt.CountElimination(args)) return;
    if (Player* player = Player::Instance.Get()) player->ActiveTurnTime = EnvyHunt::FullMeterTurnTime;
}

void TheFulfilledEnemy::Update() { hunt.Brake(engine::Time::DeltaTime()); }

void TheFulfilledEnemy::FixedUpdate() {
    Enemy::FixedUpdate();
    // Rebuilt at each step, so OnPieceHit finds neither a removed piece nor a speed from an
    // earlier step.
    approach.clear();
    for (const engine::Handle<Piece>& handle : hunt.envyPieces)
        if (Piece* piece = handle.Get(); piece && piece->RB) approach.emplace_back(handle, piece->RB->Velocity());
}

engine::Routine TheFulfilledEnemy::Appear() {
    PlayEncounterMusic(FXMusic::ENVY, false);
    PlaceRandomWall();
    co_await Enemy::Appear();
    if (!engine::Settings::HasKey(MetKey)) {
        // Stored before the script: a first meeting left halfway is still a meeting.
        engine::Settings::SetInt(MetKey, 1);
        co_await Speak(enemyName, Lines("Intro"), true, GameLevel::ENVY);
    } else {
        co_await Speak(enemyName, Lines("Return"), true, GameLevel::ENVY);
    }
}

// The old wall goes before a new one is placed. The first test sees the phase being left and the
// later ones the phase entered: going from 2 to 3 places the authored wall and then plays the soul
// lines, while going from 1 to 2 places a random wall and plays the PhaseTwo lines.
engine::Routine TheFulfilledEnemy::IncreasePhase() {
    DestroyWall();
    if (currentPhase == 2) {
        PlaceWall(Authored("devilWall"));
    } else {
        PlaceRandomWall();
    }
    co_await Enemy::IncreasePhase();
    if (InSoulPhase()) {
        SetPactsAside();
        co_await ShowDevilsCurse();
        co_await SpeakRandom(enemyName, Lines("SoulPhase"), true, GameLevel::ENVY);
    } else if (currentPhase == 2) {
        co_await SpeakRandom(enemyName, Lines("PhaseTwo"), true, GameLevel::ENVY);
    }
}

engine::Routine TheFulfilledEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    if (won) {
        // Written for a victory alone; a defeat leaves the stat untouched.
        SetVictoryStat(VictoryStat, won);
        co_await Speak(enemyName, Lines("Won"), true, GameLevel::ENVY);
    } else {
        co_await SpeakRandom(enemyName, Lines("Lost"), true, GameLevel::ENVY);
    }
}

void TheFulfilledEnemy::Destroy() {
    // The teardown gives the pacts back and takes the wall and the seven listeners.
    Enemy::Destroy();
}
