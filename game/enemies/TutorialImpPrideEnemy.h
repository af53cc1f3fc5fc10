#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "game/enemies/Enemy.h"
#include "game/enemies/TutorialGuide.h"

// The Pride imp's crokinole: the crokinole walls and a half-size circle wall, up before the imp speaks, and one
// piece behind them to be knocked off the board. The round ends with the turn that leaves the imp no piece.
class TutorialImpPrideEnemy : public Enemy {
public:
    static constexpr const char* Sin = "Pride";
    static constexpr glm::vec3 PieceSpot{0.285f, 0.0f, 0.388f};  // world units
    static constexpr float CircleScale = 0.5f;                    // of the circle wall's template size

    std::string crokinoleWall;  // template (authored)
    std::string circleWall;     // template (authored)
    engine::Handle<engine::GameObject> circle;

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    std::string GetEnemyName() const override { return TutorialGuide::Speaker; }
    std::string GetEnemyDescription(int) const override { return "Hit the piece off the board."; }

private:
    void OnTurnStarted(TurnArgs& args);
    void OnTurnEnded(TurnArgs& args);
};
