/*
 * Sets world +Z again on each update, overriding any rotation inherited since.
 */
#include "game/presentation/ConstrainForward.h"

#include "engine/core/Transform.h"

void ConstrainForward::Update() { transform().SetForward(glm::vec3(0.0f, 0.0f, 1.0f)); }
