#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

// The on-screen touch stick the player aims and fires with: a drag that begins on the pad aims opposite to the
// drag, as far as the drag is long. On the desktop the mouse is the touch.
class MobileScreen : public engine::Component {
public:
    static constexpr float PadRadius = 160.0f;  // pad units: where a drag may start, and how far the thumb travels

    engine::Handle<engine::Canvas> canvas;
    engine::Handle<engine::GameObject> aimContent;  // the pad's container
    engine::Handle<engine::Image> bigCircle;        // the ring; its centre is the origin of pad coordinates
    engine::Handle<engine::Image> smallCircle;      // the thumb
    engine::Handle<engine::GameObject> tapToPlace;  // the tap-to-place hint

    bool Aiming() const { return touching; }
    glm::vec3 AimDir() const { return aimDirection; }
    float AimMag() const { return aimMagnitude; }

    void Start() override;
    void Update() override;

    void ShowTapToPlace(bool show);
    // Drops the drag in progress: the finger that made it aims no more until it is lifted. A cancelled shot calls
    // it, since the pad may hide before that finger is lifted and would otherwise keep the drag alive.
    void CancelAim();

private:
    bool PadAllowed() const;
    void SetThumb(glm::vec2 padPoint);

    glm::vec3 aimDirection{0.0f};  // unit, on the world's x and z, opposite to the drag
    bool touching = false;         // a drag that began on the pad is in progress
    bool checkedForTouch = false;  // the current touch has been tested for its start
    float aimMagnitude = 0.0f;     // the drag's length, pad units, not clamped
};
