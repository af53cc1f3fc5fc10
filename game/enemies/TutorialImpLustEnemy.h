#pragma once
#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/TutorialGuide.h"

// The Lust imp's spin the bottle: a bottle at the centre. The first piece to strike it spins it away (in the
// round's first turn) and lets later pieces pass through; that turn's end pays 10 Souls and ends the round.
class TutorialImpLustEnemy : public Enemy {
public:
    static constexpr const char* Sin = "Lust";
    static constexpr const char* RemarkScript = "Dialogue/TutorialImps/LustRemark";
    static constexpr const char* SpinTrigger = "Away";
    static constexpr float SpinSouls = 10.0f;
    static constexpr float OpusStrengthFactor = 3.0f;  // on the fired record's strength; the shot does not read it

    std::string bottlePrefab;  // template of the bottle (authored)
    engine::Handle<engine::GameObject> bottle;
    engine::Handle<engine::Animator> bottleAnim;
    bool hit = false;  // never reset: the bottle counts once an encounter
    engine::Handle<engine::Collider> bottleCollider;

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    std::string GetEnemyName() const override { return TutorialGuide::Speaker; }
    std::string GetEnemyDescription(int) const override { return "Spin the bottle."; }

private:
    void OnTurnStarted(TurnArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void OnWallHit(WallHitArgs& args);
    void OnPieceFired(PieceFiredArgs& args);
};
