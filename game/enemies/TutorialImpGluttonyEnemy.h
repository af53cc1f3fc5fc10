#pragma once
#include <string>

#include "game/board/Aura.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/TutorialGuide.h"

// The Gluttony imp's soccer: a goal before the far edge with a void aura in its mouth. Every piece that enters the
// aura pays 100 Souls, stops dead in the goal and ends the round.
class TutorialImpGluttonyEnemy : public Enemy {
public:
    static constexpr const char* Sin = "Gluttony";
    static constexpr float GoalReach = 0.75f;  // the goal's distance from the centre, in board radii
    static constexpr float GoalSouls = 100.0f;

    std::string goal;  // template of the goal (authored)
    engine::Handle<Aura> scoreAura;

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    std::string GetEnemyName() const override { return TutorialGuide::Speaker; }
    std::string GetEnemyDescription(int) const override { return "Score the piece into the goal."; }

private:
    void OnTurnStarted(TurnArgs& args);
    void OnAuraEntered(AuraArgs& args);
};
