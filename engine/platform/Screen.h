#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The window modes, numbered as the settings store them.
enum class FullScreenMode { EXCLUSIVE_FULLSCREEN = 0, FULLSCREEN_WINDOW = 1, MAXIMIZED_WINDOW = 2, WINDOWED = 3 };

struct Resolution {
    int width = 0;   // pixels
    int height = 0;  // pixels
    int refreshRateNumerator = 60;
    int refreshRateDenominator = 1;
    double RefreshRate() const {  // Hz
        return refreshRateDenominator > 0 ? double(refreshRateNumerator) / refreshRateDenominator : 0.0;
    }
    bool operator==(const Resolution&) const = default;
};

// What the screen settings act on: the desktop window, or nothing when headless.
class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual std::vector<Resolution> Resolutions() = 0;
    virtual Resolution CurrentResolution() = 0;
    virtual void SetResolution(int width, int height, FullScreenMode mode) = 0;
    virtual void SetVSyncCount(int count) = 0;
};

// The screen as the game sees it: its size in pixels, display modes, frame pacing. Headless it is a 1920×1080
// screen that accepts every setting and shows nothing.
class Screen {
public:
    static int Width();
    static int Height();
    // Called by the window when it is resized (and by tests that want another shape).
    static void SetSize(int width, int height);

    static std::vector<Resolution> Resolutions();
    static Resolution CurrentResolution();
    static FullScreenMode Mode();
    static void SetResolution(int width, int height, FullScreenMode mode);

    // Frames per second the loop is held to; 0 or less means as fast as it can.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    // 0 off, 1 wait for every vertical blank, -1 adaptive (late frames tear rather than wait).
    static int VSyncCount();
    static void SetVSyncCount(int count);

    // The largest rectangle of the given aspect centred in a width×height screen, in 0..1 screen fractions
    // (x, y, width, height); the rest is letterbox.
    static glm::vec4 LetterboxRect(int width, int height, float aspect);

    static void SetBackend(DisplayBackend* backend);
    static void ResetForTests();
};

}  // namespace engine
