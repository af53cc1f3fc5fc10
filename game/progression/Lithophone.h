#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "game/presentation/GameInteractable.h"

namespace engine {
class Animator;
}

// A stone of the roulette room's lithophone: clicked, it plays its note and tells the roulette which stone sang.
class Lithophone : public GameInteractable {
public:
    std::string note;  // sound name, set in the scene
    int id = 0;        // 0..3, set in the scene
    engine::Handle<engine::Animator> anim;  // found on the stone or above it when it wakes

    void Awake() override;
    void Interacted() override;
};
