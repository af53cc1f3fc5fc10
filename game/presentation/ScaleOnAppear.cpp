/*
 * Animates a scale towards desiredScale. OnEnable restarts it from zero towards
 * finalScaleMultiplier, Update does the moving, and DelayDeactivate turns the target to zero and
 * waits for Update to get there.
 */
#include "game/presentation/ScaleOnAppear.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Mathf.h"

void ScaleOnAppear::OnEnable() {
    transform().SetLocalScale(glm::vec3(0.0f));
    desiredScale = finalScaleMultiplier * glm::vec3(1.0f);
    scaling = true;
}

void ScaleOnAppear::Update() {
    if (!scaling) return;
    const glm::vec3 scale =
        engine::Mathf::MoveTowards(transform().LocalScale(), desiredScale, scaleSpeed * engine::Time::DeltaTime());
    transform().SetLocalScale(scale);
    const glm::vec3 d = scale - desiredScale;
    // The limit is about 0.03 units from the target. It has to stay below the 0.1 of GoneSquared,
    // or Update would stop while DelayDeactivate still waits.
    if (glm::dot(d, d) < SettledSquared) scaling = false;
}

engine::Routine ScaleOnAppear::DelayDeactivate() {
    scaling = true;
    desiredScale = glm::vec3(0.0f);
    struct Gone {
        ScaleOnAppear* self;
        bool operator()() const {
            const glm::vec3 s = self->transform().LocalScale();
            return glm::dot(s, s) < GoneSquared;
        }
    };
    co_await engine::WaitUntil(Gone{this});
    gameObject()->SetActive(false);
}
