/*
 * Builds the rack on the first player turn of a round and, at the end of each player turn, checks
 * whether the imp still has pieces, ending the round early when it has none.
 */
#include "game/enemies/TutorialImpGreedEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/enemies/TutorialImpLesson.h"

SOULSHOT_REGISTER(Enemy, TutorialImpGreedEnemy);

void TutorialImpGreedEnemy::Init() {
    RegisterEnemy(true);
    Listen(EventManager::TurnStarted, this, &TutorialImpGreedEnemy::OnTurnStarted);
    Listen(EventManager::TurnEnded, this, &TutorialImpGreedEnemy::OnTurnEnded);
}

engine::Routine TutorialImpGreedEnemy::Appear() {
    co_await Enemy::Appear();
    co_await TutorialImpLesson::Meet(Sin, TutorialImpLesson::Shown::ONE_AT_RANDOM);
    SetPactsAside();
    TutorialImpLesson::PlayMusic();
}

engine::Routine TutorialImpGreedEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    co_await TutorialImpLesson::Farewell(Sin, won, TutorialImpLesson::Shown::ONE_AT_RANDOM);
}

void TutorialImpGreedEnemy::Destroy() {
    GivePactsBack();
    RemoveListeners();
    Enemy::Destroy();
}

void TutorialImpGreedEnemy::OnTurnStarted(TurnArgs& args) {
    if (!TutorialImpLesson::IsFirstPlayerTurn(args)) return;
    // RackScale multiplies the spot only, so the gaps grow while the pieces keep their size: x
    // 0.1441, z 0.2679 becomes about 0.223, 0.415.
    for (const glm::vec3& spot : Rack) TutorialImpLesson::SummonPiece(RackScale * spot);
}

// A rack emptied during the other side's turn is noticed only when the player's next turn ends.
void TutorialImpGreedEnemy::OnTurnEnded(TurnArgs& args) {
    if (TutorialImpLesson::IsPlayerTurn(args) && TutorialImpLesson::NoPieceLeft(*this)) TutorialImpLesson::EndRound();
}
