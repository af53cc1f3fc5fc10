#pragma once
#include <deque>
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
}

// A hand at the controls for checking the game in a window without a person: it clicks through the main menu into
// a run, places and aims every shot through the touch stick at the enemy disc nearest the Opus, flicks the piece of
// the boards between rounds at the target it chooses, and clicks Next on
// every round-end screen, sends each line of dialogue on with Space, until the run has ended and the menu is back. All of it goes through the input queue, as the window reports a real mouse.
class ScriptedHand : public engine::Component {
public:
    static constexpr int PauseFrames = 20;   // frames between two gestures
    static constexpr int DragFrames = 12;    // frames a drag on the stick takes
    static constexpr float DragLength = 420.0f;  // stick units: a strong shot below the strength cap

    int runs = 1;  // runs to play, one after the other from the menu, before the hand rests there

    void Update() override;

private:
    void Click(glm::vec2 screenPoint);
    void ClickWidget(engine::RectTransform* rect);
    void Shoot();
    // A drag on the touch stick from its centre to `drag` (pad units), then the release.
    void Drag(glm::vec2 drag);
    void Later(int frames, std::function<void()> step);

    std::deque<std::pair<int, std::function<void()>>> steps;  // frames to wait, then the step
    int idle = 0;  // frames until the next gesture may start
    int runsStarted = 0;
};
