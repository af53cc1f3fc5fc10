/*
 * Runs the Envy boss, whose own pieces chase others whenever an Opus piece is fired. Init
 * subscribes to the match events: a player turn restocks the board, a shot tops up and launches
 * the hunters, a wall hit turns them again, and an elimination may fill the meter. The hunt object
 * keeps the hunters and the meter, while this class decides when they act, what is said and which
 * wall stands.
 */
#include "game/enemies/EnvyEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Settings.h"
#include "game/core/EffectPlayer.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/Player.h"

SOULSHOT_REGISTER(Enemy, EnvyEnemy);

std::string EnvyEnemy::GetEnemyDescription(int phase) const {
    // Goes by the phase passed in, not the current one, since templates that never entered a match
    // are asked too.
    if (phase == 1)
        return "The Lord of Envy uses their own piece to hunt down pieces on the map. If their meter fills up with "
               "souls, all pieces freeze.";
    return "The Lord of Envy uses 3 of their own pieces to hunt down pieces on the map. If their meter fills up with "
           "souls, all pieces freeze.";
}

std::vector<EnemyMessage> EnvyEnemy::Lines(const char* script) const {
    return Script(std::string(DialogueFolder) + script, Authored("envyIdle"));
}

void EnvyEnemy::Init() {
    RegisterEnemy(true);
    hunt.BuildMeter(*this);
    Listen(EventManager::TurnStarted, this, &EnvyEnemy::OnTurnStarted);
    Listen(EventManager::PieceFired, this, &EnvyEnemy::OnPieceFired);
    Listen(EventManager::PieceEliminated, this, &EnvyEnemy::OnPieceEliminated);
    Listen(EventManager::WallHit, this, &EnvyEnemy::OnWallHit);
}

void EnvyEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    Restock();
    // Taken only from player turns, so the Hunting taunt is tied to the player's turn count.
    turnNumber = args.TurnCount;
}

void EnvyEnemy::OnPieceFired(PieceFiredArgs& args) {
    Piece* opus = args.Piece.Get();
    if (!opus || !opus->Parameters || !opus->Parameters->Opus) return;
    hunt.BeginShot(opus);
    // MakePiece stands left of the ||, so one success does not skip making the rest of the batch.
    bool made = false;
    if (int(hunt.envyPieces.size()) < TargetCount()) {
        // A whole batch: with one or two of three left, three more come.
        for (int i = 0; i < TargetCount(); ++i)
            made = hunt.MakePiece(*this, Authored("envyPiecePrefab"), EnvyHunt::Side::FAR, false) != nullptr || made;
    }
    if (made && currentPhase == 1) Taunt(enemyName, Lines("Opening"), false, GameLevel::ENVY);
    if (turnNumber == HuntingTurn) Taunt(enemyName, Lines("Hunting"), false, GameLevel::ENVY);
    for (const engine::Handle<Piece>& handle : hunt.envyPieces)
        if (Piece* piece = handle.Get()) EnvyHunt::Launch(*piece, FireEnvyPiece(*piece));
}

glm::vec3 EnvyEnemy::FireEnvyPiece(Piece& envyPiece) const { return hunt.AimAtOwnPiece(*this, envyPiece, HuntSpeed); }

void EnvyEnemy::OnWallHit(WallHitArgs& args) {
    Piece* piece = args.Piece.Get();
    if (!hunt.IsEnvyPiece(piece)) return;
    const glm::vec3 aim = FireEnvyPiece(*piece);
    // A zero aim means no new course, and the velocity already in the event stands.
    if (aim != glm::vec3(0.0f)) args.NewVelocity = aim;
}

void EnvyEnemy::OnPieceEliminated(PieceEliminatedArgs& args) {
    // Goes on only when the hunt reports true for this elimination; otherwise the turn time stays
    // and no effect plays.
    if (!hunt.CountElimination(args)) return;
    if (Player* player = Player::Instance.Get()) player->ActiveTurnTime = EnvyHunt::FullMeterTurnTime;
    EffectPlayer::QueueSFX("EnvyMeter", 1.0f);
    EffectPlayer::SpawnVFX("EnvyMeter", MeterEffectPosition, 1.0f, false);
}

void EnvyEnemy::Update() { hunt.Brake(engine::Time::DeltaTime()); }

engine::Routine EnvyEnemy::Appear() {
    PlaceRandomWall();
    co_await Enemy::Appear();
    if (!engine::Settings::HasKey(MetKey)) {
        // Stored before the script: a first meeting left halfway is still a meeting.
        engine::Settings::SetInt(MetKey, 1);
        co_await Speak(enemyName, Lines("Intro"), true, GameLevel::ENVY);
    } else if (CampaignLevelNumber() > LaterReturnsAfterLevel) {
        co_await SpeakRandom(enemyName, Lines("ReturnLonely"), true, GameLevel::NONE);
    } else {
        co_await SpeakRandom(enemyName, Lines("Return"), true, GameLevel::ENVY);
    }
    // Starts once the greeting is over, in all three branches.
    PlayEncounterMusic(FXMusic::ENVY, false);
}

engine::Routine EnvyEnemy::IncreasePhase() {
    // PlaceRandomWall alone would keep the old wall if no resources were found.
    DestroyWall();
    PlaceRandomWall();
    // Awaited before the speech, so the new phase already counts while the lines are shown.
    co_await Enemy::IncreasePhase();
    hunt.ShowMeter(false);
    co_await SpeakRandom(enemyName, Lines("PhaseTwo"), true, GameLevel::ENVY);
}

engine::Routine EnvyEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    // Stored before the closing lines, so a win counts even if the speech is cut short.
    SetVictoryStat(VictoryStat, won);
    co_await SpeakRandom(enemyName, Lines(won ? "Won" : "Lost"), true, GameLevel::ENVY);
}

void EnvyEnemy::Destroy() {
    DestroyWall();
    RemoveListeners();
    // Comes last because it destroys the object. Its teardown repeats the two steps above, and
    // finds no wall by then.
    Enemy::Destroy();
}
