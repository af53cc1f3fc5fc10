/*
 * Copies the mark's position and orientation to the arrow on each update; with either object gone,
 * nothing moves.
 */
#include "game/presentation/ChargeUp.h"

#include "engine/core/Transform.h"

void ChargeUp::Update() {
    engine::GameObject* a = arrow.Get();
    engine::GameObject* mark = arrowPos.Get();
    if (!a || !mark) return;
    a->transform().SetPosition(mark->transform().Position());
    a->transform().SetRotation(engine::LookRotation(glm::vec3(0.0f, 1.0f, 0.0f), mark->transform().Forward()));
}
