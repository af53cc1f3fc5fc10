/*
 * Runs the game one frame at a time and swaps scenes between frames. Tick limits the frame time,
 * advances the clock, calls the hooks, pays the scaled time out in fixed physics steps, then
 * updates, draws and frees what was destroyed. A scene asked for during a frame waits in
 * pendingScene_ until that frame is over. HeadlessDriver calls the same Tick with a constant
 * delta.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/EngineReset.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine() : scene_(std::make_unique<Scene>("Main")) {
    g_engine = this;
    Time::Reset();
    EngineReset::RunAll();
    Scene::SetCurrent(scene_.get());
}

// The scene goes first, while Instance still returns this engine, so that code run by its teardown
// can reach it. g_engine is cleared only if a later engine has not taken its place.
Engine::~Engine() {
    scene_.reset();
    Scene::SetCurrent(nullptr);
    if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Instance() { return g_engine; }

void Engine::RegisterScene(const std::string& name, std::function<void(Scene&)> builder) {
    builders_[name] = std::move(builder);
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

void Engine::LoadScene(const std::string& name) {
    if (!builders_.count(name)) {
        Log::Error("Unknown scene: " + name);
        return;
    }
    // Tick holds a reference to the scene for the whole frame, so replacing it now would leave
    // that dangling. With several requests in a frame the last one wins.
    if (inFrame_) pendingScene_ = name;
    else DoLoadScene(name);
}

void Engine::DoLoadScene(const std::string& name) {
    // The old scene is torn down completely before the new one is built, as singletons republish themselves.
    scene_->Clear();
    scene_ = std::make_unique<Scene>(name);
    Scene::SetCurrent(scene_.get());
    Time::MarkLevelLoad();
    accumulator_ = 0;
    builders_[name](*scene_);
}

void Engine::Tick(float frameDeltaSeconds) {
    inFrame_ = true;
    float clamped = std::isfinite(frameDeltaSeconds) ? frameDeltaSeconds : 0.0f;
    if (clamped < 0.0f) clamped = 0.0f;
    if (clamped > maximumDeltaTime) clamped = maximumDeltaTime;
    int64_t unscaled = int64_t(std::llround(double(clamped) * Time::kNanosPerSecond));
    // Bounded before it becomes an integer: a huge time scale would overflow the clock. 1000 s is far more than the
    // step cap lets a frame simulate anyway.
    constexpr double kMaxScaledFrameNanos = 1000.0 * double(Time::kNanosPerSecond);
    int64_t scaled = int64_t(std::llround(std::min(double(unscaled) * double(Time::TimeScale()), kMaxScaledFrameNanos)));
    Time::AdvanceFrame(unscaled, scaled);

    for (auto& hook : frameHooks_) {
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Exception(e);
        }
    }

    Scene& scene = *scene_;
    scene.ProcessDelayedDestroys();
    scene.RunStarts();

    // Whole nanoseconds add up without rounding drift. With a 20 ms step, two frames of 16.7 ms
    // run no step, then one, and carry about 13.3 ms on.
    accumulator_ += scaled;
    int64_t step = Time::FixedStepNanos();
    fixedStepsLastFrame_ = 0;
    while (accumulator_ >= step) {
        if (fixedStepsLastFrame_ >= maximumFixedStepsPerFrame) {
            // Dropped, not carried: a carried debt would make every later frame hit the cap too.
            accumulator_ %= step;
            break;
        }
        scene.RunFixedStep(Time::FixedDeltaTime());
        accumulator_ -= step;
        ++fixedStepsLastFrame_;
    }

    scene.RunStarts();
    scene.RunUpdate();
    scene.RunLateUpdate();
    scene.RunEndOfFrame();
    Audio::Update();
    scene.Draw();
    scene.FreeDestroyed();
    inFrame_ = false;

    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        DoLoadScene(name);
    }
}

void HeadlessDriver::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Tick(frameDelta_);
}

void HeadlessDriver::RunSeconds(float seconds) {
    // The small subtraction absorbs float error: 0.3 s in frames of 0.1 s divides to slightly over
    // 3, which would round up to 4 frames instead of 3.
    int frames = int(std::ceil(double(seconds) / double(frameDelta_) - 1e-6));
    RunFrames(frames);
}

bool HeadlessDriver::RunUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        engine_.Tick(frameDelta_);
        if (predicate()) return true;
    }
    return false;
}

}  // namespace engine
