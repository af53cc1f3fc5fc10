#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/EventArgs.h"

// The guide under the Opus while the player places it: a floor where it may go and an arc along the ring. Both
// fade in while the Opus is being placed and out once it moves; the floor and arc take on their in-ring look while
// the pointer is on the ring over the floor.
class PlacementVFX : public engine::Component {
public:
    static constexpr float RingInner = 1.15f;        // units from the board's centre where the in-ring look starts
    static constexpr float RingOuter = 1.3f;         // ... and ends
    static constexpr float OnFloor = 0.001f;         // units: nearer the floor's box than this is over it
    static constexpr float InRingFresnel = 0.05f;
    static constexpr float FadeRate = 5.0f;          // fade per second

    engine::Handle<engine::MeshRenderer> arc;    // authored
    engine::Handle<engine::MeshRenderer> floor;  // authored
    float maxDistance = 1.5f;                    // units from the floor's box at which the off-ring look is full
    engine::Handle<engine::Collider> floorCollider;
    bool pieceMoving = true;
    float fade = 0.0f;  // 0 shown, 1 gone

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // The board point under the pointer.
    virtual glm::vec3 HoveredPoint() const;
    // The arc's "_FadeHeight" on the ring, and off it at t (0 on the floor's box, 1 at maxDistance or farther).
    virtual float InRingFadeHeight() const { return 35.0f; }
    virtual float FadeHeightFor(float t) const { return t * 30.0f + 50.0f; }

private:
    void OnTurnStarted(TurnArgs& args);
    void OnPieceFired(PieceFiredArgs& args);
};
