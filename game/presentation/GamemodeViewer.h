#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

struct GamemodeAsset;
namespace engine {
class Image;
class Label;
}  // namespace engine

// The gamemode chooser's panel that shows the gamemode under the pointer: its name, marked when locked, its
// description and its picture.
class GamemodeViewer : public engine::Component {
public:
    static constexpr const char* LockedSuffix = " (LOCKED)";

    engine::Handle<engine::Label> title;
    engine::Handle<engine::Label> description;
    engine::Handle<engine::Image> image;

    void ViewGamemode(const GamemodeAsset& asset);
};
