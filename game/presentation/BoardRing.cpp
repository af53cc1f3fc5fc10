/*
 * Runs a timer and writes the curve's value at that moment into the material's alpha, leaving the
 * other colour channels alone.
 */
#include "game/presentation/BoardRing.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"

void BoardRing::Update() {
    timer += engine::Time::DeltaTime();
    if (auto* renderer = r.Get(); renderer && renderer->material) {
        engine::Material& m = renderer->OwnMaterial();
        glm::vec4 c = m.Color();
        // A duration of zero shows the curve's end.
        c.a = anim.Evaluate(time > 0.0f ? timer / time : 1.0f);
        m.SetColor(c);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::R)) Activate();
}
