#pragma once
#include "game/enemies/Enemy.h"

// The Vuzi ze Vadiz, the sloth layer's Lord: two phases, and a viscous aura left on the board at every player turn
// (drifting in the second phase). It speaks lazily, in lower case.
class SlothEnemy : public Enemy {
public:
    static constexpr const char* MetKey = "MetSloth";
    static constexpr const char* VictoryStat = "SLOTH_STATUS";
    static constexpr const char* Narrator = "Inner Thoughts";
    static constexpr int LaterReturnsAfterLevel = 1;  // campaigns numbered above this take the later return lines
    static constexpr const char* DialogueFolder = "Dialogue/Sloth/";

    int aurasCreated = 0;  // over the whole encounter: its taunts come on the first and the third aura

    SlothEnemy() { enemyName = "Vuzi ze Vadiz"; }

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    engine::Routine IncreasePhase() override;
    std::string GetEnemyName() const override { return "Vuzi ze Vadiz"; }
    std::string GetEnemyDescription(int phase) const override;

private:
    void OnTurnStarted(TurnArgs& args);
    std::vector<EnemyMessage> Lines(const char* script) const;
};
