/*
 * Sets the badge image on enabling from whether the settings hold the new-ability key, which Clear
 * deletes.
 */
#include "game/progression/MasteryIcon.h"

#include "engine/services/Settings.h"
#include "game/modifiers/ChallengeManager.h"

void MasteryIcon::OnEnable() {
    if (img) img->SetEnabled(engine::Settings::HasKey(ChallengeManager::NewAbilityKey));
}

void MasteryIcon::Clear() {
    if (engine::Settings::HasKey(ChallengeManager::NewAbilityKey))
        engine::Settings::DeleteKey(ChallengeManager::NewAbilityKey);
}
