#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// What a component heard from the physics, in order (the board left out).
struct ContactLog : engine::Component {
    struct Entry {
        std::string what;  // "enter", "exit", "trigger-enter", "trigger-exit"
        engine::Collider* other;
        glm::vec3 normal{0.0f};      // first contact's normal
        glm::vec3 velocity{0.0f};    // this object's body velocity when told
        std::int64_t frame;
    };
    std::vector<Entry> entries;
    std::function<void(const std::string&)> onEvent;

    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : entries) n += e.what == what;
        return n;
    }
    void Record(const std::string& what, engine::Collider* other, glm::vec3 normal) {
        // Discs rest on the board all the time; what the tests look at is everything else.
        if (other && other->gameObject()->name == "Board") return;
        auto* rb = GetComponent<engine::Rigidbody>();
        entries.push_back({what, other, normal, rb ? rb->Velocity() : glm::vec3(0.0f), engine::Time::FrameCount()});
        if (onEvent) onEvent(what);
    }
    void OnCollisionEnter(const engine::Collision& c) override {
        Record("enter", c.collider.Get(), c.ContactCount() ? c.GetContact(0).normal : glm::vec3(0.0f));
    }
    void OnCollisionExit(const engine::Collision& c) override { Record("exit", c.collider.Get(), glm::vec3(0.0f)); }
    void OnTriggerEnter(engine::Collider& other) override { Record("trigger-enter", &other, glm::vec3(0.0f)); }
    void OnTriggerExit(engine::Collider& other) override { Record("trigger-exit", &other, glm::vec3(0.0f)); }
};

// A piece's own slowing: a constant deceleration applied at every physics step.
struct Decelerate : engine::Component {
    float resistance = 1.0f;  // m/s²
    void FixedUpdate() override {
        auto* rb = GetComponent<engine::Rigidbody>();
        glm::vec3 v = rb->Velocity();
        float speed = glm::length(v);
        float drop = resistance * engine::Time::FixedDeltaTime();
        rb->SetVelocity(speed <= drop ? glm::vec3(0.0f) : v * ((speed - drop) / speed));
    }
};

// A fresh engine stepped one 0.02 s physics step per frame, with a board whose top face is y = 0.
class PhysicsFixture : public ::testing::Test {
protected:
    static constexpr float kDiscRadius = 0.05f;  // m
    static constexpr float kDiscHeight = 0.1f;   // m, collision height: taller than the drawn disc

    void SetUp() override {
        engine::Time::SetTimeScale(1.0f);
        engine::Time::SetFixedDeltaTime(0.02f);
        engine::Physics::ResetLayerCollisions();
        engine_ = std::make_unique<engine::Engine>();
        driver_ = std::make_unique<engine::HeadlessDriver>(*engine_, 0.02f);
    }
    void TearDown() override {
        driver_.reset();
        engine_.reset();
        engine::Physics::ResetLayerCollisions();
    }
    engine::Scene& scene() { return engine_->CurrentScene(); }
    void Run(int frames) { driver_->RunFrames(frames); }

    engine::GameObject* Board(float halfSize = 2.0f) {
        engine::GameObject* go = scene().CreateObject("Board");
        go->transform().SetPosition(glm::vec3(0, -0.1f, 0));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(2 * halfSize, 0.2f, 2 * halfSize));
        box->SetFriction(0.0f);
        return go;
    }
    // A wall whose face towards the board's centre is at x = faceX (a wall on the +x side when faceX > 0).
    engine::GameObject* Wall(float faceX) {
        engine::GameObject* go = scene().CreateObject("Wall");
        go->tag = "Wall";
        go->transform().SetPosition(glm::vec3(faceX + (faceX > 0 ? 0.05f : -0.05f), 0.1f, 0));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(glm::vec3(0.1f, 0.2f, 4.0f));
        box->SetBounciness(1.0f);
        return go;
    }
    // A disc resting on the board, its vertical axis locked and its rotation frozen, as pieces are in play.
    engine::GameObject* Disc(const glm::vec3& position, const glm::vec3& velocity = glm::vec3(0.0f),
                             const std::string& name = "Disc") {
        engine::GameObject* go = scene().CreateObject(name);
        go->transform().SetPosition(glm::vec3(position.x, 0.5f * kDiscHeight, position.z));
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetConstraints(engine::RigidbodyConstraints::FREEZE_POSITION_Y |
                           engine::RigidbodyConstraints::FREEZE_ROTATION);
        auto* cyl = go->AddComponent<engine::CylinderCollider>();
        cyl->SetRadius(kDiscRadius);
        cyl->SetHeight(kDiscHeight);
        cyl->SetFriction(0.0f);
        cyl->SetBounciness(1.0f);
        rb->SetVelocity(velocity);
        return go;
    }
    static engine::Rigidbody* Body(engine::GameObject* go) { return go->GetComponent<engine::Rigidbody>(); }

    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};
