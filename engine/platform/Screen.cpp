/*
 * Holds the screen's size, mode and pacing settings in one static state, and forwards the display
 * settings to a backend when one is set. With a window attached, the real size comes back through
 * SetSize; without one, the requested values are simply stored. There is no locking.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
    int width = 1920;
    int height = 1080;
    FullScreenMode mode = FullScreenMode::WINDOWED;
    int targetFrameRate = -1;
    int vsync = 1;
    DisplayBackend* backend = nullptr;
};

// A function-local static is built on first use, so other static initialisers may call Screen.
ScreenState& S() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }

void Screen::SetSize(int width, int height) {
    // At least 1, so that dividing by either side stays defined.
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}

std::vector<Resolution> Screen::Resolutions() {
    if (S().backend) return S().backend->Resolutions();
    return {Resolution{1280, 720, 60, 1}, Resolution{1600, 900, 60, 1}, Resolution{1920, 1080, 60, 1}};
}

Resolution Screen::CurrentResolution() {
    if (S().backend) return S().backend->CurrentResolution();
    return Resolution{S().width, S().height, 60, 1};
}

FullScreenMode Screen::Mode() { return S().mode; }

// The size is stored here only without a backend; a window reports the size it really got, which
// may differ from the request.
void Screen::SetResolution(int width, int height, FullScreenMode mode) {
    S().mode = mode;
    if (S().backend)
        S().backend->SetResolution(width, height, mode);
    else
        SetSize(width, height);
}

int Screen::TargetFrameRate() { return S().targetFrameRate; }
void Screen::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int Screen::VSyncCount() { return S().vsync; }

void Screen::SetVSyncCount(int count) {
    // The stored value is the clamped request; the driver may settle for something else.
    S().vsync = std::clamp(count, -1, 1);
    if (S().backend) S().backend->SetVSyncCount(S().vsync);
}

// A 1920x1080 screen with aspect 4:3 gives w = 1.333 / 1.778 = 0.75 and x = 0.125, which is a
// 240-pixel bar on each side. An equal aspect takes the second path and fills the screen.
glm::vec4 Screen::LetterboxRect(int width, int height, float aspect) {
    if (width <= 0 || height <= 0 || aspect <= 0.0f) return glm::vec4(0, 0, 1, 1);
    float screenAspect = float(width) / float(height);
    if (screenAspect > aspect) {  // too wide: bars left and right
        float w = aspect / screenAspect;
        return glm::vec4((1.0f - w) * 0.5f, 0.0f, w, 1.0f);
    }
    float h = screenAspect / aspect;  // too tall: bars above and below
    return glm::vec4(0.0f, (1.0f - h) * 0.5f, 1.0f, h);
}

// The pointer is not owned, so it must be cleared before the backend is destroyed.
void Screen::SetBackend(DisplayBackend* backend) { S().backend = backend; }

void Screen::ResetForTests() { S() = ScreenState{}; }

}  // namespace engine
