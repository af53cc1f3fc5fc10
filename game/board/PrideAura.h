#pragma once
#include "engine/core/Handle.h"
#include "game/board/Aura.h"
#include "game/presentation/utility/Rotate.h"

// Halves the player's Souls, Albedo and Rubedo when the Opus enters it during the player's shot, and ends with it.
// Every Opus wall hit shrinks it by half (a third with ThreeBounces) of its starting radius, until it is gone.
class PrideAura : public Aura {
public:
    static constexpr float PointShare = -0.5f;     // of each counter, added when the Opus enters
    static constexpr float SmallestRadius = 0.05f;  // aura radius below which a wall hit ends the aura

    bool ThreeBounces = false;  // shrink in thirds instead of halves; set by the creator
    float startingRadius = 0.0f;
    engine::Handle<Brackenfold::Utility::Rotate> rotate;
    bool turnActive = false;  // the player's Opus shot is under way

    void Init(Piece* piece, float radius) override;
    void SetRadius(float newRadius) override;
    void Destroy() override;
    void OnDestroy() override;

    // The spin of a censorship or pride aura of radius r: 100 / r degrees per second about the vertical, so a small
    // aura whirls.
    static glm::vec3 SpinFor(float r);

private:
    void OnAuraEntered(AuraArgs& args);
    void OnWallHit(WallHitArgs& args);
    void OnPieceFired(PieceFiredArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void Unsubscribe();
};
