/*
 * Copies the grandparent's up direction on each update; an object without a grandparent keeps its
 * rotation.
 */
#include "game/presentation/DuoImageConstraint.h"

#include "engine/core/Transform.h"

void DuoImageConstraint::Update() {
    const engine::Transform* parent = transform().Parent();
    const engine::Transform* grandparent = parent ? parent->Parent() : nullptr;
    if (grandparent) transform().SetUp(grandparent->Up());
}
