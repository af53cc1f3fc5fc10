#pragma once
#include "game/board/Aura.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/TutorialGuide.h"

// The Wrath imp's curling: a void aura at a random spot. A turn, either side's, that ends with a piece resting
// inside it pays 100 Souls and ends the round; passing through pays nothing.
class TutorialImpWrathEnemy : public Enemy {
public:
    static constexpr const char* Sin = "Wrath";
    static constexpr float HouseSouls = 100.0f;

    engine::Handle<Aura> scoreAura;
    bool inAura = false;  // a piece is inside the aura; never reset between rounds

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    std::string GetEnemyName() const override { return TutorialGuide::Speaker; }
    std::string GetEnemyDescription(int) const override { return "End your turn inside the aura."; }

private:
    void OnTurnStarted(TurnArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void OnAuraEntered(AuraArgs& args);
    void OnAuraExited(AuraArgs& args);
};
