/*
 * Instantiates the wall segments under the board once, at start.
 */
#include "game/board/BoardCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"

void BoardCollider::Start() {
    for (int i = 0; i < SegmentCount; ++i) {
        engine::GameObject* segment = engine::Templates::Instantiate(boardSegmentPrefab, &transform());
        if (!segment) return;  // unknown template: already logged
        // The last segment stands at 352.5°, one step short of the first, which closes the ring.
        segment->transform().SetLocalRotation(
            glm::angleAxis(glm::radians(float(i) * SegmentAngle), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
}
