/*
 * Loads a dialogue script and gives its lines the guide's manner: a wait for the click, a very
 * long expiry and a portrait. Without GameResources the sprites stay as loaded.
 */
#include "game/enemies/TutorialGuide.h"

#include "game/core/GameResources.h"

std::vector<EnemyMessage> TutorialGuide::Lines(const std::string& dialoguePath, bool firstLineAtRest) {
    std::vector<EnemyMessage> lines = Conversation::Load(dialoguePath).Messages;
    const GameResources* resources = GameResources::Instance.Get();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i].ExpireTime = ClickAwaySeconds;
        lines[i].ClickToContinue = true;
        if (resources)
            lines[i].Sprite = (firstLineAtRest && i == 0) ? resources->TutorialImpDefault : resources->TutorialImpTalking;
    }
    return lines;
}
