/*
 * Sets up the walls as the imp appears, summons one piece on the first player turn of a round and
 * ends the round once a player turn closes with that piece gone. The walls belong to the
 * encounter, not to a round, so they are built once in Appear and taken down at the start of
 * Disappear.
 */
#include "game/enemies/TutorialImpPrideEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Transform.h"
#include "game/core/EventManager.h"
#include "game/enemies/TutorialImpLesson.h"

SOULSHOT_REGISTER(Enemy, TutorialImpPrideEnemy);

void TutorialImpPrideEnemy::Init() {
    RegisterEnemy(true);
    crokinoleWall = AuthoredValue("crokinoleWall");
    circleWall = AuthoredValue("circleWall");
    Listen(EventManager::TurnStarted, this, &TutorialImpPrideEnemy::OnTurnStarted);
    Listen(EventManager::TurnEnded, this, &TutorialImpPrideEnemy::OnTurnEnded);
}

engine::Routine TutorialImpPrideEnemy::Appear() {
    wall = TutorialImpLesson::MakeOnBoard(crokinoleWall);
    circle = TutorialImpLesson::MakeOnBoard(circleWall);
    // Multiplies the template's own scale instead of replacing it, so uneven proportions survive:
    // 2, 1, 2 becomes 1, 0.5, 1.
    if (circle) circle->transform().SetLocalScale(circle->transform().LocalScale() * CircleScale);
    co_await Enemy::Appear();
    co_await TutorialImpLesson::Meet(Sin, TutorialImpLesson::Shown::ONE_AT_RANDOM);
    SetPactsAside();
    TutorialImpLesson::PlayMusic();
}

engine::Routine TutorialImpPrideEnemy::Disappear(bool won) {
    // Both walls go before the first wait, so the farewell is spoken over a board already cleared
    // of them.
    DestroyWall();
    TutorialImpLesson::DestroyObject(circle);
    co_await Enemy::Disappear(won);
    co_await TutorialImpLesson::Farewell(Sin, won, TutorialImpLesson::Shown::ONE_AT_RANDOM);
}

void TutorialImpPrideEnemy::Destroy() {
    GivePactsBack();
    RemoveListeners();
    Enemy::Destroy();
}

void TutorialImpPrideEnemy::OnTurnStarted(TurnArgs& args) {
    if (TutorialImpLesson::IsFirstPlayerTurn(args)) TutorialImpLesson::SummonPiece(PieceSpot);
}

void TutorialImpPrideEnemy::OnTurnEnded(TurnArgs& args) {
    if (TutorialImpLesson::IsPlayerTurn(args) && TutorialImpLesson::NoPieceLeft(*this)) TutorialImpLesson::EndRound();
}
