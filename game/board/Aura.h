#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/EventArgs.h"

namespace engine {
class SphereCollider;
class Collider;
}  // namespace engine
class Piece;

// A round zone on the match board: a sphere trigger that keeps the list of pieces inside it and announces every
// piece that enters or leaves. It can ride on a piece, drift across the board and ease its radius towards a wanted
// value. The base of every aura kind, and used plain for the round's ritual aura. Made only by the board generator.
//
// Radii are in tenths of a unit of the aura object's own space: the trigger's radius is a tenth of the aura radius.
class Aura : public engine::Component {
public:
    // The round's ritual aura, or none.
    static inline engine::Handle<Aura> Ritual;

    static constexpr float RadiusScale = 0.1f;        // units of trigger radius per unit of aura radius
    static constexpr float RadiusEaseRate = 4.0f;     // aura radius units per second
    static constexpr float TurnBackDeviation = 45.0f; // degrees either side of the centre when turned back

    std::vector<engine::Handle<Piece>> CurrentPieces;  // pieces inside, in order of entry
    bool Moving = false;                               // drift on
    float Speed = 0.0f;                                // drift speed, units per second
    float DesiredRadius = 0.0f;                        // aura radius it eases towards

    engine::Handle<engine::GameObject> sphere;  // the visual sphere; its scale follows the radius (template)
    engine::Handle<Piece> attachedPiece;
    engine::Handle<engine::SphereCollider> col;
    float auraRadius = 0.0f;
    glm::vec3 direction{0.0f};  // drift direction, unit vector or zero

    float AuraRadius() const { return auraRadius; }

    virtual void Init(Piece* piece, float auraRadius);
    virtual void SetRadius(float newRadius);
    virtual void Destroy();

    void SetRitual();
    // Shows or hides the first mesh renderer on the aura or below it.
    void EnableVisualization(bool b);

    // Kinds with a step of their own run this first.
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override;

    void PieceEliminated(PieceEliminatedArgs& args);

private:
    // Leaves the static, the bus and the generator's list; safe to run twice.
    void Detach();
    bool IsListed(const Piece* piece);
    void RaiseExited(Piece* piece);

    bool subscribed = false;
};
