#pragma once
#include "game/presentation/TypeOverTime.h"

// The wrath box's typewriter: the text grows character by character (the box swells with it), and pause tags
// ("{1.5}") hold it for that many seconds.
class WrathTypeOverTime : public TypeOverTime {
public:
    static constexpr int WrathContentLength = 108;  // characters typed when the wrath panel comes in
    static constexpr int SwellStartLength = 198;    // characters past which the content grows
    static constexpr float SwellPerCharacter = 8.0f;  // content growth per character past that, canvas units

protected:
    engine::Routine StartTyping(float expireTime, float delay, bool clickToContinue) override;
};
