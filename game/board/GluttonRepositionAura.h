#pragma once
#include <glm/vec3.hpp>

#include "game/board/Aura.h"

// Stops the Opus that enters it and sets it back on the player's side of the board.
class GluttonRepositionAura : public Aura {
public:
    static constexpr glm::vec3 RepositionPoint{0.0f, 0.0f, -1.137f};  // world units, on the player's side

    void Init(Piece* piece, float radius) override;
    void Destroy() override;
    void OnDestroy() override;

private:
    void OnAuraEntered(AuraArgs& args);
    void Unsubscribe();
};
