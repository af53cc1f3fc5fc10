/*
 * Plays the meeting first and only then raises the border and bumper, so the board stays bare
 * while the imp talks. The piece comes with the first player turn of a round, and a player turn
 * that ends without it closes the round. Border and bumper last through the farewell until
 * Destroy.
 */
#include "game/enemies/TutorialImpSlothEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Transform.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/enemies/TutorialImpLesson.h"

SOULSHOT_REGISTER(Enemy, TutorialImpSlothEnemy);

void TutorialImpSlothEnemy::Init() {
    RegisterEnemy(true);
    borderWall = AuthoredValue("borderWall");
    bumperPrefab = AuthoredValue("bumperPrefab");
    Listen(EventManager::TurnStarted, this, &TutorialImpSlothEnemy::OnTurnStarted);
    Listen(EventManager::TurnEnded, this, &TutorialImpSlothEnemy::OnTurnEnded);
}

engine::Routine TutorialImpSlothEnemy::Appear() {
    co_await Enemy::Appear();
    // Return lines are shown in order here, so a player who has met this imp clicks through the
    // whole return script.
    co_await TutorialImpLesson::Meet(Sin, TutorialImpLesson::Shown::IN_ORDER);
    wall = TutorialImpLesson::MakeOnBoard(borderWall);
    bumper = TutorialImpLesson::MakeOnBoard(bumperPrefab);
    // Replaces the template's placement with a point on the +z axis, scaled to the board: a
    // ThirdCircleRadius of 0.8 would put the bumper at z 0.6.
    if (bumper && GameBoard::Instance)
        bumper->transform().SetPosition(glm::vec3(0.0f, 0.0f, BumperReach * GameBoard::Instance->ThirdCircleRadius));
    SetPactsAside();
    TutorialImpLesson::PlayMusic();
}

engine::Routine TutorialImpSlothEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    co_await TutorialImpLesson::Farewell(Sin, won, TutorialImpLesson::Shown::ONE_AT_RANDOM);
}

void TutorialImpSlothEnemy::Destroy() {
    GivePactsBack();
    RemoveListeners();
    // The border is held in the wall handle, which DestroyWall clears away; the bumper has a
    // handle of its own and needs its own call.
    DestroyWall();
    TutorialImpLesson::DestroyObject(bumper);
    Enemy::Destroy();
}

void TutorialImpSlothEnemy::OnTurnStarted(TurnArgs& args) {
    if (TutorialImpLesson::IsFirstPlayerTurn(args)) TutorialImpLesson::SummonPiece(glm::vec3(0.0f));
}

void TutorialImpSlothEnemy::OnTurnEnded(TurnArgs& args) {
    if (TutorialImpLesson::IsPlayerTurn(args) && TutorialImpLesson::NoPieceLeft(*this)) TutorialImpLesson::EndRound();
}
