#pragma once
#include <glm/glm.hpp>

namespace engine {

class GameObject;

struct PointerEventData {
    glm::vec2 position{0.0f};  // screen pixels, origin bottom left
    int button = 0;            // 0 left (and touches), 1 right, 2 middle
    GameObject* pressed = nullptr;  // the object the press began on
};

// Implemented by components that react to the pointer over their widget (or a widget below them). Enter and exit
// go to every object whose subtree the pointer enters or leaves; down, up and click go to the nearest handler up
// from the widget under the pointer; a click is a press and release on the same handler.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // While pressed, each frame the pointer moves.
    virtual void OnDrag(const PointerEventData&) {}
};

}  // namespace engine
