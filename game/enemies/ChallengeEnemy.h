#pragma once
#include "game/enemies/Enemy.h"

// An encounter with one challenge behaviour drawn from the pool, and a random wall unless the behaviour brings its
// own walls. On a new profile it carries the challenge tutorial, which also explains the three counters.
class ChallengeEnemy : public Enemy {
public:
    static constexpr const char* TutorialKey = "GameTutorialComplete-2";
    static constexpr const char* TutorialScript = "Dialogue/TutorialChallenge";
    static constexpr const char* FallbackDescription = "An enemy with a bit of a trick up their sleeve.";

    bool tutorial = false;  // decided once, in Init: the tutorial key is missing

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    std::string GetEnemyName() const override { return "Challenge Enemy"; }
    // The behaviour's description once it has one.
    std::string GetEnemyDescription(int) const override;
    bool IsPlainEnemy() const override { return true; }

private:
    void OnTurnStarted(TurnArgs& args);
    void ShowCounterPointers(bool shown);
};
