/*
 * Pulls the enemy's pieces towards an aura at intervals while a shot is in motion. Appear places
 * the aura, OnPieceFired arms the behaviour and restarts the timer, and Tick adds up the time and
 * makes the call. A missing aura does not stop the timer, only the pull.
 */
#include "game/enemies/SirensSongBehavior.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/board/Aura.h"
#include "game/board/AuraKind.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/GameResources.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/core/Player.h"
#include "game/enemies/Enemy.h"

SOULSHOT_REGISTER(EnemyBehavior, SirensSongBehavior);

SirensSongBehavior::SirensSongBehavior() {
    BehaviorName = "Siren's Song";
    BehaviorDescription = "A mysterious aura is placed upon the board that calls in all pieces every 2 seconds.";
    listeners.Add(EventManager::PieceFired, this, &SirensSongBehavior::OnPieceFired);
}

engine::Routine SirensSongBehavior::Appear() {
    co_await EnemyBehavior::Appear();
    GameBoardGenerator* generator = GameBoard::Instance ? GameBoard::Instance->Generator.Get() : nullptr;
    if (!generator) {
        engine::Log::Error("No match board generator in the scene; Siren's Song places no aura.");
        co_return;
    }
    sirenAura = generator->CreateAura(nullptr, AuraRadius, AuraKind::SIREN);
    if (Aura* aura = sirenAura.Get(); aura && GameResources::Instance)
        aura->transform().SetPosition(GameResources::Instance->GetRandomAuraPosition(AuraRadius));
}

void SirensSongBehavior::OnPieceFired(PieceFiredArgs& args) {
    Piece* piece = args.Piece.Get();
    // Only the player's own shots arm the song; an enemy shot leaves the timer as it is.
    if (!piece || !piece->Parameters || !Player::Instance ||
        piece->Parameters->Owner.Get() != static_cast<Owner*>(Player::Instance.Get()))
        return;
    firedPiece = piece;
    timer = 0.0f;
}

void SirensSongBehavior::Tick() {
    GameBoard* board = GameBoard::Instance.Get();
    // Outside a moving shot the timer pauses and keeps its value, so an interval can be finished
    // in a later shot unless the player's next one resets it. Nothing is counted either once the
    // fired piece is gone.
    if (!firedPiece || !board || board->BoardState != BoardState::PIECES_MOVING) return;
    if (!Game::Instance || !Game::Instance->TurnActive) return;
    timer += engine::Time::FixedDeltaTime();
    if (timer < CallInterval) return;
    // Reset to zero, not reduced by the interval, so any overshoot is dropped.
    timer = 0.0f;
    Aura* aura = sirenAura.Get();
    if (!aura) return;
    // The velocity is replaced, not added to, so a piece loses the course it had. One 2 units away
    // gets 2.5 units/s towards the aura, and one exactly at its centre is stopped.
    const glm::vec3 song = aura->transform().Position();
    for (Piece* piece : board->GetPieces(Enemy::Instance.Get()))
        if (engine::Rigidbody* body = piece->RB.Get()) body->SetVelocity(CallStrength * (song - piece->transform().Position()));
}
