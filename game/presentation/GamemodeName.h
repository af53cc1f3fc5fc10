#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

struct GamemodeAsset;
namespace engine {
class Label;
}

// A gamemode's name on its chooser button: struck through while the gamemode is locked.
class GamemodeName : public engine::Component {
public:
    const GamemodeAsset* gamemode = nullptr;
    engine::Handle<engine::Label> buttonText;

    void OnEnable() override;
};
