#include "game/presentation/PointText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/services/Mathf.h"
#include "engine/ui/Label.h"

namespace {

// From a thousand on: divided by a thousand up to four times, with at most one decimal.
std::string Abbreviated(double v) {
    static const char* const suffixes[] = {"k", "M", "B", "T"};
    int divisions = 0;
    do {
        v /= 1000.0;
        ++divisions;
    } while (divisions < 4 && std::fabs(v) >= 1000.0);
    return engine::Mathf::Format(v, "0.#") + suffixes[divisions - 1];
}

}  // namespace

std::string PointText::AbbreviateInt(float v) {
    if (std::isnan(v)) return "NaN";
    if (v < 1000.0f) return engine::Mathf::Format(v, "0");
    return Abbreviated(double(v));
}

std::string PointText::AbbreviateInt(std::int64_t v) {
    if (v < 1000) return std::to_string(v);
    return Abbreviated(double(v));
}

std::string PointText::AbbreviateNumber(float v) {
    if (std::isnan(v)) return "NaN";
    if (v < 1000.0f) return PlainFloat(v);
    return Abbreviated(double(v));
}

std::string PointText::PlainFloat(float v) {
    char text[64];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    if (ec != std::errc()) return "0";
    return std::string(text, end);
}

void PointText::SetAmount(float f, bool displayAsInt) {
    textValue = displayAsInt ? AbbreviateInt(f) : AbbreviateNumber(f);
    if (engine::Label* label = text.Get()) {
        if (f < 0.0f) label->color = glm::vec4(1.0f, 0.5f, 0.5f, 1.0f);
        label->SetText(textValue);
    }
    timer = 0.0f;
}

void PointText::Update() {
    if (timer >= AnimationSeconds) return;
    const float scale = curve.Evaluate(std::clamp(timer * scaleSpeed, 0.0f, 1.0f)) * scaleAmount;
    transform().SetLocalScale(glm::vec3(scale));
    // The wave has passed the last character once its phase is a half turn beyond it.
    if (timer < (jumpDelay * 5.0f + std::numbers::pi_v<float>) / jumpSpeed)
        if (engine::Label* label = text.Get())
            label->SetText(WaveText(textValue, timer, jumpSpeed, jumpDelay, jumpMultiplier));
    timer += engine::Time::DeltaTime();
}

std::string PointText::WaveText(const std::string& plain, float time, float jumpSpeed, float jumpDelay,
                                float jumpMultiplier) {
    std::string out;
    int i = 0;
    for (std::size_t at = 0; at < plain.size(); ++i) {
        // One character is one UTF-8 sequence.
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(plain[at]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        length = std::min(length, plain.size() - at);
        const float s =
            std::clamp(std::sin(jumpSpeed * time - jumpDelay * float(i)), 0.0f, 1.0f) * jumpMultiplier + 100.0f;
        out += "<size=" + PlainFloat(s) + "%>" + plain.substr(at, length) + "</size>";
        at += length;
    }
    return out;
}
