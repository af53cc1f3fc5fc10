// One fixed physics step of a board of discs, through the engine and with Bullet alone, side by side in one run so
// that the engine's overhead reads as a ratio on a noisy machine.
#include <algorithm>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "bench/PhysicsBenchScene.h"
#include "bench/RawBulletStep.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

// Collision margin for a shape: a fifth of its smallest half extent, capped at the engine's
// maximum. A disc's half extents are all 0.05 m, so its margin is 0.01 m unless the cap is lower.
// Scaling by the thinnest side keeps the margin small against thin walls.
float MarginFor(const btVector3& halfExtents) {
    return std::min(engine::PhysicsTuning::kMaxMargin, 0.2f * halfExtents.minAxis());
}

// The same board, built and stepped with Bullet alone, configured as the engine configures it.
class RawBulletBoard {
public:
    explicit RawBulletBoard(const PhysicsBenchScene& scene)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -engine::PhysicsTuning::kGravity, 0));
        btVector3 boardHalf(scene.boardSize.x * 0.5f, scene.boardSize.y * 0.5f, scene.boardSize.z * 0.5f);
        // The box is centred half its height below the origin, which puts its top face at y = 0: a
        // 0.2 m high board sits at y = -0.1, and discs centred at y = 0.05 just touch it.
        AddStatic(boardHalf, btTransform(btQuaternion::getIdentity(), btVector3(0, -boardHalf.y(), 0)),
                  PhysicsBenchScene::kBoardFriction, 0.0f);
        btVector3 wallHalf(scene.wallSize.x * 0.5f, scene.wallSize.y * 0.5f, scene.wallSize.z * 0.5f);
        for (const auto& w : scene.walls) {
            // Turning by the wall's own angle on the ring points its local z, the thin side,
            // outwards and lays its long side along the ring. At a quarter turn the wall stands on
            // the x axis with its thickness along x.
            btTransform t(btQuaternion(btVector3(0, 1, 0), w.yawRadians),
                          btVector3(w.position.x, w.position.y, w.position.z));
            AddStatic(wallHalf, t, 0.0f, PhysicsBenchScene::kWallBounciness);
        }
        btVector3 discHalf(PhysicsBenchScene::kDiscRadius, PhysicsBenchScene::kDiscHeight * 0.5f,
                           PhysicsBenchScene::kDiscRadius);
        for (const auto& d : scene.discs) {
            auto shape = std::make_unique<btCylinderShape>(discHalf);
            shape->setMargin(MarginFor(discHalf));
            // Bullet does not derive inertia from the mass by itself; left at zero, the disc could
            // not be set spinning by contacts.
            btVector3 inertia(0, 0, 0);
            shape->calculateLocalInertia(PhysicsBenchScene::kDiscMass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(PhysicsBenchScene::kDiscMass, nullptr, shape.get(),
                                                          inertia);
            info.m_startWorldTransform.setOrigin(btVector3(d.position.x, d.position.y, d.position.z));
            info.m_friction = PhysicsBenchScene::kDiscFriction;
            info.m_restitution = PhysicsBenchScene::kDiscBounciness;
            auto body = std::make_unique<btRigidBody>(info);
            // Zero on y freezes the height, as FREEZE_POSITION_Y does for the engine's discs, so
            // gravity and contacts move a disc only in the plane.
            body->setLinearFactor(btVector3(1, 0, 1));
            body->setSleepingThresholds(engine::PhysicsTuning::kSleepLinearSpeed,
                                        engine::PhysicsTuning::kSleepAngularSpeed);
            body->setLinearVelocity(btVector3(d.velocity.x, d.velocity.y, d.velocity.z));
            // Bullet sweeps a body whose motion in one step exceeds the threshold. A disc pushed
            // at 3 m/s on both axes covers about 0.085 m in 0.02 s, more than its own radius, so
            // an unswept step could carry it deep into a 0.1 m wall.
            float half = discHalf.minAxis();
            body->setCcdMotionThreshold(engine::PhysicsTuning::kCcdMotionShare * half);
            body->setCcdSweptSphereRadius(engine::PhysicsTuning::kCcdSweptShare * half);
            world_.addRigidBody(body.get());
            shapes_.push_back(std::move(shape));
            bodies_.push_back(std::move(body));
        }
    }
    // The bodies, static objects and shapes are destroyed before the world, being declared after
    // it, so the world must let go of them here or its own destructor would reach freed objects.
    // Going from the back keeps the remaining indices valid as the array shrinks.
    ~RawBulletBoard() {
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }

    void Step(float dt) {
        StepRawBulletWorld(world_, dispatcher_, dt);
    }

private:
    // Adds an immovable box. It is a plain collision object without mass, and both its shape and
    // the object are kept by this class, since Bullet stores only raw pointers.
    void AddStatic(const btVector3& half, const btTransform& pose, float friction, float restitution) {
        auto shape = std::make_unique<btBoxShape>(half);
        shape->setMargin(MarginFor(half));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(pose);
        object->setFriction(friction);
        object->setRestitution(restitution);
        // Statics are masked out of each other's pairs: the walls stand on the board's top face,
        // and those lasting contacts would otherwise cost time for nothing.
        world_.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        shapes_.push_back(std::move(shape));
        statics_.push_back(std::move(object));
    }

    // Declaration order matters: the dispatcher takes the configuration, and the world takes all
    // four members above it, so they must be built first and outlive it.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void BM_PhysicsStepRawBullet(benchmark::State& state) {
    PhysicsBenchScene scene(int(state.range(0)));
    RawBulletBoard board(scene);
    // The simulation carries on from one iteration to the next, so only stepping is timed, not
    // building, and the discs' motion evolves during the run.
    for (auto _ : state) board.Step(0.02f);
    state.counters["discs"] = double(scene.discs.size());
}
// Density differs between the sizes: 20 discs lie on the minimum 1.43 m radius, while 1000 widen
// the board to about 3.4 m. Compare engine and Bullet at equal counts.
BENCHMARK(BM_PhysicsStepRawBullet)->Arg(20)->Arg(150)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same board as scene objects with components, stepped through the scene's physics hook.
class EngineBoard {
public:
    // With sensors, each disc is the game's piece: its body and solid, and a trigger child of the same shape on a
    // layer that meets only the auras' layer, as the auras see pieces.
    static constexpr int kPieceLayer = 8, kSensorLayer = 18, kAuraLayer = 16;

