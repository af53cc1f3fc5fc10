#pragma once

namespace engine {

// The mixer's output groups. Music, SFX and Dialogue feed Master.
enum class AudioBus { MASTER, MUSIC, SFX, DIALOGUE };

}  // namespace engine
