#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/PieceParameters.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
class Rigidbody;
}  // namespace engine
class MiniBoard;

// A piece flicked on a between-round board: it slows by its resistance, counts as settled once it stops or falls
// off, and on touching a target marks the target hit and goes. Nothing it does is scored or announced.
class MiniPiece : public engine::Component {
public:
    static constexpr float MovingSpeedSquared = 0.01f;  // (units/s)²: above it the piece is moving
    static constexpr float FallenHeight = -5.0f;        // units: below it the piece is off the board and settled
    static constexpr float SpawnInScale = 1.0f;

    std::unique_ptr<PieceParameters> Parameters;
    engine::Handle<engine::Rigidbody> RB;
    engine::Handle<engine::Collider> Collider;
    // Set by the template.
    engine::Handle<engine::GameObject> firingPlaneObj;  // forward is the aim, local depth scale its length
    engine::Handle<engine::GameObject> trailEffect;
    engine::Handle<engine::MeshRenderer> pieceMesh;
    std::shared_ptr<engine::Material> mainMaterial;  // what the mesh takes when the piece is fired

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Keeps the parameters, holds the piece still with no collider until it is fired, and lists it on its board.
    void Init(std::unique_ptr<PieceParameters> parameters);
    // The aiming indicator, turned on the board's plane; a direction too short to read keeps its last one.
    void SetFiringPlane(float length, const glm::vec3& direction);
    virtual void SetFired();
    // Off its board and out of the scene; a second call does nothing.
    void Destroy();

    engine::GameObject* FiringPlaneObj() const { return firingPlaneObj.Get(); }

    // The board the piece is listed on.
    virtual MiniBoard* OwnBoard() const = 0;
};
