#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;

// One point of a contact, as seen by the object the callback is called on.
struct ContactPoint {
    glm::vec3 point{0.0f};   // world, m
    glm::vec3 normal{0.0f};  // world unit vector, pointing away from the other collider towards this one
    float separation = 0.0f; // m, negative while the shapes overlap
};

// A contact handed to OnCollisionEnter / OnCollisionExit. It describes the other side; the receiver is the
// object the callback runs on. Read after the solver, so velocities already show the bounce.
struct Collision {
    Handle<Collider> collider;      // the other collider
    Handle<Rigidbody> rigidbody;    // the other collider's body; none for a static collider
    Handle<GameObject> gameObject;  // the other collider's object
    std::vector<ContactPoint> contacts;  // empty on exit
    glm::vec3 relativeVelocity{0.0f};    // m/s, this body's velocity minus the other's

    int ContactCount() const { return int(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(std::size_t(index)); }
};

}  // namespace engine
