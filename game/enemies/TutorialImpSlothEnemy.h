#pragma once
#include <string>

#include "game/enemies/Enemy.h"
#include "game/enemies/TutorialGuide.h"

// The Sloth imp's air hockey: a border round the board, a bumper before the far edge and one piece at the centre,
// to be knocked off the board. The round ends with the turn that leaves the imp no piece.
class TutorialImpSlothEnemy : public Enemy {
public:
    static constexpr const char* Sin = "Sloth";
    static constexpr float BumperReach = 0.75f;  // the bumper's distance from the centre, in board radii

    std::string borderWall;    // template of the border (authored)
    std::string bumperPrefab;  // template of the bumper (authored)
    engine::Handle<engine::GameObject> bumper;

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
