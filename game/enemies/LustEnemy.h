#pragma once
#include "game/enemies/CensoredPacts.h"
#include "game/enemies/Enemy.h"

// The Lord of Lust: at the start of every player turn the player censors one pact of their choosing, picked in the
// urn; the censored pacts come back when the round ends, won or lost, or when the Lord goes.
class LustEnemy : public Enemy {
public:
    static constexpr const char* MetKey = "MetLust";
    static constexpr const char* VictoryStat = "LUST_STATUS";
    static constexpr const char* DialogueFolder = "Dialogue/LordOfLust/";
    static constexpr const char* SelectionMessage = "CHOOSE A PACT TO CENSOR";
    static constexpr int LaterCampaignAbove = 5;  // LevelNumber above which the return lines are sulky

    std::string lustIdle;  // the portrait of every line
    CensoredPacts censored;

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    std::string GetEnemyName() const override { return "Lord of Lust"; }
    std::string GetEnemyDescription(int) const override {
        return "The Lord of Lust requires you to censor a pact at the beginning of each turn.";
    }

    void OnDestroy() override;

    // Has the player pick a pact in the urn and censors it.
    engine::Routine RemovePact();

private:
    void OnTurnStarted(TurnArgs& args);
    void OnRoundEnded(RoundEndedArgs& args);
    std::vector<EnemyMessage> Lines(const std::string& script) const;
};
