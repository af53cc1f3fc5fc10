#pragma once
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/PieceParameters.h"
#include "game/core/PieceTurnData.h"

namespace engine {
class Rigidbody;
class Collider;
}  // namespace engine
namespace engine {
class VisualEffect;
class MeshRenderer;
class CloneMap;
class Material;
}  // namespace engine

enum class PieceEliminationMethod : int { BASE_RULES = 0, VOID = 1, GLUTTON = 2, GLUTTON_AURA = 3, SACRIFICE = 4 };
enum class PieceEliminationFX : int { BASE = 0, GLUTTONY = 1, IGNITE = 2, VOID = 3 };

// One disc on the match board. The physics moves it; this adds the game's rules on top: its own deceleration, the
// moving test, contacts recorded while a turn is active, the wall rebound, the speed cap and the elimination.
class Piece : public engine::Component {
public:
    // The object of the most recently initialised Opus; never cleared, so readers test that it still exists.
    static inline engine::Handle<engine::GameObject> Opus;

    std::unique_ptr<PieceParameters> Parameters;
    std::unique_ptr<PieceTurnData> TurnData;
    engine::Handle<engine::Rigidbody> RB;
    engine::Handle<engine::Collider> Collider;
    // Set by the template.
    engine::Handle<engine::GameObject> firingPlaneObj;
    engine::Handle<engine::MeshRenderer> pieceMesh;  // its material's "_DissolveAmount" fades the fly-off out
    engine::Handle<engine::MeshRenderer> highlight;
    std::shared_ptr<engine::Material> mainMaterial;  // what the mesh takes when the piece is fired
    engine::Handle<engine::VisualEffect> frozenEffect;
    engine::Handle<engine::VisualEffect> etherealEffect;
    engine::Handle<engine::VisualEffect> incinerateEffect;
    engine::Handle<engine::GameObject> trailEffect;

    std::string templatePath;  // the template the piece was built from

    glm::vec3 direction{0.0f};  // flight direction during the fly-off, unit vector
    float speed = 0.0f;         // units/s at the end of the last physics step; the fly-off speed during it
    int collisionCounts = 0;    // contacts with pieces begun during a turn, minus contacts with pieces ended

    static constexpr float MovingSpeedSquared = 0.01f;  // (units/s)²: above it a piece is moving
    static constexpr float SpawnHeight = 10.0f;          // units above the board where Init puts a piece
    static constexpr float FlyOffStart = 1.43f;          // units from the origin where the fly-off starts to fade
    static constexpr float FlyOffFade = 0.07f;           // units over which it fades out
    static constexpr float FlyOffLift = 0.75f;           // units/s added upwards when it lifts off
    static constexpr float FlyOffSpeedScale = 1.25f;
    static constexpr float FlyOffSpin = 10.0f;           // rad/s, largest random spin per axis
    static constexpr float FlyOffSafety = 1.0f;          // seconds after which a fly-off ends regardless
    static constexpr float WallDeflection = 0.75f;       // share of the turned normal added to a random rebound
    static constexpr float EliminationFxHeight = 0.1f;   // units above the piece
    static constexpr float EliminationFxScale = 0.5f;
    // A piece that falls this far below the board is out of play and counts as settled (units).
    static constexpr float FloorHeight = -2.0f;

    // A copy carries the template's settings; its rule data come with its own Init.
    std::unique_ptr<engine::Component> Clone() const override;
    void RemapReferences(const engine::CloneMap& copies) override;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

    void Init(std::unique_ptr<PieceParameters> parameters);
    void Destroy(PieceEliminationMethod method, PieceEliminationFX fx);
    void SetFiringPlane(float strength, const glm::vec3& dir);
    void SetFired();
    void SetHighlighted(bool on);
    Piece* Duplicate();

    // Whether the elimination has gone past its cancel test; a later Destroy does nothing.
    bool Eliminated() const { return eliminated; }
    engine::GameObject* FiringPlaneObj() const { return firingPlaneObj.Get(); }
    engine::Transform* FiringPlane() const { return firingPlaneObj ? &firingPlaneObj->transform() : nullptr; }

    // The speed cap of the player's and the Envy enemies' pieces, from the time since the player's last release.
    void ApplySpeedCap();

private:
    engine::Routine FlyOff();
    engine::Routine FlyOffSafetyRoutine();
    void HitPiece(Piece& other, const engine::Collision& collision);
    void HitWall(engine::GameObject& wall, const engine::Collision& collision);

    bool eliminated = false;
};
