#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/board/Aura.h"

// An aura with a turning arrow: a piece of either side that enters it leaves along the arrow at the speed it came in.
class RedirectionAura : public Aura {
public:
    static constexpr float ArrowTurnRate = 30.0f;  // degrees per second about the vertical

    engine::Handle<engine::GameObject> arrow;  // the arrow shown in the aura; set in the template
    float angle = 0.0f;                        // the arrow's yaw, degrees

    // The way the arrow points, on the board's plane.
    glm::vec3 ArrowForward() const;

    void Init(Piece* piece, float radius) override;
    void Destroy() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnAuraEntered(AuraArgs& args);
};
