#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SharedList.h"

namespace engine {
class Rigidbody;
struct Collision;
}

// Who caused a bolt.
enum class BoltSource : int { PLAYER = 0, RAPID_FIRE = 1, CHAIN_REACTION = 2 };

// A small projectile that flies straight across the board, knocks the first piece it touches along its own line of
// flight and reports the hit; it ends at that hit unless a listener keeps it, and after its safety time in any case.
class Bolt : public engine::Component {
public:
    static constexpr float SafetyTime = 5.0f;           // seconds a bolt lives at most
    static constexpr float kNoDirectionSpeed = 0.00001f;  // units per second: slower than this a bolt has no heading

    // Shared by every bolt of one creation, so an edit made for one of them is seen by all.
    engine::SharedList<BoltSource> Sources;  // shared by every bolt of one CreateBolt call
    engine::Handle<engine::Rigidbody> RB;              // the bolt's body (template)
    engine::Handle<engine::GameObject> boltHead;       // the visible head (template)
    float strength = 0.0f;                             // speed given to a piece it hits, units per second

    void Init(const glm::vec3& direction, float speed, float strength,
              engine::SharedList<BoltSource> sources);
    // Ends the bolt and its safety routine; it does not leave the generator's list (its callers see to that).
    void Destroy();

    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    // The velocity it flew at into this physics step. Contacts are reported after the solver, when the body's own
    // velocity already shows its rebound; the piece it hits is knocked along the line it came in on.
    glm::vec3 flightVelocity{0.0f};

    engine::Routine SafetyRoutine();
    void LeaveGenerator();
};
