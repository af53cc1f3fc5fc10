#pragma once
#include "game/enemies/Enemy.h"
#include "game/enemies/GluttonyFeast.h"

// The Lord of Gluttony: at the end of every player turn he eats every piece of his still on the board, so they pay
// nothing; a turn that leaves him nothing to eat levies the food tax, and from then on his restocks carry one
// ordained piece instead of two. In his second phase he also takes bites: while pieces move, a glutton aura drops on
// the board every second and eats what enters it.
class GluttonyEnemy : public Enemy {
public:
    static constexpr const char* MetKey = "MetGluttony";
    static constexpr const char* VictoryStat = "GLUTTONY_STATUS";
    static constexpr int LaterCampaignAbove = 3;  // LevelNumber above which the return lines are memories
    static constexpr int BitePhase = 2;
    static constexpr int TaxedOrdainCount = 1;    // ordained pieces of a restock under the food tax
    static constexpr const char* DialogueFolder = "Dialogue/LordOfGluttony/";

    std::string gluttonyIdle;  // the portrait of every line
    bool oneLessOrdained = false;  // the food tax, once levied, for the rest of the encounter
    GluttonyFeast feast;

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    engine::Routine IncreasePhase() override;
    std::string GetEnemyName() const override { return "Lord of Gluttony"; }
    std::string GetEnemyDescription(int phase) const override;

    void Update() override;

private:
    void OnTurnStarted(TurnArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void OnRoundEnded(RoundEndedArgs& args);
    std::vector<EnemyMessage> Lines(const std::string& script) const;
};
