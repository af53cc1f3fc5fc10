// The game's whole frame with a board full of moving discs, beside the same discs in a raw Bullet world, in one run
// so that what the game adds to the physics reads as a ratio on a noisy machine.
//
// The game side is the real run scene, entered from its menu, during a shot: the turn is active, so contacts run
// the game's own handlers. Its frame is 0.02 s long, so that every frame holds exactly one fixed step and compares
// with one step of the raw world. The raw world is built from the game's own colliders (the same shapes, poses,
// materials and constraints; the triggers left out) and does the least a game must do with it: slow the discs as
// the pieces slow themselves and see who touches whom.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include <sys/resource.h>
#include <time.h>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "app/RunScene.h"
#include "bench/RawBulletStep.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/TypeOverTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTuning.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Window.h"
#include "engine/render/SceneRenderer.h"
#include "engine/services/Application.h"
#include "engine/services/Random.h"
#include "game/core/Game.h"
#include "game/board/GameBoard.h"
#include "game/board/GameBoardGenerator.h"
#include "game/core/GamemodeAsset.h"
#include "game/core/Piece.h"
#include "game/core/PieceParameters.h"
#include "game/core/Player.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/MainMenu.h"

namespace {

constexpr float kFrameDelta = 0.02f;     // s: one fixed step a frame
constexpr int kKickEveryFrames = 100;    // frames between two fresh pushes of every disc
constexpr float kMaxPush = 3.0f;         // m/s, largest push on each axis
constexpr float kGridSpacing = 0.15f;    // m between disc centres on the starting grid
constexpr float kGridRadius = 1.15f;     // m, inside the board's wall ring
constexpr float kDiscCentreHeight = 0.05f;  // m above the board's plane

// The same pseudo-random pushes for both worlds.
class Pushes {
public:
    glm::vec3 Next() {
        float x = (Unit() * 2.0f - 1.0f) * kMaxPush;
        float z = (Unit() * 2.0f - 1.0f) * kMaxPush;
        return glm::vec3(x, 0.0f, z);
    }

private:
    float Unit() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return float(seed_ >> 8) / float(1u << 24);  // [0, 1)
    }
    std::uint32_t seed_ = 12345u;
};

// The run scene in a shot, with enemy discs added until the board holds the asked number.
class GameBoardFrame {
public:
    explicit GameBoardFrame(int discs) {
        engine::Log::SetEcho(false);
        engine::Random::SetSeed(7);
        engine::Time::SetTimeScale(1.0f);
        engine::Application::ResetQuit();
        engine_.RegisterScene("Run", BuildRunScene);
        engine_.LoadScene("Run");
        driver_ = std::make_unique<engine::HeadlessDriver>(engine_, kFrameDelta);
        driver_->RunFrames(1);
        const auto& modes = GamemodeAsset::LoadAll();
        if (modes.empty() || !MainMenu::Instance) return;
        MainMenu::Instance->EnterGame(&modes.front(), false);
        // The player's first placement of the round: the match board is out and waits for the Opus.
        ready_ = driver_->RunUntil(
            [] {
                // The guide's first-run lessons wait for a click; the bench clicks them away as the built-in player does.
                if (GameUI* ui = GameUI::Instance.Get())
                    if (EnemyScreen* box = ui->EnemyScreen.Get(); box && box->DisplayingMessage())
                        for (TypeOverTime* typewriter : {box->descTextMinimized.Get(), box->descTextFullscreen.Get()})
                            if (typewriter && typewriter->MessageActive()) typewriter->Clicked = true;
                Player* player = Player::Instance.Get();
                GameBoard* board = GameBoard::Instance.Get();
                return player && board && player->CurrentState == PlayerState::PLACING && player->FiringNewPiece() &&
                       board->content && board->content->ActiveInHierarchy() && board->Generator &&
                       board->Generator->ImpendingSummons == 0;
            },
            5000);
        GameBoard* board = GameBoard::Instance.Get();
        if (!ready_ || !board || !Game::Instance) return;
        // The round's own discs make way for the asked number; any other body (the Opus in hand) counts too.
        board->EmptyBoard();
        std::vector<glm::vec3> taken;
        for (engine::Rigidbody* rb : Scene().FindObjectsOfType<engine::Rigidbody>())
            if (!rb->IsKinematic()) taken.push_back(rb->transform().Position());
        const int side = int(2.0f * kGridRadius / kGridSpacing) + 1;
        for (int row = 0; row < side && int(taken.size()) < discs; ++row) {
            for (int col = 0; col < side && int(taken.size()) < discs; ++col) {
                glm::vec3 at(-kGridRadius + float(col) * kGridSpacing, kDiscCentreHeight,
                             -kGridRadius + float(row) * kGridSpacing);
                if (at.x * at.x + at.z * at.z > kGridRadius * kGridRadius) continue;
                bool free = std::all_of(taken.begin(), taken.end(), [&](const glm::vec3& q) {
                    return glm::length(glm::vec2(q.x - at.x, q.z - at.z)) > 0.8f * kGridSpacing;
                });
                if (!free) continue;
                engine::GameObject* go = engine::Templates::Instantiate("Prefabs/Piece");
                Piece* piece = go ? go->GetComponent<Piece>() : nullptr;
                if (!piece) return;
                auto parameters = std::make_unique<PieceParameters>(piece);
                parameters->Owner = Enemy::Instance.Get();
                parameters->DiesOffBoard = false;
                piece->Init(std::move(parameters));
                piece->transform().SetPosition(at);
                piece->RB->SetPosition(at);
                taken.push_back(at);
            }
        }
        Game::Instance->TurnActive = true;
        Kick();
        driver_->RunFrames(1);
        for (Piece* p : board->GetPieces(Enemy::Instance.Get())) pieces_.emplace_back(p);
        discs_ = int(taken.size());
    }
    ~GameBoardFrame() {
        engine::Application::ResetQuit();
        engine::Log::SetEcho(true);
    }

