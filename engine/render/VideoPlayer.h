#pragma once
#include "engine/core/Component.h"

namespace engine {

// Where a video would play. The game ships no video and the engine decodes none: the player reports that it is
// not playing, which is what a scene without its video expects.
class VideoPlayer : public Component {
public:
    bool IsPlaying() const { return false; }
};

}  // namespace engine
