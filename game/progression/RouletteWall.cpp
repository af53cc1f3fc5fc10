/*
 * Decides what happens to a roulette ball that touches the gate. OnTriggerEnter first asks
 * TakesABall; a refused ball is destroyed with no try spent, otherwise a try goes and then the
 * gold decides between launch and destruction.
 */
#include "game/progression/RouletteWall.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/EffectPlayer.h"
#include "game/core/GameResources.h"
#include "game/core/PointManager.h"
#include "game/progression/Roulette.h"
#include "game/progression/RoulettePiece.h"

void RouletteWall::ResetTries() {
    if (GameResources* resources = GameResources::Instance.Get()) TriesLeft = resources->RouletteSpinsPerRound;
}

bool RouletteWall::TakesABall() const {
    const bool unlimited = Roulette::Instance && Roulette::Instance->UnlimitedSpins;
    return (TriesLeft > 0 || unlimited) && RuravOpen;
}

void RouletteWall::OnTriggerEnter(engine::Collider& other) {
    RoulettePiece* ball = other.gameObject()->GetComponentInParent<RoulettePiece>();
    if (!ball || other.IsTrigger()) return;
    if (!TakesABall()) {
        Refuse();
        EffectPlayer::QueueSFX("UIIncorrect", 1.0f);
        ball->Destroy();
        return;
    }
    // The try is spent before the gold is looked at: a spin the player cannot pay for still costs one.
    --TriesLeft;
    // With 2 tries and 3 gold the ball is launched, leaving 1 try and 0 gold; with 2 gold it is
    // destroyed, leaving 1 try and the gold untouched.
    PointManager* points = PointManager::Instance.Get();
    if (points && points->CoinCount >= SpinCost) {
        points->AddCoins(-SpinCost);
        if (Roulette* roulette = Roulette::Instance.Get()) roulette->ShowLeave(false);
        gameObject()->SetActive(false);
        const glm::vec3 forward = firingDir ? firingDir->transform().Forward() : transform().Forward();
        if (engine::Rigidbody* body = ball->RB.Get()) body->SetVelocity(forward * LaunchSpeed);
    } else {
        EffectPlayer::QueueSFX("UIIncorrect", 1.0f);
        ball->Destroy();
    }
    // Both outcomes have spent a try, so both are saved; the refusal above returned before
    // changing any count.
    GameResources::SaveCurrentGameState();
}

void RouletteWall::Refuse() { Roulette::RuravSays(RefusalDialogue, true, 9999.0f, GameLevel::RURAV); }
