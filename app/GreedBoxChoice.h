#pragma once
#include <optional>

namespace engine {
class Button;
class RectTransform;
}

// What the built-in players press in the Greed layer's boxes over the board: the dialogue offer is declined (the
// gold is kept for the wager); the wager box takes a loan when there is no gold, then its first challenge at the
// lowest stake; the CEO's box takes his first handicap; his soul offer is paid when the gold is there, else declined.
struct GreedBoxChoice {
    engine::Button* button = nullptr;
    const char* what = "";  // for the autoplay's report

    // None while no such box is open.
    static std::optional<GreedBoxChoice> For();
    engine::RectTransform* Widget() const;
    // Presses it through the button's own handlers.
    void Apply() const;
};
