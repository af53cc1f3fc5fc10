#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { BEGAN, MOVED, STATIONARY, ENDED, CANCELED };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};       // pixels, origin at the bottom left
    glm::vec2 deltaPosition{0.0f};  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::BEGAN;
};

// One thing the player did, as the window reports it or a test scripts it.
struct InputEvent {
    enum class Kind { MOUSE_MOVE, MOUSE_BUTTON, SCROLL, KEY, TEXT, TOUCH };
    Kind kind = Kind::MOUSE_MOVE;
    glm::vec2 position{0.0f};  // MOUSE_MOVE, TOUCH: pixels, origin bottom left; SCROLL: the wheel's delta
    int button = 0;            // MOUSE_BUTTON: 0 left, 1 right, 2 middle; TOUCH: the finger id
    bool down = false;         // MOUSE_BUTTON, KEY
    KeyCode key = KeyCode::NONE;
    std::string text;          // TEXT, UTF-8
    TouchPhase phase = TouchPhase::BEGAN;  // TOUCH: BEGAN, MOVED, ENDED or CANCELED
    bool emulateTouch = true;  // MOUSE_BUTTON: the left button acts as touch 0 (not for mice made from a touch)
};

// The state of the pointer, keys and touches for the current frame. Events are queued and become visible in the
// next frame (the one after Time::FrameCount() at queueing); "down" and "up" hold for exactly one frame. A press and a release that arrive together are
// seen on consecutive frames, so no click is lost between frames.
class Input {
public:
    static glm::vec2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 MouseScrollDelta();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (UTF-8).
    static const std::string& InputString();
    // Touches this frame; on desktop the left mouse button is touch 0.
    static int TouchCount();
    static Touch GetTouch(int index);

    // Feeding: the window and tests queue events for the next frame.
    static void Queue(const InputEvent& e);
    static void QueueMouseMove(glm::vec2 position);
    static void QueueMouseButton(int button, bool down, bool emulateTouch = true);
    static void QueueScroll(glm::vec2 delta);
    static void QueueKey(KeyCode key, bool down);
    static void QueueText(std::string text);
    static void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    // A scripted event that becomes visible in the given frame (Time::FrameCount()) or, if that has passed, the next.
    static void ScriptAt(int64_t frame, const InputEvent& e);

    // Begins a frame: applies what was queued. The queries do this themselves on the first call of a frame.
    static void BeginFrame(int64_t frame);
    // Forgets all state and every queued event.
    static void Reset();
};

}  // namespace engine
