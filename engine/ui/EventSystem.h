#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/GameObject.h"

namespace engine {

class Graphic;
class InputField;
struct PointerEventData;

// Sends the pointer's enter, exit, down, up, click and drag to the widgets under it, each frame, from the input
// of that frame. Overlay canvases are hit before world canvases, higher sorting orders first, and within a canvas
// the graphic drawn last (the topmost) first. One per scene.
//
// What lies under the pointer is looked for again only when the pointer moved, a button went down or up, or the
// graphic it was over stopped catching it (gone, hidden or faded out): a widget that comes up under a pointer at
// rest is entered once the pointer moves or presses.
class EventSystem : public Component {
public:
    static EventSystem* Current();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The topmost raycast-target graphic under a screen point, or none.
    Graphic* Raycast(glm::vec2 screen) const;
    // Whether the pointer is over any widget that catches it.
    bool IsPointerOverUI() const { return hovered_.Get() != nullptr; }
    GameObject* Hovered() const { return hovered_.Get(); }

    InputField* Focused() const;
    void SetFocused(InputField* field);

private:
    bool HoverStillCaught() const;
    void UpdateHover(Graphic* hit, const PointerEventData& data);

    bool hoverKnown_ = false;  // a raycast has found what is under the pointer since this system woke
    Handle<Component> hoveredGraphic_;
    std::vector<Handle<GameObject>> hoverChain_;  // the hovered object and its ancestors
    Handle<GameObject> hovered_;
    Handle<GameObject> pressed_;  // the handler object the press began on
    Handle<Component> focused_;
    glm::vec2 lastPointer_{-1.0f};
};

}  // namespace engine
