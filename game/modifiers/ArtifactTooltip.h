#pragma once
#include "game/presentation/GameInteractable.h"

struct ArtifactAsset;

// On an artifact's model: names the artifact while the pointer rests on it.
class ArtifactTooltip : public GameInteractable {
public:
    const ArtifactAsset* artifact = nullptr;

    void Entered() override;
    void Exited() override;
};
