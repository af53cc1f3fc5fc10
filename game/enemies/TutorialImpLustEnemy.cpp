/*
 * Runs the bottle lesson across four events. The first player turn of a round places a fresh
 * bottle, a wall hit on it sets the hit flag, and the end of a player turn reads that flag to pay
 * the Souls and end the round. The strike and the payment are thus apart: the turn plays on after
 * the bottle is struck.
 */
#include "game/enemies/TutorialImpLustEnemy.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/Piece.h"
#include "game/core/PointManager.h"
#include "game/enemies/TutorialImpLesson.h"

SOULSHOT_REGISTER(Enemy, TutorialImpLustEnemy);

void TutorialImpLustEnemy::Init() {
    RegisterEnemy(true);
    bottlePrefab = AuthoredValue("bottlePrefab");
    Listen(EventManager::TurnStarted, this, &TutorialImpLustEnemy::OnTurnStarted);
    Listen(EventManager::TurnEnded, this, &TutorialImpLustEnemy::OnTurnEnded);
    Listen(EventManager::WallHit, this, &TutorialImpLustEnemy::OnWallHit);
    Listen(EventManager::PieceFired, this, &TutorialImpLustEnemy::OnPieceFired);
}

engine::Routine TutorialImpLustEnemy::Appear() {
    co_await Enemy::Appear();
    co_await TutorialImpLesson::Meet(Sin, TutorialImpLesson::Shown::ONE_AT_RANDOM);
    SetPactsAside();
    TutorialImpLesson::PlayMusic();
}

engine::Routine TutorialImpLustEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    co_await TutorialImpLesson::Farewell(Sin, won, TutorialImpLesson::Shown::ONE_AT_RANDOM);
}

void TutorialImpLustEnemy::Destroy() {
    GivePactsBack();
    RemoveListeners();
    TutorialImpLesson::DestroyObject(bottle);
    Enemy::Destroy();
}

void TutorialImpLustEnemy::OnTurnStarted(TurnArgs& args) {
    if (!TutorialImpLesson::IsFirstPlayerTurn(args)) return;
    // A later round's bottle takes the place of the last one rather than leaving it on the board unowned.
    TutorialImpLesson::DestroyObject(bottle);
    bottle = TutorialImpLesson::MakeOnBoard(bottlePrefab);
    if (!bottle) return;
    bottle->transform().SetPosition(glm::vec3(0.0f));
    // Half a turn about the vertical axis: what pointed along +z in the template now points along
    // -z.
    bottle->transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    // Either search may come back empty when the template lacks the part, which is why OnWallHit
    // tests both handles before using them.
    bottleAnim = bottle->GetComponentInChildren<engine::Animator>();
    bottleCollider = bottle->GetComponentInChildren<engine::Collider>();
}

// Wall hits are reported for other walls too, so the struck object is compared with the bottle.
// The flag is set first and checked on entry, so further hits bring no second remark.
void TutorialImpLustEnemy::OnWallHit(WallHitArgs& args) {
    if (hit || !bottle || args.Wall.Get() != bottle.Get()) return;
    hit = true;
    // With its collider off the bottle no longer stops anything, while the object itself stays for
    // the animation.
    if (bottleCollider) bottleCollider->SetEnabled(false);
    std::vector<EnemyMessage> remark = TutorialImpLesson::Lines(RemarkScript);
    TutorialImpLesson::Remark(std::move(remark));
    // The spin needs the round's first turn; a strike in a later turn still sets the flag and so
    // still counts at the turn's end.
    if (Game* game = Game::Instance.Get(); game && game->TurnNumber == 1 && bottleAnim) bottleAnim->SetTrigger(SpinTrigger);
}

// A strike made in the other side's turn stays in the flag and is paid when the player's next turn
// ends.
void TutorialImpLustEnemy::OnTurnEnded(TurnArgs& args) {
    if (!TutorialImpLesson::IsPlayerTurn(args) || !hit) return;
    if (PointManager* points = PointManager::Instance.Get()) points->AddSouls(SpinSouls);
    TutorialImpLesson::EndRound();
}

void TutorialImpLustEnemy::OnPieceFired(PieceFiredArgs& args) {
    Piece* piece = args.Piece.Get();
    if (piece && piece->Parameters && piece->Parameters->Opus) args.FiringStrength *= OpusStrengthFactor;
}
