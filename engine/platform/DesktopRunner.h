#pragma once
#include <memory>
#include <string>

#include "engine/platform/Window.h"

namespace engine {

class Engine;

struct DesktopOptions {
    WindowSettings window;
    int frames = -1;             // stop after this many frames; −1: until the window is closed
    std::string screenshotPath;  // when set: a PNG of the last frame (needs frames > 0)
    bool audio = true;           // open the sound device (silence when there is none)
};

// Runs the engine in a desktop window: each frame it moves the window's events into engine::Input, ticks the
// engine, draws the current scene through the scene's draw hook, swaps and holds the frame-rate cap.
// Open it before building the first scene, so the scene sees the real screen size.
class DesktopRunner {
public:
    // The window, the renderer and (when asked) the sound device; none when no window could be opened.
    static std::unique_ptr<DesktopRunner> Open(const DesktopOptions& options);
    ~DesktopRunner();
    // 0 when it ran (and the screenshot, if asked for, was written); 1 when the screenshot could not be written.
    // With a screenshot the frames are stepped at a fixed 1/60 s so the picture is the same on every run.
    int Run(Engine& engine);
    // Writes RGBA pixels (top row first) as a PNG; false (logged) on failure.
    static bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba);

private:
    DesktopRunner() = default;
    DesktopOptions options_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<class SceneRenderer> renderer_;
};

}  // namespace engine
