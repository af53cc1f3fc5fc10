/*
 * Restocks at the start of each player turn, puts up a random wall on appearing and, while the
 * tutorial flag is set, adds the guide's dialogue to the encounter. Init reads the flag from the
 * settings, and Disappear writes the key that switches it off for later encounters. The
 * second-turn hint holds an input lock, which EndFirstShotHint returns at the dialogue's end, in
 * Destroy or in OnDestroy, whichever comes first.
 */
#include "game/enemies/BaseEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "engine/services/Settings.h"
#include "game/core/EventManager.h"
#include "game/enemies/TutorialGuide.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/TutorialScreen.h"

SOULSHOT_REGISTER(Enemy, BaseEnemy);

namespace {

TutorialScreen* Pointers() { return GameUI::Instance ? GameUI::Instance->TutorialScreen.Get() : nullptr; }

}  // namespace

void BaseEnemy::Init() {
    RegisterEnemy(false);
    Listen(EventManager::TurnStarted, this, &BaseEnemy::OnTurnStarted);
    tutorial = !engine::Settings::HasKey(TutorialKey);
}

void BaseEnemy::OnTurnStarted(TurnArgs& args) {
    if (!IsPlayerTurn(args)) return;
    Restock();
    if (args.TurnCount == 2 && tutorial) StartRoutine(FirstShotDialogue());
}

engine::Routine BaseEnemy::Appear() {
    PlaceRandomWall();
    co_await Enemy::Appear();
    if (tutorial)
        co_await Speak(TutorialGuide::Speaker, TutorialGuide::Lines(IntroScript, true), true, TutorialGuide::Voice);
}

engine::Routine BaseEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    if (!tutorial) co_return;
    // A first encounter lost ends the tutorial too.
    co_await Speak(TutorialGuide::Speaker, TutorialGuide::Lines(OutroScript), true, TutorialGuide::Voice);
    // Stored after the outro has been spoken, so an encounter broken off earlier leaves the
    // tutorial to play again.
    engine::Settings::SetInt(TutorialKey, 1);
}

void BaseEnemy::Destroy() {
    DestroyWall();
    RemoveListeners();
    EndFirstShotHint();
    Enemy::Destroy();
}

void BaseEnemy::OnDestroy() {
    // The hint dies with the enemy; what it holds must not outlive it.
    EndFirstShotHint();
    Enemy::OnDestroy();
}

engine::Routine BaseEnemy::FirstShotDialogue() {
    if (GameUI* ui = GameUI::Instance.Get(); ui && !holdingLock) {
        ui->LockInstances += 1;
        holdingLock = true;
    }
    if (TutorialScreen* pointers = Pointers()) TutorialScreen::Show(pointers->Score, true);
    co_await Speak(TutorialGuide::Speaker, TutorialGuide::Lines(FirstShotScript), false, TutorialGuide::Voice);
    EndFirstShotHint();
}

void BaseEnemy::EndFirstShotHint() {
    if (TutorialScreen* pointers = Pointers()) TutorialScreen::Show(pointers->Score, false);
    // Several paths end the hint; the flag makes sure that the lock is given back once, and that a
    // call without a held lock lowers nothing.
    if (!holdingLock) return;
    holdingLock = false;
    if (GameUI* ui = GameUI::Instance.Get()) ui->LockInstances -= 1;
}
