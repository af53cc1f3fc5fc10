#pragma once
#include <string>
#include <vector>

#include "game/core/GameLevel.h"
#include "game/presentation/EnemyMessage.h"

// The tutorial guide, the imp who explains the game through the enemy dialogue box: the plain enemies' tutorials,
// and the shop's and roulette's. Its scripts' wording is authored under "Dialogue/"; how the guide speaks is fixed
// here: every line waits for the player's click, and the guide looks at the player while it talks.
class TutorialGuide {
public:
    static constexpr const char* Speaker = "Tutorial Imp";
    static constexpr GameLevel Voice = GameLevel::IMP;
    static constexpr float ClickAwaySeconds = 9999.0f;  // a line that stays until it is clicked, seconds

    // The lines of an authored script, each with the talking portrait; with firstLineAtRest the first line shows the
    // guide's resting portrait instead. A missing script is logged and gives no lines.
    static std::vector<EnemyMessage> Lines(const std::string& dialoguePath, bool firstLineAtRest = false);
};