    bool Ready() const { return ready_ && !pieces_.empty(); }
    int Discs() const { return discs_; }
    engine::Scene& Scene() { return engine_.CurrentScene(); }

    void Frame() {
        if (++frames_ % kKickEveryFrames == 0) Kick();
        driver_->RunFrames(1);
    }

private:
    void Kick() {
        GameBoard* board = GameBoard::Instance.Get();
        if (!board) return;
        for (Piece* p : board->GetPieces(Enemy::Instance.Get()))
            if (p->RB && !p->RB->IsKinematic()) p->RB->SetVelocity(pushes_.Next());
    }

    engine::Engine engine_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
    std::vector<engine::Handle<Piece>> pieces_;
    Pushes pushes_;
    bool ready_ = false;
    int discs_ = 0;
    long frames_ = 0;
};

// The game's solid colliders, copied into a Bullet world of their own and configured as the engine configures it.
// As in the game, a disc whose height is frozen does not meet the board's floor, which could not push it.
class RawBulletTwin {
public:
    explicit RawBulletTwin(engine::Scene& scene)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -engine::PhysicsTuning::kGravity, 0));
        GameBoard* board = GameBoard::Instance.Get();
        floor_ = board ? board->Floor.Get() : nullptr;
        for (engine::Collider* c : scene.FindObjectsOfType<engine::Collider>()) {
            if (c->IsTrigger() || !c->IsActiveAndEnabled()) continue;
            const engine::Transform& t = c->transform();
            glm::vec3 scale = t.LossyScale();
            auto shape = c->BuildShape(glm::abs(scale));
            glm::vec3 p = t.Position() + t.Rotation() * (c->Center() * scale);
            glm::quat q = t.Rotation();
            btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
            engine::Rigidbody* rb = c->AttachedRigidbody();
            if (rb) AddBody(*c, *rb, *shape, pose);
            else AddStatic(*c, *shape, pose);
            shapes_.push_back(std::move(shape));
        }
    }
    ~RawBulletTwin() {
        for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
            world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
    }


    void Step(float dt) {
        if (++steps_ % kKickEveryFrames == 0)
            for (auto& b : bodies_) {
                glm::vec3 v = pushes_.Next();
                b.body->setLinearVelocity(btVector3(v.x, v.y, v.z));
                b.body->activate(true);
            }
        for (auto& b : bodies_) {
            // The pieces' own resistance, as they apply it once a fixed step.
            btVector3 v = b.body->getLinearVelocity();
            float s = v.length();
            float cut = b.resistance * dt;
            b.body->setLinearVelocity(s <= cut ? btVector3(0, 0, 0) : v / s * (s - cut));
        }
        StepRawBulletWorld(world_, dispatcher_, dt);
    }

