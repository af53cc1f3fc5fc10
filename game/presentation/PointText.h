#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/services/AnimationCurve.h"

namespace engine {
class Label;
}

// The animated number label behind every counter of the interface, and the number text the whole interface uses:
// whole numbers below a thousand, then one decimal and a suffix of thousands ("k"), millions ("M"), billions ("B")
// and trillions ("T"). A new value pops the label's scale along its curve and runs a wave of enlarged characters
// from left to right through it.
class PointText : public engine::Component {
public:
    // The label's scale over the first second of a new value (× scaleAmount); flat at 1 unless the scene sets one.
    engine::AnimationCurve curve{{{0.0f, 1.0f}, {1.0f, 1.0f}}};
    engine::Handle<engine::Label> text;
    float jumpMultiplier = 1.0f;  // percent of the font size a character grows at the crest of the wave
    float jumpDelay = 0.1f;       // radians of the wave between one character and the next
    float jumpSpeed = 1.0f;       // radians per second
    float scaleSpeed = 1.0f;      // × the curve's time
    float scaleAmount = 1.0f;     // × the curve's value
    float timer = 1.0f;           // seconds since the last value
    std::string textValue;        // the plain value last written

    static constexpr float AnimationSeconds = 5.0f;  // the label stops changing this long after a value

    // Writes the value (abbreviated; as a whole number when displayAsInt) and restarts the animation. A negative
    // value turns the label's colour red for good.
    void SetAmount(float f, bool displayAsInt);
    void Update() override;

    static std::string AbbreviateInt(float v);
    static std::string AbbreviateInt(std::int64_t v);
    // As AbbreviateInt, but below a thousand the float's own text, fractions included.
    static std::string AbbreviateNumber(float v);
    // The shortest text that reads back as the same float ("2.5", "3", "0.1").
    static std::string PlainFloat(float v);
    // The wave's text at that time: each character wrapped in a size tag of 100% plus its share of the crest.
    static std::string WaveText(const std::string& plain, float time, float jumpSpeed, float jumpDelay,
                                float jumpMultiplier);
};
