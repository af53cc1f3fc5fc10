/*
 * Turns queued input events into a per-frame picture of mouse, keys, text and touches. Queue
 * stamps an event with the current frame; the first query of a later frame runs BeginFrame through
 * Sync, which clears the one-frame state and then applies waiting events in order. Apply may
 * refuse an event that would hide a change already made this frame, and that event and those
 * behind it wait for the next one. All of it lives in a single static state without locking.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>

#include "engine/core/Time.h"

namespace engine {
namespace {

constexpr int kButtons = 3;
constexpr int kKeys = int(KeyCode::COUNT);
constexpr int kMouseFinger = 0;  // the touch the left mouse button makes

struct TouchState {
    Touch touch;
    bool changedThisFrame = false;  // began or ended this frame: a further change waits for the next frame
};

struct InputState {
    // Matches no real frame, so the first query begins one even at frame 0.
    int64_t frame = -1;
    glm::vec2 mouse{0.0f};
    std::array<bool, kButtons> held{}, down{}, up{};
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    glm::vec2 scroll{0.0f};
    std::string text;
    std::vector<TouchState> touches;
    std::deque<std::pair<int64_t, InputEvent>> pending;  // with the frame it was queued in
    // Events for the same frame keep the order in which they were added.
    std::multimap<int64_t, InputEvent> scripted;
};

InputState& S() {
    static InputState s;
    return s;
}

void Sync() {
    int64_t frame = Time::FrameCount();
    // Compares with != so that a frame count that went back, as after Time::Reset, also begins a
    // frame.
    if (frame != S().frame) Input::BeginFrame(frame);
}

TouchState* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.touch.fingerId == finger) return &t;
    return nullptr;
}

// Applies one event; false when it would hide a change already made this frame (it then waits for the next).
bool Apply(const InputEvent& e) {
    InputState& s = S();
    switch (e.kind) {
        case InputEvent::Kind::MOUSE_MOVE: {
            s.mouse = e.position;
            if (TouchState* t = FindTouch(kMouseFinger); t && s.held[0]) {
                // Moves within a frame add up: from 10 to 14 to 20 the delta is 10. A touch that
                // began this frame keeps BEGAN, so its start is still seen.
                t->touch.deltaPosition += e.position - t->touch.position;
                t->touch.position = e.position;
                if (t->touch.phase == TouchPhase::STATIONARY) t->touch.phase = TouchPhase::MOVED;
            }
            return true;
        }
        case InputEvent::Kind::MOUSE_BUTTON: {
            // Returning true uses the event up; false would leave it at the head of the queue and
            // block everything behind it.
            if (e.button < 0 || e.button >= kButtons) return true;
            int b = e.button;
            // One change per button and frame: a release queued with its press waits, so both
            // edges can be seen.
            if (s.down[b] || s.up[b]) return false;
            if (s.held[b] == e.down) return true;  // a repeat of the state it is in
            s.held[b] = e.down;
            (e.down ? s.down : s.up)[b] = true;
            if (b == 0 && e.emulateTouch) {
                TouchState* t = FindTouch(kMouseFinger);
                if (e.down && !t) {
                    // Goes in front so that the mouse's touch is index 0 for GetTouch.
                    s.touches.insert(s.touches.begin(), TouchState{Touch{kMouseFinger, s.mouse, {}, TouchPhase::BEGAN}, true});
                } else if (!e.down && t) {
                    // The touch stays listed for the rest of this frame; the next BeginFrame
                    // removes it.
                    t->touch.phase = TouchPhase::ENDED;
                    t->changedThisFrame = true;
                }
            }
            return true;
        }
        case InputEvent::Kind::SCROLL:
            s.scroll += e.position;
            return true;
        case InputEvent::Kind::KEY: {
            int k = int(e.key);
            // Code 0 is NONE and never counts as a key.
            if (k <= 0 || k >= kKeys) return true;
            if (s.keyDown[k] || s.keyUp[k]) return false;
            if (s.keyHeld[k] == e.down) return true;
            s.keyHeld[k] = e.down;
            (e.down ? s.keyDown : s.keyUp)[k] = true;
            return true;
        }
        case InputEvent::Kind::TEXT:
            s.text += e.text;
            return true;
        case InputEvent::Kind::TOUCH: {
            TouchState* t = FindTouch(e.button);
            if (e.phase == TouchPhase::BEGAN) {
                // A second BEGAN for a finger already down only moves it. If the finger changed
                // this frame the event waits; an ended touch is gone by then, and the finger
                // starts afresh.
                if (t) return !t->changedThisFrame ? (t->touch.position = e.position, true) : false;
                s.touches.push_back(TouchState{Touch{e.button, e.position, {}, TouchPhase::BEGAN}, true});
                return true;
            }
            if (!t) return true;  // a touch we never saw begin
            if (e.phase == TouchPhase::MOVED || e.phase == TouchPhase::STATIONARY) {
                // The move waits behind the end; next frame the touch no longer exists and the
                // move is dropped by the check above.
                if (t->touch.phase == TouchPhase::ENDED || t->touch.phase == TouchPhase::CANCELED) return false;
                t->touch.deltaPosition += e.position - t->touch.position;
                t->touch.position = e.position;
                if (t->touch.phase == TouchPhase::STATIONARY) t->touch.phase = TouchPhase::MOVED;
                return true;
            }
            // A touch cannot end in the frame it began. Moves do not set the flag, so a move and
            // an end may share a frame.
            if (t->changedThisFrame) return false;
            t->touch.deltaPosition += e.position - t->touch.position;
            t->touch.position = e.position;
            t->touch.phase = e.phase;
            t->changedThisFrame = true;
            return true;
        }
    }
    return true;
}

}  // namespace

void Input::BeginFrame(int64_t frame) {
    InputState& s = S();
    s.frame = frame;
    s.down = {};
    s.up = {};
    s.keyDown = {};
    s.keyUp = {};
    s.scroll = glm::vec2(0.0f);
    s.text.clear();
    // Must come before the loop below, which would overwrite ENDED with STATIONARY and keep
    // finished touches forever.
    std::erase_if(s.touches, [](const TouchState& t) {
        return t.touch.phase == TouchPhase::ENDED || t.touch.phase == TouchPhase::CANCELED;
    });
    for (auto& t : s.touches) {
        t.touch.phase = TouchPhase::STATIONARY;
        t.touch.deltaPosition = glm::vec2(0.0f);
        t.changedThisFrame = false;
    }
    while (!s.scripted.empty() && s.scripted.begin()->first <= frame) {
        // The stamp of the previous frame lets the event pass the test below in this very frame,
        // though behind anything already waiting.
        s.pending.emplace_back(frame - 1, s.scripted.begin()->second);
        s.scripted.erase(s.scripted.begin());
    }
    // Only what was queued before this frame began: a test that queues and then looks between frames must not
    // make the event happen in the frame that has already run.
    while (!s.pending.empty() && s.pending.front().first < frame) {
        // Stopping here keeps the order. Press, release, press, release queued in frame 7 show up
        // one by one in frames 8 to 11.
        if (!Apply(s.pending.front().second)) break;
        s.pending.pop_front();
    }
}

// Also sets the frame back to -1, so the next query begins a frame even if the count has not
// moved.
void Input::Reset() { S() = InputState{}; }

glm::vec2 Input::MousePosition() {
    Sync();
    return S().mouse;
}

bool Input::GetMouseButton(int button) {
    Sync();
    return button >= 0 && button < kButtons && S().held[button];
}

bool Input::GetMouseButtonDown(int button) {
    Sync();
    return button >= 0 && button < kButtons && S().down[button];
}

bool Input::GetMouseButtonUp(int button) {
    Sync();
    return button >= 0 && button < kButtons && S().up[button];
}

glm::vec2 Input::MouseScrollDelta() {
    Sync();
    return S().scroll;
}

bool Input::GetKey(KeyCode key) {
    Sync();
    int k = int(key);
    return k > 0 && k < kKeys && S().keyHeld[k];
}

bool Input::GetKeyDown(KeyCode key) {
    Sync();
    int k = int(key);
    return k > 0 && k < kKeys && S().keyDown[k];
}

bool Input::GetKeyUp(KeyCode key) {
    Sync();
    int k = int(key);
    return k > 0 && k < kKeys && S().keyUp[k];
}

// The reference is to the live buffer, which the next BeginFrame clears; copy the text to keep it
// longer.
const std::string& Input::InputString() {
    Sync();
    return S().text;
}

int Input::TouchCount() {
    Sync();
    return int(S().touches.size());
}

Touch Input::GetTouch(int index) {
    Sync();
    // The default Touch has finger 0 and phase BEGAN, so it looks like a real one; check
    // TouchCount first.
    if (index < 0 || index >= int(S().touches.size())) return Touch{};
    return S().touches[index].touch;
}

void Input::Queue(const InputEvent& e) { S().pending.emplace_back(Time::FrameCount(), e); }

// This and the helpers below fill only the fields Apply reads for their kind and leave the rest at
// their defaults.
void Input::QueueMouseMove(glm::vec2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::MOUSE_MOVE;
    e.position = position;
    Queue(e);
}

void Input::QueueMouseButton(int button, bool down, bool emulateTouch) {
    InputEvent e;
    e.kind = InputEvent::Kind::MOUSE_BUTTON;
    e.button = button;
    e.down = down;
    e.emulateTouch = emulateTouch;
    Queue(e);
}

void Input::QueueScroll(glm::vec2 delta) {
    InputEvent e;
    e.kind = InputEvent::Kind::SCROLL;
    e.position = delta;
    Queue(e);
}

void Input::QueueKey(KeyCode key, bool down) {
    InputEvent e;
    e.kind = InputEvent::Kind::KEY;
    e.key = key;
    e.down = down;
    Queue(e);
}

void Input::QueueText(std::string text) {
    InputEvent e;
    e.kind = InputEvent::Kind::TEXT;
    e.text = std::move(text);
    Queue(e);
}

void Input::QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::TOUCH;
    e.button = fingerId;
    e.phase = phase;
    e.position = position;
    Queue(e);
}

// Held apart from the queue until BeginFrame reaches the given frame; its <= test also picks up
// frames already past.
void Input::ScriptAt(int64_t frame, const InputEvent& e) { S().scripted.emplace(frame, e); }

}  // namespace engine
