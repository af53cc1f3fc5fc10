#pragma once
#include <array>

#include <glm/vec3.hpp>

#include "game/enemies/Enemy.h"
#include "game/enemies/TutorialGuide.h"

// The Greed imp's pool: a rack of fifteen pieces at the first shot of each round, all to be knocked off the board.
// The round ends with the turn that clears the last of them.
class TutorialImpGreedEnemy : public Enemy {
public:
    static constexpr const char* Sin = "Greed";
    // Rows of 1 to 5 from the centre away from the player, in the order they are summoned (world units before
    // RackScale). The fourth row is uneven as the rack was first laid out.
    static constexpr std::array<glm::vec3, 15> Rack = {{{0.0f, 0.0f, 0.0f},
                                                        {0.0366f, 0.0f, 0.0567f},
                                                        {-0.0366f, 0.0f, 0.0567f},
                                                        {0.0f, 0.0f, 0.1209f},
                                                        {0.0699f, 0.0f, 0.1209f},
                                                        {-0.0699f, 0.0f, 0.1209f},
                                                        {-0.0359f, 0.0f, 0.1936f},
                                                        {0.1038f, 0.0f, 0.1936f},
                                                        {0.034f, 0.0f, 0.1936f},
                                                        {-0.1058f, 0.0f, 0.1936f},
                                                        {0.0f, 0.0f, 0.2679f},
                                                        {0.1441f, 0.0f, 0.2679f},
                                                        {-0.1441f, 0.0f, 0.2679f},
                                                        {0.0699f, 0.0f, 0.2679f},
                                                        {-0.0699f, 0.0f, 0.2679f}}};
    // The rack was laid out for pieces about two thirds the size of this board's; spread by this much it stands with
    // its pieces just apart instead of overlapping and bursting apart when they come.
    static constexpr float RackScale = 1.55f;

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    std::string GetEnemyName() const override { return TutorialGuide::Speaker; }
    std::string GetEnemyDescription(int) const override { return "Knock all the pieces off the board."; }

private:
    void OnTurnStarted(TurnArgs& args);
    void OnTurnEnded(TurnArgs& args);
};
