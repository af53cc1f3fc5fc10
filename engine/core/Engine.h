#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

// Owns the current scene and runs the frame: fixed physics steps by an accumulator, then updates, routines,
// late updates, end-of-frame routines and drawing.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Instance();

    // The longest frame the loop will simulate, seconds; a longer stall is dropped rather than caught up.
    float maximumDeltaTime = 1.0f / 3.0f;
    // The most physics steps one frame runs. A frame that owes more (a long frame at a high time scale) drops the
    // rest of its simulated time, so the game runs slower instead of stalling; 20 covers the longest frame above
    // at a time scale of 1 with the 0.02 s step. More lets a high time scale cost that many steps a frame.
    int maximumFixedStepsPerFrame = 20;

    Scene& CurrentScene() { return *scene_; }

    // A scene is built by a function that fills an empty scene.
    void RegisterScene(const std::string& name, std::function<void(Scene&)> builder);
    // Replaces the current scene at the end of the frame (at once when no frame is running). An unknown name is
    // logged and the current scene stays.
    void LoadScene(const std::string& name);
    bool HasScene(const std::string& name) const { return builders_.count(name) > 0; }
    // The registered scenes' names, sorted.
    std::vector<std::string> SceneNames() const;

    // Called at the start of every frame, before the physics steps (the platform's pumps: input, web replies).
    void AddFrameHook(std::function<void()> hook) { frameHooks_.push_back(std::move(hook)); }

    void Tick(float frameDeltaSeconds);
    int64_t FixedStepsLastFrame() const { return fixedStepsLastFrame_; }

private:
    void DoLoadScene(const std::string& name);

    std::unique_ptr<Scene> scene_;
    std::map<std::string, std::function<void(Scene&)>> builders_;
    std::vector<std::function<void()>> frameHooks_;
    std::string pendingScene_;
    bool inFrame_ = false;
    int64_t accumulator_ = 0;
    int64_t fixedStepsLastFrame_ = 0;
};

// Steps an engine with a fixed frame delta and no window: what every test and the headless program use.
class HeadlessDriver {
public:
    explicit HeadlessDriver(Engine& engine, float frameDeltaSeconds = 1.0f / 60.0f)
        : engine_(engine), frameDelta_(frameDeltaSeconds) {}
    void RunFrames(int frames);
    void RunSeconds(float seconds);
    // Runs until the predicate holds (checked after each frame) or maxFrames pass; true if it held.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);
    float FrameDelta() const { return frameDelta_; }

private:
    Engine& engine_;
    float frameDelta_;
};

}  // namespace engine
