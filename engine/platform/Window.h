#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Screen.h"

namespace engine {

struct WindowSettings {
    std::string title = "soulshot";
    int width = 1280;   // pixels
    int height = 720;   // pixels
    FullScreenMode mode = FullScreenMode::WINDOWED;
    int vsync = 1;      // 0 off, 1 on, -1 adaptive (falls back to on where the driver has none)
    bool hidden = false;
};

// The desktop window with its OpenGL 3.3 core context. It feeds engine::Input and engine::Screen.
class Window : public DisplayBackend {
public:
    // None (and the reason logged) when there is no display or no GL 3.3.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window() override;

    // Moves the pending window events into engine::Input; false once the window was asked to close.
    bool PumpEvents();
    void SwapBuffers();
    // Sleeps so that the loop holds Screen::TargetFrameRate(); call once a frame after swapping.
    void PaceFrame();

    int DrawableWidth() const;
    int DrawableHeight() const;
    // The back buffer's pixels, RGBA, top row first.
    std::vector<unsigned char> ReadPixels(int& width, int& height) const;

    std::vector<Resolution> Resolutions() override;
    Resolution CurrentResolution() override;
    void SetResolution(int width, int height, FullScreenMode mode) override;
    void SetVSyncCount(int count) override;

    struct Impl;

private:
    explicit Window(std::unique_ptr<Impl> impl);
    void UpdateScreenSize();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
