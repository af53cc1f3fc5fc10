#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/modifiers/ArtifactType.h"
#include "game/presentation/GameInteractable.h"

// A holder on the rug that shows whether the type or the rarity slot is filled, and names its artifact on hover.
class ArtifactContainer : public GameInteractable {
public:
    engine::Handle<engine::GameObject> img;  // shown while the slot it watches is filled
    ArtifactType type = ArtifactType::TYPE_ARTIFACT;

    void OnEnable() override;
    void Entered() override;
    void Exited() override;
};