private:
    struct Body {
        std::unique_ptr<btRigidBody> body;
        float resistance;
    };

    void AddStatic(const engine::Collider& c, btCollisionShape& shape, const btTransform& pose) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(pose);
        object->setFriction(c.Friction());
        object->setRestitution(c.Bounciness());
        const int group = &c == floor_ ? kFloorGroup : btBroadphaseProxy::StaticFilter;
        world_.addCollisionObject(object.get(), group, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics_.push_back(std::move(object));
    }

    void AddBody(const engine::Collider& c, const engine::Rigidbody& rb, btCollisionShape& shape,
                 const btTransform& pose) {
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(rb.Mass(), inertia);
        btRigidBody::btRigidBodyConstructionInfo info(rb.Mass(), nullptr, &shape, inertia);
        info.m_startWorldTransform = pose;
        info.m_friction = c.Friction();
        info.m_restitution = c.Bounciness();
        auto body = std::make_unique<btRigidBody>(info);
        auto freeze = [&](engine::RigidbodyConstraints f) { return engine::HasFlag(rb.Constraints(), f) ? 0.0f : 1.0f; };
        using RC = engine::RigidbodyConstraints;
        body->setLinearFactor(btVector3(freeze(RC::FREEZE_POSITION_X), freeze(RC::FREEZE_POSITION_Y),
                                        freeze(RC::FREEZE_POSITION_Z)));
        body->setAngularFactor(btVector3(freeze(RC::FREEZE_ROTATION_X), freeze(RC::FREEZE_ROTATION_Y),
                                         freeze(RC::FREEZE_ROTATION_Z)));
        body->setSleepingThresholds(engine::PhysicsTuning::kSleepLinearSpeed,
                                    engine::PhysicsTuning::kSleepAngularSpeed);
        glm::vec3 v = rb.Velocity();
        body->setLinearVelocity(btVector3(v.x, v.y, v.z));
        btVector3 lo, hi;
        btTransform identity;
        identity.setIdentity();
        shape.getAabb(identity, lo, hi);
        float half = 0.5f * (hi - lo).minAxis();
        body->setCcdMotionThreshold(engine::PhysicsTuning::kCcdMotionShare * half);
        body->setCcdSweptSphereRadius(engine::PhysicsTuning::kCcdSweptShare * half);
        if (rb.IsKinematic()) return;
        const bool heightFrozen = engine::HasFlag(rb.Constraints(), engine::RigidbodyConstraints::FREEZE_POSITION_Y);
        world_.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter,
                            heightFrozen ? btBroadphaseProxy::AllFilter & ~kFloorGroup : btBroadphaseProxy::AllFilter);
        const Piece* piece = rb.gameObject()->GetComponent<Piece>();
        float resistance = piece && piece->Parameters ? piece->Parameters->Resistance : 0.0f;
        bodies_.push_back(Body{std::move(body), resistance});
    }

    static constexpr int kFloorGroup = 1 << 6;  // past Bullet's own filter groups

    const engine::Collider* floor_ = nullptr;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<Body> bodies_;
    Pushes pushes_;
    long steps_ = 0;
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Both in one benchmark: the game's frames and the raw world's steps are timed in alternation, so that the machine's
// mood of the moment weighs on both alike, and by this thread's processor time, which a busy machine disturbs less
// than the wall clock.
void BM_GameFrameBesideRawBullet(benchmark::State& state) {
    GameBoardFrame game(int(state.range(0)));
    if (!game.Ready()) {
        state.SkipWithError("the run scene did not reach a shot");
        return;
    }
    RawBulletTwin raw(game.Scene());
    double gameSeconds = 0.0, rawSeconds = 0.0;
    long frames = 0;
    for (auto _ : state) {
        const double t0 = ThreadCpuSeconds();
        game.Frame();
        const double t1 = ThreadCpuSeconds();
        raw.Step(kFrameDelta);
        const double t2 = ThreadCpuSeconds();
        gameSeconds += t1 - t0;
        rawSeconds += t2 - t1;
        ++frames;
    }
    state.counters["discs"] = game.Discs();
    state.counters["game_us"] = 1e6 * gameSeconds / double(std::max(1L, frames));
    state.counters["bullet_us"] = 1e6 * rawSeconds / double(std::max(1L, frames));
    state.counters["ratio"] = rawSeconds > 0.0 ? gameSeconds / rawSeconds : 0.0;
    state.SetLabel("game frame / Bullet alone, one 0.02 s step");
}
BENCHMARK(BM_GameFrameBesideRawBullet)->Arg(30)->Arg(150)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + 1e-6 * double(t.tv_usec); };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The same game frame drawn in a 1280x720 window and swapped, as the desktop program does it (no frame-rate cap).
// It needs a display: run it under Xvfb for the software renderer's figure.
void BM_WindowedGameFrame(benchmark::State& state) {
    engine::WindowSettings settings;
    settings.vsync = 0;
    std::unique_ptr<engine::Window> window = engine::Window::Open(settings);
    if (!window) {
        state.SkipWithError("no display to open a window on");
        return;
    }
    auto renderer = std::make_unique<engine::SceneRenderer>();
    if (!renderer->Init()) {
        state.SkipWithError("no renderer");
        return;
    }
    {
        GameBoardFrame game(int(state.range(0)));
        if (!game.Ready()) {
            state.SkipWithError("the run scene did not reach a shot");
            return;
        }
        game.Scene().SetDrawHook([&] {
            renderer->Render(*engine::Scene::Current(), window->DrawableWidth(), window->DrawableHeight());
        });
        // The software renderer draws on threads of its own: their time counts too, and it is steadier than the
        // wall clock on a busy machine.
        const double cpuBefore = ProcessCpuSeconds();
        for (auto _ : state) {
            window->PumpEvents();
            game.Frame();
            window->SwapBuffers();
        }
        state.counters["all_threads_cpu_ms"] =
            1e3 * (ProcessCpuSeconds() - cpuBefore) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
        game.Scene().SetDrawHook(nullptr);
        state.counters["discs"] = game.Discs();
    }
    renderer.reset();  // its GL objects go while the context still exists
}
BENCHMARK(BM_WindowedGameFrame)->Arg(150)->Unit(benchmark::kMillisecond)->MinTime(5.0)->UseRealTime();

}  // namespace
