/*
 * Owns the window, the renderer and, when asked for, the sound device, and drives the engine's
 * frame loop. Each pass pumps events, installs the draw hook, ticks the engine and then swaps;
 * drawing relies on the hook being called in between. Asking for a screenshot changes the timing
 * to fixed steps and turns frame pacing off, so the two modes differ in more than the final write.
 */
#include "engine/platform/DesktopRunner.h"

#include <chrono>
#include <vector>

#include <stb/stb_image_write.h>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SceneRenderer.h"
#include "engine/services/Application.h"

namespace engine {

// The buffer must hold width * height * 4 bytes with no padding between rows, as the stride passed
// is width * 4.
bool DesktopRunner::WritePng(const std::string& path, int width, int height, const unsigned char* rgba) {
    if (width <= 0 || height <= 0 || !stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4)) {
        Log::Error("Screenshot: cannot write '" + path + "'");
        return false;
    }
    Log::Info("Screenshot: wrote '" + path + "' (" + std::to_string(width) + "x" + std::to_string(height) + ")");
    return true;
}

std::unique_ptr<DesktopRunner> DesktopRunner::Open(const DesktopOptions& options) {
    // The constructor is private, so make_unique cannot be used. Returning early destroys the
    // runner, which releases what was already opened.
    std::unique_ptr<DesktopRunner> runner(new DesktopRunner());
    runner->options_ = options;
    runner->window_ = Window::Open(options.window);
    if (!runner->window_) return nullptr;
    // The renderer comes after the window because its GL calls need the context the window
    // creates.
    runner->renderer_ = std::make_unique<SceneRenderer>();
    if (!runner->renderer_->Init()) return nullptr;
    if (options.audio) Audio::InitDevice();
    return runner;
}

DesktopRunner::~DesktopRunner() {
    renderer_.reset();  // its GL objects go while the context still exists
    window_.reset();
    if (options_.audio) Audio::Shutdown();
}

int DesktopRunner::Run(Engine& engine) {
    const DesktopOptions& options = options_;
    Window* window = window_.get();
    SceneRenderer& renderer = *renderer_;

    // A path without a positive frame count is ignored, because no frame would be known as the
    // last.
    bool wantShot = !options.screenshotPath.empty() && options.frames > 0;
    std::vector<unsigned char> shot;
    int shotW = 0, shotH = 0;
    int frame = 0;
    auto last = std::chrono::steady_clock::now();
    bool open = true;
    // A quit asked for by the game (the menu's QUIT, the end of a built-in run) closes the window like its own
    // close button.
    while (open && !Application::QuitRequested() && (options.frames < 0 || frame < options.frames)) {
        open = window->PumpEvents();
        ++frame;
        bool lastFrame = options.frames > 0 && frame == options.frames;
        // The hook is set every frame: a scene load replaces the scene, and the new one must draw too.
        engine.CurrentScene().SetDrawHook([&, lastFrame] {
            renderer.Render(*Scene::Current(), window->DrawableWidth(), window->DrawableHeight());
            // Read inside the hook, before the swap, because the back buffer's contents are
            // undefined afterwards.
            if (wantShot && lastFrame) shot = window->ReadPixels(shotW, shotH);
        });
        auto now = std::chrono::steady_clock::now();
        float dt = wantShot ? 1.0f / 60.0f : std::chrono::duration<float>(now - last).count();
        last = now;
        engine.Tick(dt);
        window->SwapBuffers();
        if (!wantShot) window->PaceFrame();
    }
    // The hook refers to locals of this function, so it must not outlive the call.
    engine.CurrentScene().SetDrawHook(nullptr);
    int result = 0;
    if (wantShot) {
        if (shot.empty()) {
            Log::Error("Screenshot: the window closed before frame " + std::to_string(options.frames));
            result = 1;
        } else if (!WritePng(options.screenshotPath, shotW, shotH, shot.data())) {
            result = 1;
        }
    }
    return result;
}

}  // namespace engine
