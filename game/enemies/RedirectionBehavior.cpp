/*
 * Keeps a single redirection aura whose size follows the play. The constructor creates it small
 * and places it, each player turn start sets its desired radius back to full, and each entry takes
 * a step off. The handlers share mainAura and do nothing when it is empty, so they can be
 * registered even if no aura could be made.
 */
#include "game/enemies/RedirectionBehavior.h"

#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "game/board/Aura.h"
#include "game/board/AuraKind.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/Player.h"

SOULSHOT_REGISTER(EnemyBehavior, RedirectionBehavior);

RedirectionBehavior::RedirectionBehavior() {
    BehaviorName = "Redirection";
    BehaviorDescription = "Spawns an aura that redirects pieces.";
    GameBoardGenerator* generator = GameBoard::Instance ? GameBoard::Instance->Generator.Get() : nullptr;
    if (generator) {
        mainAura = generator->CreateAura(nullptr, StartRadius, AuraKind::REDIRECTION);
        MoveToRandomSpot();
    } else {
        engine::Log::Error("No match board generator in the scene; Redirection places no aura.");
    }
    listeners.Add(EventManager::AuraEntered, this, &RedirectionBehavior::OnAuraEntered);
    listeners.Add(EventManager::TurnStarted, this, &RedirectionBehavior::OnTurnStarted);
}

void RedirectionBehavior::MoveToRandomSpot() {
    Aura* aura = mainAura.Get();
    GameResources* resources = GameResources::Instance.Get();
    if (aura && resources) aura->transform().SetPosition(resources->GetRandomAuraPosition(aura->AuraRadius()));
}

void RedirectionBehavior::OnTurnStarted(TurnArgs& args) {
    if (!args.TurnOwner || !Player::Instance || args.TurnOwner.Get() != Player::Instance.Get()) return;
    Aura* aura = mainAura.Get();
    if (!aura) return;
    aura->DesiredRadius = TurnRadius;
    // The first turn keeps the spot drawn in the constructor; moving starts at a count of 2.
    if (args.TurnCount >= 2) MoveToRandomSpot();
}

void RedirectionBehavior::OnAuraEntered(AuraArgs& args) {
    Aura* aura = mainAura.Get();
    // The event also reports entries into other auras, which must not shrink this one.
    if (!aura || args.Aura.Get() != aura) return;
    // From 1.0, three entries leave 0.7. The floor at zero keeps rounding or a partial last step
    // from making the radius negative.
    if (aura->DesiredRadius > 0.0f) aura->DesiredRadius = std::max(0.0f, aura->DesiredRadius - EntryShrink);
}
