/*
 * Shows the artifact's name and description in the shared tooltip on entry and hides them on exit,
 * doing nothing without a tooltip.
 */
#include "game/modifiers/ArtifactTooltip.h"

#include "game/modifiers/ArtifactAsset.h"
#include "game/presentation/Tooltip.h"

void ArtifactTooltip::Entered() {
    if (!artifact || !Tooltip::Instance) return;
    Tooltip::Instance->ShowInfo(artifact->DisplayName, artifact->ArtifactDescription, gameObject(), false);
}

void ArtifactTooltip::Exited() {
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(gameObject(), false);
}
