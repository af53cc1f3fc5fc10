#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

// Keeps a disc out of contact with the board's floor while its height is frozen. The floor cannot push it then (the
// disc slides without friction, and neither its height nor its tilt can change), yet that contact is a good share of
// the board's physics with many discs. A disc let go in height (thawed, falling off the table) meets the floor again
// from the next physics step on.
class PieceFloorContact : public engine::Component {
public:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    std::unique_ptr<engine::Component> Clone() const override;

private:
    void Ignore(engine::Collider* floor);

    engine::Handle<engine::Rigidbody> body_;
    engine::Handle<engine::Collider> solid_;
    engine::Handle<engine::Collider> ignoredFloor_;
};
