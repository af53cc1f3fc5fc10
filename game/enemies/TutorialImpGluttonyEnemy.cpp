/*
 * Runs a lesson in which a goal pays souls for a piece that enters it. Appear places the goal
 * after the greeting, the first player turn lays a score aura on it, and OnAuraEntered pays, ends
 * the round and stops the piece when that aura is entered. The goal is kept in wall, so Destroy
 * takes it down through DestroyWall.
 */
#include "game/enemies/TutorialImpGluttonyEnemy.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/board/GameBoard.h"
#include "game/core/EventManager.h"
#include "game/core/Piece.h"
#include "game/core/PointManager.h"
#include "game/enemies/TutorialImpLesson.h"

SOULSHOT_REGISTER(Enemy, TutorialImpGluttonyEnemy);

void TutorialImpGluttonyEnemy::Init() {
    RegisterEnemy(true);
    goal = AuthoredValue("goal");
    Listen(EventManager::TurnStarted, this, &TutorialImpGluttonyEnemy::OnTurnStarted);
    Listen(EventManager::AuraEntered, this, &TutorialImpGluttonyEnemy::OnAuraEntered);
}

engine::Routine TutorialImpGluttonyEnemy::Appear() {
    co_await Enemy::Appear();
    co_await TutorialImpLesson::Meet(Sin, TutorialImpLesson::Shown::ONE_AT_RANDOM);
    wall = TutorialImpLesson::MakeOnBoard(goal);
    if (wall && GameBoard::Instance) {
        wall->transform().SetPosition(glm::vec3(0.0f, 0.0f, GoalReach * GameBoard::Instance->ThirdCircleRadius));
        // The goal's mouth faces the player.
        wall->transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    SetPactsAside();
    TutorialImpLesson::PlayMusic();
}

engine::Routine TutorialImpGluttonyEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    co_await TutorialImpLesson::Farewell(Sin, won, TutorialImpLesson::Shown::ONE_AT_RANDOM);
}

void TutorialImpGluttonyEnemy::Destroy() {
    GivePactsBack();
    RemoveListeners();
    DestroyWall();
    Enemy::Destroy();
}

void TutorialImpGluttonyEnemy::OnTurnStarted(TurnArgs& args) {
    if (!TutorialImpLesson::IsFirstPlayerTurn(args)) return;
    // The goal's own position is read, so aura and goal lie together; with no goal the aura is
    // made at the origin.
    const glm::vec3 at = wall ? wall->transform().Position() : glm::vec3(0.0f);
    scoreAura = TutorialImpLesson::MakeScoreAura(at);
}

void TutorialImpGluttonyEnemy::OnAuraEntered(AuraArgs& args) {
    // Entries into other auras are ignored, and so is any entry before the first turn has made the
    // score aura.
    if (!scoreAura || args.Aura.Get() != scoreAura.Get()) return;
    Piece* piece = args.EventPiece.Get();
    // Every entry pays again: a piece knocked back in scores twice.
    if (PointManager* points = PointManager::Instance.Get())
        points->AddSouls(GoalSouls, piece ? std::optional<glm::vec3>(piece->transform().Position()) : std::nullopt);
    TutorialImpLesson::EndRound();
    // Its speed is taken away so that the piece does not run on through the goal.
    if (piece && piece->RB) piece->RB->SetVelocity(glm::vec3(0.0f));
}
