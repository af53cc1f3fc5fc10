/*
 * Shrinks the camera's viewport, in fractions of the screen, to a centred area of the target
 * shape.
 */
#include "game/presentation/FixedAspectRatio.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

void FixedAspectRatio::Start() { Apply(); }

void FixedAspectRatio::Update() {
    if (followScreenSize && (engine::Screen::Width() != appliedWidth || engine::Screen::Height() != appliedHeight))
        Apply();
}

void FixedAspectRatio::Apply() {
    appliedWidth = engine::Screen::Width();
    appliedHeight = engine::Screen::Height();
    engine::Camera* camera = GetComponent<engine::Camera>();
    if (!camera || engine::Screen::Height() <= 0 || targetAspectHeight <= 0.0f) return;
    // The screen's shape relative to the target's: 1600x1200 against 16:9 gives 0.75, so the
    // picture takes 0.75 of the height with bars of 0.125 above and below.
    float s = (float(engine::Screen::Width()) / float(engine::Screen::Height())) /
              (targetAspectWidth / targetAspectHeight);
    if (s < 1.0f) camera->rect = glm::vec4(0.0f, (1.0f - s) / 2.0f, 1.0f, s);  // bars above and below
    else camera->rect = glm::vec4((1.0f - 1.0f / s) / 2.0f, 0.0f, 1.0f / s, 1.0f);  // bars left and right
}
