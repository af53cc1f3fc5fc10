/*
 * Points the object's up axis along world +Y again every frame.
 */
#include "game/presentation/WorldOrient.h"

#include "engine/core/Transform.h"

void WorldOrient::Update() { transform().SetUp(glm::vec3(0.0f, 1.0f, 0.0f)); }
