/*
 * Runs a one-shot lesson: after the greeting Appear puts up the net and sets the pacts aside, and
 * the end of a player turn ends the round. The net is kept in wall, so Destroy clears it through
 * DestroyWall.
 */
#include "game/enemies/TutorialImpEnvyEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Transform.h"
#include "game/core/EventManager.h"
#include "game/enemies/TutorialImpLesson.h"

SOULSHOT_REGISTER(Enemy, TutorialImpEnvyEnemy);

void TutorialImpEnvyEnemy::Init() {
    RegisterEnemy(true);
    netPrefab = AuthoredValue("netPrefab");
    Listen(EventManager::TurnEnded, this, &TutorialImpEnvyEnemy::OnTurnEnded);
}

engine::Routine TutorialImpEnvyEnemy::Appear() {
    co_await Enemy::Appear();
    co_await TutorialImpLesson::Meet(Sin, TutorialImpLesson::Shown::ONE_AT_RANDOM);
    wall = TutorialImpLesson::MakeOnBoard(netPrefab);
    // The net may be missing, in which case the lesson goes on without it.
    if (wall) wall->transform().SetPosition(glm::vec3(0.0f));
    SetPactsAside();
    TutorialImpLesson::PlayMusic();
}

engine::Routine TutorialImpEnvyEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    co_await TutorialImpLesson::Farewell(Sin, won, TutorialImpLesson::Shown::IN_ORDER);
}

void TutorialImpEnvyEnemy::Destroy() {
    GivePactsBack();
    RemoveListeners();
    DestroyWall();
    Enemy::Destroy();
}

void TutorialImpEnvyEnemy::OnTurnEnded(TurnArgs& args) {
    if (TutorialImpLesson::IsPlayerTurn(args)) TutorialImpLesson::EndRound();
}
