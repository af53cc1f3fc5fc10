/*
 * Scores where a piece comes to rest by following one aura through events. The first player turn
 * of a round creates the aura, entering and leaving it switch inAura, and the end of a turn reads
 * the flag. A piece that crosses the aura sets the flag and clears it again before the turn ends,
 * so only one that stays earns the Souls.
 */
#include "game/enemies/TutorialImpWrathEnemy.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Transform.h"
#include "game/core/EventManager.h"
#include "game/core/GameResources.h"
#include "game/core/PointManager.h"
#include "game/enemies/TutorialImpLesson.h"

SOULSHOT_REGISTER(Enemy, TutorialImpWrathEnemy);

void TutorialImpWrathEnemy::Init() {
    RegisterEnemy(true);
    Listen(EventManager::TurnStarted, this, &TutorialImpWrathEnemy::OnTurnStarted);
    Listen(EventManager::TurnEnded, this, &TutorialImpWrathEnemy::OnTurnEnded);
    Listen(EventManager::AuraEntered, this, &TutorialImpWrathEnemy::OnAuraEntered);
    Listen(EventManager::AuraExited, this, &TutorialImpWrathEnemy::OnAuraExited);
}

engine::Routine TutorialImpWrathEnemy::Appear() {
    co_await Enemy::Appear();
    co_await TutorialImpLesson::Meet(Sin, TutorialImpLesson::Shown::ONE_AT_RANDOM);
    SetPactsAside();
    TutorialImpLesson::PlayMusic();
}

engine::Routine TutorialImpWrathEnemy::Disappear(bool won) {
    co_await Enemy::Disappear(won);
    co_await TutorialImpLesson::Farewell(Sin, won, TutorialImpLesson::Shown::ONE_AT_RANDOM);
}

void TutorialImpWrathEnemy::Destroy() {
    GivePactsBack();
    RemoveListeners();
    Enemy::Destroy();
}

void TutorialImpWrathEnemy::OnTurnStarted(TurnArgs& args) {
    if (!TutorialImpLesson::IsFirstPlayerTurn(args)) return;
    GameResources* resources = GameResources::Instance.Get();
    const glm::vec3 at =
        resources ? resources->GetRandomAuraPosition(TutorialImpLesson::ScoreAuraRadius) : glm::vec3(0.0f);
    scoreAura = TutorialImpLesson::MakeScoreAura(at);
}

void TutorialImpWrathEnemy::OnAuraEntered(AuraArgs& args) {
    // Other auras raise the same event, so the one entered is compared with the imp's own. The
    // handle is tested first so that two empty ones do not match.
    if (scoreAura && args.Aura.Get() == scoreAura.Get()) inAura = true;
}

void TutorialImpWrathEnemy::OnAuraExited(AuraArgs& args) {
    if (scoreAura && args.Aura.Get() == scoreAura.Get()) inAura = false;
}

void TutorialImpWrathEnemy::OnTurnEnded(TurnArgs& args) {
    if (!inAura) return;
    if (PointManager* points = PointManager::Instance.Get())
        points->AddSouls(HouseSouls, scoreAura ? std::optional<glm::vec3>(scoreAura->transform().Position())
                                               : std::nullopt);
    TutorialImpLesson::EndRound();
}
