#pragma once
#include <string>

#include "game/enemies/Enemy.h"
#include "game/enemies/TutorialGuide.h"

// The Envy imp's tennis: a net across the centre, and one shot: the round ends with the player's first turn. The
// lesson pays nothing of its own; what the net holds is what can be scored.
class TutorialImpEnvyEnemy : public Enemy {
public:
    static constexpr const char* Sin = "Envy";

    std::string netPrefab;  // template of the net (authored)

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    std::string GetEnemyName() const override { return TutorialGuide::Speaker; }
    std::string GetEnemyDescription(int) const override { return "Play some tennis!"; }

private:
    void OnTurnEnded(TurnArgs& args);
};
