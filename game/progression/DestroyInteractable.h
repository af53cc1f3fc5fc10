#pragma once
#include "game/progression/MapInteractable.h"

// A target of the shop board that also takes away the shop piece that touches it.
class DestroyInteractable : public MapInteractable {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
