/*
 * Rewrites the label at each enable, so a change to Unlockable shows only after the next one.
 */
#include "game/presentation/GamemodeName.h"

#include "engine/ui/Label.h"
#include "game/core/GamemodeAsset.h"

void GamemodeName::OnEnable() {
    engine::Label* label = buttonText.Get();
    if (!label || !gamemode) return;
    label->SetText(gamemode->Unlockable ? "<s>" + gamemode->GamemodeName + "</s>" : gamemode->GamemodeName);
}
