/*
 * Builds a jagged line once in CreateArc, then Update narrows it frame by frame and destroys the
 * whole game object when no width is left.
 */
#include "game/presentation/Arc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/services/Random.h"

void Arc::CreateArc(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A distance of 0.52 at 20 per unit gives ceil(10.4) = 11 points; equal ends give none, and
    // the line is emptied.
    const int n = std::max(0, int(std::ceil(distance * float(jumpsPerMeter))));
    std::vector<glm::vec3> points;
    points.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        // A single point would divide 0 by 0: it sits at the start.
        const float t = n > 1 ? std::clamp(float(i) / float(n - 1), 0.0f, 1.0f) : 0.0f;
        glm::vec3 p = from + d * t;
        // The offset has a random direction and the length of noise; both ends are left out so the
        // arc still meets its targets.
        if (i > 0 && i < n - 1) p += engine::Random::Instance().OnUnitSphere() * noise;
        points.push_back(p);
    }
    if (auto* line = r.Get()) {
        line->useWorldSpace = true;
        line->SetPositions(std::move(points));
    }
}

void Arc::Update() {
    if (auto* line = r.Get()) line->widthMultiplier = multiplier;
    multiplier -= ThinningRate * engine::Time::DeltaTime();
    if (multiplier <= 0.0f) {
        engine::GameObject* go = gameObject();
        if (auto* scene = go ? go->GetScene() : nullptr) scene->Destroy(go);
    }
}
