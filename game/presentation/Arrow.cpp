/*
 * Replaces the line's points with the two ends, if there's a line.
 */
#include "game/presentation/Arrow.h"

void Arrow::Init(const glm::vec3& startPos, const glm::vec3& endPos) {
    if (auto* line = r.Get()) line->SetPositions({startPos, endPos});
}
