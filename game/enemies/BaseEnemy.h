#pragma once
#include "game/enemies/Enemy.h"

// The plainest encounter: a restock every player turn and a random wall. On a new profile it carries the first
// tutorial: the guide's intro before the first round, a hint at the second shot of every round, and an outro once
// the encounter is over, won or lost.
class BaseEnemy : public Enemy {
public:
    static constexpr const char* TutorialKey = "GameTutorialComplete-1";
    static constexpr const char* IntroScript = "Dialogue/TutorialIntro";
    static constexpr const char* FirstShotScript = "Dialogue/TutorialFirstShot";
    static constexpr const char* OutroScript = "Dialogue/TutorialOutro";

    bool tutorial = false;  // decided once, in Init: the tutorial key is missing

    void Init() override;
    engine::Routine Appear() override;
    engine::Routine Disappear(bool won) override;
    void Destroy() override;
    std::string GetEnemyName() const override { return "Base Enemy"; }
    std::string GetEnemyDescription(int) const override { return "An enemy with no special abilities."; }
    bool IsPlainEnemy() const override { return true; }

    // The hint at the second shot; the player's input stays locked while it is shown.
    engine::Routine FirstShotDialogue();

    void OnDestroy() override;

private:
    void OnTurnStarted(TurnArgs& args);
    // Gives back the input lock and hides the pointer of a hint cut short.
    void EndFirstShotHint();

    bool holdingLock = false;
};
