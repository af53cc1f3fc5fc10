/*
 * Eases the element's scale towards desiredScale in Update. The pointer handlers just switch that
 * target between enterScale and the scale noted in Start, while OnDisable and InstantlyScale also
 * set the scale directly.
 */
#include "game/presentation/ScaleOnEnter.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Mathf.h"
#include "game/presentation/FXManager.h"

void ScaleOnEnter::Start() {
    const glm::vec3 s = transform().LocalScale();
    // An element that starts at scale zero would otherwise shrink back to nothing when the pointer
    // leaves.
    defaultScale = glm::dot(s, s) < ZeroSquared ? glm::vec3(1.0f) : s;
    desiredScale = defaultScale;
}

void ScaleOnEnter::Update() {
    transform().SetLocalScale(
        engine::Mathf::MoveTowards(transform().LocalScale(), desiredScale, scaleSpeed * engine::Time::DeltaTime()));
}

void ScaleOnEnter::OnPointerEnter(const engine::PointerEventData&) {
    StopAllRoutines();
    desiredScale = enterScale * glm::vec3(1.0f);
    FXManager::QueueSFX("UIHoverOver", 1.0f);
}

void ScaleOnEnter::OnPointerExit(const engine::PointerEventData&) {
    StopAllRoutines();
    desiredScale = defaultScale;
}

void ScaleOnEnter::OnDisable() {
    desiredScale = defaultScale;
    // Set at once, so that the element isn't still swollen when it is enabled again.
    transform().SetLocalScale(defaultScale);
}

void ScaleOnEnter::InstantlyScale() {
    transform().SetLocalScale(enterScale * glm::vec3(1.0f));
    desiredScale = defaultScale;
}