    explicit EngineBoard(const PhysicsBenchScene& scene, bool withSensors = false) {
        // Layer collisions are shared by the whole process, so a board starts from the defaults
        // whatever ran before it.
        engine::Physics::ResetLayerCollisions();
        // Cuts the sensor layer off from 31 of the 32 layers, itself included. Nothing built here
        // is put on the remaining aura layer, so the triggers are carried along without a partner
        // to detect.
        if (withSensors)
            for (int layer = 0; layer < 32; ++layer)
                if (layer != kAuraLayer) engine::Physics::IgnoreLayerCollision(kSensorLayer, layer);
        engine::Time::SetFixedDeltaTime(0.02f);
        engine::Scene& s = engine_.CurrentScene();
        engine::GameObject* board = s.CreateObject("Board");
        board->transform().SetPosition(glm::vec3(0, -0.5f * scene.boardSize.y, 0));
        auto* boardBox = board->AddComponent<engine::BoxCollider>();
        boardBox->SetSize(scene.boardSize);
        boardBox->SetFriction(PhysicsBenchScene::kBoardFriction);
        boardBox->SetBounciness(0.0f);
        for (const auto& w : scene.walls) {
            engine::GameObject* wall = s.CreateObject("Wall");
            wall->tag = "Wall";
            wall->transform().SetPosition(w.position);
            wall->transform().SetRotation(glm::angleAxis(w.yawRadians, glm::vec3(0, 1, 0)));
            auto* box = wall->AddComponent<engine::BoxCollider>();
            box->SetSize(scene.wallSize);
            box->SetFriction(0.0f);
            box->SetBounciness(PhysicsBenchScene::kWallBounciness);
        }
        for (const auto& d : scene.discs) {
            engine::GameObject* disc = s.CreateObject("Disc");
            disc->transform().SetPosition(d.position);
            auto* rb = disc->AddComponent<engine::Rigidbody>();
            rb->SetMass(PhysicsBenchScene::kDiscMass);
            rb->SetAngularDamping(0.0f);
            rb->SetConstraints(engine::RigidbodyConstraints::FREEZE_POSITION_Y);
            auto* cyl = disc->AddComponent<engine::CylinderCollider>();
            cyl->SetRadius(PhysicsBenchScene::kDiscRadius);
            cyl->SetHeight(PhysicsBenchScene::kDiscHeight);
            cyl->SetFriction(PhysicsBenchScene::kDiscFriction);
            cyl->SetBounciness(PhysicsBenchScene::kDiscBounciness);
            rb->SetVelocity(d.velocity);
            if (!withSensors) continue;
            disc->layer = kPieceLayer;
            // The trigger is a child without a Rigidbody of its own and follows the disc. It
            // doubles the disc colliders: 1000 discs bring 2000 cylinders.
            engine::GameObject* sensor = s.CreateObject("Trigger", &disc->transform());
            sensor->layer = kSensorLayer;
            auto* trigger = sensor->AddComponent<engine::CylinderCollider>();
            trigger->SetRadius(PhysicsBenchScene::kDiscRadius);
            trigger->SetHeight(PhysicsBenchScene::kDiscHeight);
            trigger->SetIsTrigger(true);
        }
        world_ = engine::PhysicsWorld::For(&s);
        // Comes after every object has been placed, and before the timed steps begin.
        world_->SyncTransforms();
    }
    // Drops the sensor rules so that they do not leak into the next benchmark.
    ~EngineBoard() { engine::Physics::ResetLayerCollisions(); }
    // Steps the physics world directly, leaving the rest of the engine's frame out of the
    // measurement.
    void Step(float dt) { world_->Step(dt); }

private:
    engine::Engine engine_;
    // Not owned: obtained for the scene held by the engine above, and used only while that engine
    // lives.
    engine::PhysicsWorld* world_;
};

void BM_PhysicsStepEngine(benchmark::State& state) {
    PhysicsBenchScene scene(int(state.range(0)));
    EngineBoard board(scene);
    for (auto _ : state) board.Step(0.02f);
    state.counters["discs"] = double(scene.discs.size());
}
BENCHMARK(BM_PhysicsStepEngine)->Arg(20)->Arg(150)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Differs from the plain engine benchmark only in the layers and trigger children, so the gap
// between the two at one count is what the sensors cost.
void BM_PhysicsStepEnginePiece(benchmark::State& state) {
    PhysicsBenchScene scene(int(state.range(0)));
    EngineBoard board(scene, true);
    for (auto _ : state) board.Step(0.02f);
    state.counters["discs"] = double(scene.discs.size());
}
BENCHMARK(BM_PhysicsStepEnginePiece)->Arg(20)->Arg(150)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
