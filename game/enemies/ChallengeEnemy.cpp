/*
 * Init draws one behaviour from the shared pool, and the later steps lean on that draw: Appear
 * asks it whether a random wall is needed, and the description is read from it. Init also fixes
 * whether the tutorial runs, which Appear then plays and marks as done, so Init has to come before
 * both.
 */
#include "game/enemies/ChallengeEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/enemies/TutorialGuide.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/PointsScreen.h"
#include "game/presentation/TutorialScreen.h"

SOULSHOT_REGISTER(Enemy, ChallengeEnemy);

void ChallengeEnemy::Init() {
    RegisterEnemy(false);
    Listen(EventManager::TurnStarted, this, &ChallengeEnemy::OnTurnStarted);
    GameResources* resources = GameResources::Instance.Get();
    if (!resources || resources->ChallengeBehaviors.empty()) {
        // The pool is filled when the scene starts; without it the enemy plays as a plain one.
        engine::Log::Error("The challenge behaviour pool is empty; the challenge enemy has no behaviour.");
    } else {
        const auto& pool = resources->ChallengeBehaviors;
        // A pool entry is a factory, not a behaviour, so this enemy owns a new object that shares
        // no state with an earlier encounter's.
        std::unique_ptr<EnemyBehavior> behavior = pool[engine::Random::Instance().Range(0, int(pool.size()))]();
        if (behavior) enemyBehaviors.push_back(std::move(behavior));
        else engine::Log::Error("A challenge behaviour factory made nothing; the challenge enemy has no behaviour.");
    }
    tutorial = !engine::Settings::HasKey(TutorialKey);
}

void ChallengeEnemy::OnTurnStarted(TurnArgs& args) {
    if (IsPlayerTurn(args)) Restock();
}

std::string ChallengeEnemy::GetEnemyDescription(int) const {
    return enemyBehaviors.empty() ? FallbackDescription : enemyBehaviors.front()->BehaviorDescription;
}

engine::Routine ChallengeEnemy::Appear() {
    // Without a behaviour this stays false, so an enemy whose draw failed still gets a random
    // wall.
    bool ownWalls = false;
    for (const auto& behavior : enemyBehaviors) ownWalls = ownWalls || behavior->PlacesWalls;
    if (!ownWalls) PlaceRandomWall();
    co_await Enemy::Appear();
    if (!tutorial) co_return;
    if (PointsScreen* hud = GameUI::Instance ? GameUI::Instance->PointsScreen.Get() : nullptr) hud->EnableScreen();
    ShowCounterPointers(true);
    co_await Speak(TutorialGuide::Speaker, TutorialGuide::Lines(TutorialScript), false, TutorialGuide::Voice);
    // The key is stored only once the whole conversation has been awaited; a tutorial broken off
    // earlier leaves it missing, and the next challenge enemy starts it again.
    engine::Settings::SetInt(TutorialKey, 1);
    ShowCounterPointers(false);
}

engine::Routine ChallengeEnemy::Disappear(bool won) { co_await Enemy::Disappear(won); }

void ChallengeEnemy::Destroy() {
    DestroyWall();
    RemoveListeners();
    Enemy::Destroy();
}

void ChallengeEnemy::ShowCounterPointers(bool shown) {
    TutorialScreen* pointers = GameUI::Instance ? GameUI::Instance->TutorialScreen.Get() : nullptr;
    // The pointers are optional: without the screen the tutorial is spoken all the same.
    if (!pointers) return;
    for (const auto* pointer : {&pointers->Souls, &pointers->Albedo, &pointers->Rubedo, &pointers->ChallengeIcon})
        TutorialScreen::Show(*pointer, shown);
}
