/*
 * Turns each frame's mouse or first-touch state into calls on PointerHandler components. Update
 * reads the input, refreshes the hover state through Raycast and UpdateHover when needed, then
 * sends down, drag, up and click in that order. Hover, press and focus are kept between frames as
 * handles, which are read again with Get() before use. Enter and exit go to the hit object and its
 * ancestors, while press events go to the nearest object upwards that has a handler.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
namespace {

// The first system to wake holds this, and only that one clears it; a second system waking
// meanwhile leaves it alone.
EventSystem* gCurrent = nullptr;

// Collects the live, enabled handlers into a vector of its own, so Send does not iterate the
// object's component list while callbacks run. The dynamic_cast is needed because a component may
// or may not also be a PointerHandler.
std::vector<PointerHandler*> HandlersOn(GameObject& go) {
    std::vector<PointerHandler*> out;
    for (auto& c : go.Components()) {
        if (!c->IsAlive() || !c->Enabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) out.push_back(h);
    }
    return out;
}

// The nearest object from `go` upwards that has a pointer handler.
GameObject* HandlerObject(GameObject* go) {
    // Starts at the object itself, so a hit on a plain graphic inside a button resolves to the
    // button when the graphic has no handler of its own.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->Parent())
        if (!HandlersOn(t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

// Does nothing for a null, dead or inactive object, so callers may pass the result of a lookup
// unchecked.
template <class F>
void Send(GameObject* go, F&& f) {
    if (!go || !go->IsAlive() || !go->ActiveInHierarchy()) return;
    for (PointerHandler* h : HandlersOn(*go)) f(*h);
}

}  // namespace

EventSystem* EventSystem::Current() { return gCurrent; }

void EventSystem::Awake() {
    if (!gCurrent) gCurrent = this;
}

void EventSystem::OnDestroy() {
    if (gCurrent == this) gCurrent = nullptr;
}

InputField* EventSystem::Focused() const { return dynamic_cast<InputField*>(focused_.Get()); }

// The new field is stored before the old one is deactivated. DeactivateInputField clears the focus
// only if it still belongs to that field, so with the order reversed the old field would come back
// here with null in the middle of the change.
void EventSystem::SetFocused(InputField* field) {
    InputField* old = Focused();
    focused_ = Handle<Component>(field);
    if (old && old != field) old->DeactivateInputField();
}

Graphic* EventSystem::Raycast(glm::vec2 screen) const {
    Scene* scene = GetScene();
    if (!scene) return nullptr;
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene->FindObjectsOfType<Canvas>())
        if (c->Enabled()) canvases.push_back(c);
    Camera* camera = Camera::Main();
    auto rank = [&](Canvas* c) {
        // Overlays first by sorting order; world canvases after, nearest first.
        if (c->renderMode == CanvasRenderMode::SCREEN_SPACE_OVERLAY) return std::make_pair(0, -float(c->sortingOrder));
        // A negative distance becomes 1e30, which sorts that canvas behind those with a real
        // distance. The first number of the pair keeps overlays ahead: an overlay of order 5 ranks
        // (0, -5), before one of order 0, and both come before a world canvas at (1, 2.5).
        float d = c->RayDistance(screen, camera);
        return std::make_pair(1, d < 0 ? 1e30f : d);
    };
    // Stable, so canvases of equal rank keep the order in which the scene returned them.
    std::stable_sort(canvases.begin(), canvases.end(), [&](Canvas* a, Canvas* b) { return rank(a) < rank(b); });
    for (Canvas* canvas : canvases) {
        glm::vec2 p;
        if (!canvas->ScreenToCanvasPoint(screen, p, camera)) continue;
        std::vector<Graphic*> graphics = canvas->GraphicsInDrawOrder();
        // Walks the draw order backwards, because what is drawn last lies on top; the first hit
        // ends the search over all canvases.
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            Graphic* g = *it;
            // A graphic faded to nothing lets the pointer through, as a hidden panel must.
            if (!g->raycastTarget || g->FinalAlpha() <= 0.0f) continue;
            if (g->HitTest(p)) return g;
        }
    }
    return nullptr;
}

bool EventSystem::HoverStillCaught() const {
    if (!hovered_.Get()) return true;  // nothing caught it, and nothing moved
    auto* g = static_cast<Graphic*>(hoveredGraphic_.Get());
    return g && g->IsActiveAndEnabled() && g->raycastTarget && g->FinalAlpha() > 0.0f;
}

// Compares the old and new ancestor chains and notifies only the difference. Moving from a button
// to the panel that contains it sends one exit to the button and nothing to the panel, which is in
// both chains. A null hit gives an empty chain, so everything still hovered gets an exit.
void EventSystem::UpdateHover(Graphic* hit, const PointerEventData& data) {
    GameObject* hitObject = hit ? hit->gameObject() : nullptr;
    std::vector<Handle<GameObject>> chain;
    for (Transform* t = hitObject ? &hitObject->transform() : nullptr; t; t = t->Parent())
        chain.emplace_back(&t->gameObject());
    auto contains = [](const std::vector<Handle<GameObject>>& v, GameObject* go) {
        return std::any_of(v.begin(), v.end(), [&](const Handle<GameObject>& h) { return h.Get() == go; });
    };
    // Exits first (innermost first), then enters (outermost first).
    for (auto& h : hoverChain_)
        if (GameObject* go = h.Get(); go && !contains(chain, go)) Send(go, [&](PointerHandler& p) { p.OnPointerExit(data); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (GameObject* go = it->Get(); go && !contains(hoverChain_, go)) Send(go, [&](PointerHandler& p) { p.OnPointerEnter(data); });
    // The stored state changes only after the callbacks, so a handler that asks for Hovered()
    // during enter or exit still gets the previous object.
    hoverChain_ = std::move(chain);
    hovered_ = Handle<GameObject>(hitObject);
    hoveredGraphic_ = Handle<Component>(hit);
}

void EventSystem::Update() {
    glm::vec2 pointer = Input::MousePosition();
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    bool held = Input::GetMouseButton(0);
    // With real touches and no mouse, the first touch is the pointer.
    if (Input::TouchCount() > 0) {
        Touch t = Input::GetTouch(0);
        pointer = t.position;
        if (t.fingerId != 0) {
            down = t.phase == TouchPhase::BEGAN;
            up = t.phase == TouchPhase::ENDED || t.phase == TouchPhase::CANCELED;
            held = !up;
        }
    }
    PointerEventData data;
    data.position = pointer;

    // The down and up below act on the handler under the pointer; this is the last raycast's when none was needed.
    if (!hoverKnown_ || pointer != lastPointer_ || down || up || !HoverStillCaught()) {
        UpdateHover(Raycast(pointer), data);
        hoverKnown_ = true;
    }
    // Found after the hover update, so a press or release acts on what is under the pointer in
    // this frame.
    GameObject* target = down || up ? HandlerObject(hovered_.Get()) : nullptr;
    if (down) {
        // Read before OnPointerDown goes out, since a handler may move the focus; the field to end
        // is the one focused when the press arrived.
        InputField* focused = Focused();
        pressed_ = Handle<GameObject>(target);
        data.pressed = target;
        Send(target, [&](PointerHandler& p) { p.OnPointerDown(data); });
        // A press anywhere but on the focused field ends its edit.
        if (focused && (!target || focused->gameObject() != target)) focused->DeactivateInputField();
    } else if (GameObject* pressed = pressed_.Get(); pressed && held && pointer != lastPointer_) {
        // Drags go to the object the press began on, even after the pointer has left it, and not
        // in the frame of the press itself.
        data.pressed = pressed;
        Send(pressed, [&](PointerHandler& p) { p.OnDrag(data); });
    }
    if (up) {
        GameObject* pressed = pressed_.Get();
        data.pressed = pressed;
        Send(pressed, [&](PointerHandler& p) { p.OnPointerUp(data); });
        // A click needs press and release on the same handler object; released elsewhere, the
        // pressed object gets only the up. A press and release within one frame still gives down,
        // up and click, as pressed_ was set above.
        if (pressed && pressed == target) Send(pressed, [&](PointerHandler& p) { p.OnPointerClick(data); });
        pressed_ = nullptr;
    }
    // Stored last, because both the hover check and the drag test compare against the previous
    // frame's position.
    lastPointer_ = pointer;
}

}  // namespace engine
