/*
 * Wraps an SDL window with an OpenGL context and connects it to Input and Screen. Open creates
 * both and registers the window as Screen's backend, so later display settings arrive here as
 * calls, and the resulting drawable size is passed back to Screen. PumpEvents turns SDL events
 * into queued input in drawable pixels with y up. In a frame, pixels are read before SwapBuffers,
 * and PaceFrame follows it to hold the rate cap.
 */
#include "engine/platform/Window.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_map>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // The time the last frame was counted from, which PaceFrame may set to the scheduled moment
    // instead of the actual one.
    std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
    std::unordered_map<SDL_FingerID, int> fingers;  // SDL's finger ids to small ones; 0 is the mouse's
    // Only grows, so a number is not reused when another finger touches down later.
    int nextFinger = 1;
};

namespace {

// The three ranges work by offset and need letters, digits and F1 to F12 to be consecutive in both
// enums: SDLK_c is SDLK_a + 2 and becomes A + 2. Other keys are listed singly, and NONE makes
// PumpEvents drop the event.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::ALPHA0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::BACKSPACE;
        case SDLK_TAB: return KeyCode::TAB;
        case SDLK_RETURN: return KeyCode::RETURN;
        case SDLK_ESCAPE: return KeyCode::ESCAPE;
        case SDLK_SPACE: return KeyCode::SPACE;
        case SDLK_DELETE: return KeyCode::DELETE;
        case SDLK_UP: return KeyCode::UP_ARROW;
        case SDLK_DOWN: return KeyCode::DOWN_ARROW;
        case SDLK_LEFT: return KeyCode::LEFT_ARROW;
        case SDLK_RIGHT: return KeyCode::RIGHT_ARROW;
        case SDLK_HOME: return KeyCode::HOME;
        case SDLK_END: return KeyCode::END;
        case SDLK_PAGEUP: return KeyCode::PAGE_UP;
        case SDLK_PAGEDOWN: return KeyCode::PAGE_DOWN;
        case SDLK_KP_ENTER: return KeyCode::KEYPAD_ENTER;
        case SDLK_LSHIFT: return KeyCode::LEFT_SHIFT;
        case SDLK_RSHIFT: return KeyCode::RIGHT_SHIFT;
        case SDLK_LCTRL: return KeyCode::LEFT_CONTROL;
        case SDLK_RCTRL: return KeyCode::RIGHT_CONTROL;
        case SDLK_LALT: return KeyCode::LEFT_ALT;
        case SDLK_RALT: return KeyCode::RIGHT_ALT;
        default: return KeyCode::NONE;
    }
}

int MapButton(Uint8 b) {
    if (b == SDL_BUTTON_LEFT) return 0;
    if (b == SDL_BUTTON_RIGHT) return 1;
    if (b == SDL_BUTTON_MIDDLE) return 2;
    // PumpEvents skips buttons mapped to -1.
    return -1;
}

// Gives the fullscreen flags only. Maximized is not one of them, so Open adds that flag itself.
Uint32 ModeFlags(FullScreenMode mode) {
    switch (mode) {
        case FullScreenMode::EXCLUSIVE_FULLSCREEN: return SDL_WINDOW_FULLSCREEN;
        case FullScreenMode::FULLSCREEN_WINDOW: return SDL_WINDOW_FULLSCREEN_DESKTOP;
        default: return 0;
    }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    // SDL counts these initialisations, so each failure return below has to give this one back, as
    // the destructor does on the normal path.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Window: no video: ") + SDL_GetError());
        return nullptr;
    }
    // SDL applies GL attributes when the window is created; setting them after SDL_CreateWindow
    // would be too late for this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    auto impl = std::make_unique<Impl>();
    // With high DPI allowed, the drawable can have more pixels than the window has points, which
    // is why the two sizes are kept apart throughout.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | ModeFlags(settings.mode);
    if (settings.mode == FullScreenMode::MAXIMIZED_WINDOW) flags |= SDL_WINDOW_MAXIMIZED;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    // A window larger than the screen would be cut: shrink it, keeping its shape, to the screen's usable area.
    int width = settings.width, height = settings.height;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        // The smaller ratio makes both sides fit. For 2560x1440 in a usable area of 1280x1000, k =
        // min(0.5, 0.694) = 0.5, which opens at 1280x720.
        const double k = std::min(double(usable.w) / width, double(usable.h) / height);
        width = std::max(1, int(width * k));
        height = std::max(1, int(height * k));
        Log::Info("Window: " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                  " does not fit the screen; opening at " + std::to_string(width) + "x" + std::to_string(height) + ".");
    }
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, flags);
    if (!impl->window) {
        Log::Error(std::string("Window: cannot create the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    // epoxy encodes 3.3 as 33 and asks the current context, which SDL_GL_CreateContext has just
    // made current. The second test therefore has to follow the creation.
    if (!impl->context || epoxy_gl_version() < 33) {
        Log::Error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        if (impl->context) SDL_GL_DeleteContext(impl->context);
        SDL_DestroyWindow(impl->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Log::Info(std::string("Window: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    std::unique_ptr<Window> w(new Window(std::move(impl)));
    w->SetVSyncCount(settings.vsync);
    // The backend must be registered before SetResolution, or Screen would only store the request
    // and the window would not be touched.
    Screen::SetBackend(w.get());
    Screen::SetResolution(width, height, settings.mode);
    w->UpdateScreenSize();
    // Typed characters arrive as SDL_TEXTINPUT events, separately from key presses, and only while
    // text input is on.
    SDL_StartTextInput();
    return w;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() {
    // Detached first, so Screen is not left with a pointer to a window being torn down. The
    // context then goes before the window it was created for.
    Screen::SetBackend(nullptr);
    SDL_StopTextInput();
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Asked from SDL on each call and not cached, so the answer is current after a resize.
int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

void Window::UpdateScreenSize() { Screen::SetSize(DrawableWidth(), DrawableHeight()); }

// Empties the queue even after a quit event, then returns false so the caller can finish its
// frame. Call it before the tick that should see the input.
bool Window::PumpEvents() {
    bool open = true;
    int winW = 1, winH = 1;
    SDL_GetWindowSize(impl_->window, &winW, &winH);
    // Events come in window points with y down; the game reads drawable pixels with y up.
    float sx = float(DrawableWidth()) / float(std::max(1, winW));
    float sy = float(DrawableHeight()) / float(std::max(1, winH));
    // For a 1280x720-point window with a 2560x1440 drawable, the factors are 2 and the point (100,
    // 50) becomes (200, 1340). The factors are captured by reference, so a resize handled below
    // changes the conversion at once.
    auto toPixels = [&](float x, float y) { return glm::vec2(x * sx, float(DrawableHeight()) - y * sy); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    // Updated in the middle of the queue, so that later events in the same pass
                    // are converted with the new size.
                    UpdateScreenSize();
                    SDL_GetWindowSize(impl_->window, &winW, &winH);
                    sx = float(DrawableWidth()) / float(std::max(1, winW));
                    sy = float(DrawableHeight()) / float(std::max(1, winH));
                }
                break;
            case SDL_MOUSEMOTION: Input::QueueMouseMove(toPixels(float(e.motion.x), float(e.motion.y))); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int b = MapButton(e.button.button);
                if (b < 0) break;
                // The position is queued ahead of the button, so the press is taken where it
                // happened even if no motion event came first.
                Input::QueueMouseMove(toPixels(float(e.button.x), float(e.button.y)));
                // A mouse that SDL made from a touch must not become a second touch.
                Input::QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, e.button.which != SDL_TOUCH_MOUSEID);
                break;
            }
            case SDL_MOUSEWHEEL: Input::QueueScroll(glm::vec2(float(e.wheel.x), float(e.wheel.y))); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Held keys repeat in SDL; dropping repeats leaves one press and one release.
                // Repeated characters still come through as text.
                if (e.key.repeat) break;
                if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::NONE) Input::QueueKey(k, e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: Input::QueueText(e.text.text); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int id;
                auto it = impl_->fingers.find(e.tfinger.fingerId);
                if (it == impl_->fingers.end()) {
                    // A move or release of a finger whose start was not seen has no number, so it
                    // is ignored instead of beginning a touch halfway.
                    if (e.type != SDL_FINGERDOWN) break;
                    id = impl_->nextFinger++;
                    impl_->fingers[e.tfinger.fingerId] = id;
                } else {
                    id = it->second;
                }
                // SDL gives finger positions as fractions of the window with y down. On a drawable
                // 1440 high, y = 0.25 becomes 0.75 * 1440 = 1080.
                glm::vec2 p(e.tfinger.x * float(DrawableWidth()), (1.0f - e.tfinger.y) * float(DrawableHeight()));
                TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::BEGAN
                                   : e.type == SDL_FINGERUP ? TouchPhase::ENDED
                                                            : TouchPhase::MOVED;
                Input::QueueTouch(id, phase, p);
                // Erased only after the release is queued. If SDL uses the same finger id again,
                // it gets a fresh number and counts as a new touch.
                if (e.type == SDL_FINGERUP) impl_->fingers.erase(e.tfinger.fingerId);
                break;
            }
            default: break;
        }
    }
    return open;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(impl_->window); }

// Sleeps until one frame budget after the previous frame's time. At 50 fps the budget is 20 ms:
// with the last frame at 80 ms, arriving at 93 sleeps until 100. Without a cap it only records the
// time, so a cap switched on later starts from a recent frame.
void Window::PaceFrame() {
    using clock = std::chrono::steady_clock;
    int fps = Screen::TargetFrameRate();
    auto now = clock::now();
    if (fps > 0) {
        auto budget = std::chrono::nanoseconds(1'000'000'000LL / fps);
        auto due = impl_->lastFrame + budget;
        if (now < due) {
            std::this_thread::sleep_until(due);
            // Takes the planned moment and not the actual wake-up, so small oversleeps do not add
            // up and lower the rate.
            now = due;
        } else if (now - due > budget) {
            now = clock::now();  // far behind: start counting afresh instead of racing to catch up
        } else {
            // Slightly late: the schedule is kept. Due at 100 ms but arriving at 105, the next
            // frame is still due at 120 and makes up the delay.
            now = due;
        }
    }
    impl_->lastFrame = now;
}

// Reads the back buffer, so it has to run after drawing and before SwapBuffers. The result has
// width * height * 4 bytes, with the size set through the parameters.
std::vector<unsigned char> Window::ReadPixels(int& width, int& height) const {
    width = DrawableWidth();
    height = DrawableHeight();
    std::vector<unsigned char> pixels(std::size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom up; images run top down.
    std::vector<unsigned char> flipped(pixels.size());
    std::size_t row = std::size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.data() + std::size_t(height - 1 - y) * row, row, flipped.data() + std::size_t(y) * row);
    return flipped;
}

std::vector<Resolution> Window::Resolutions() {
    std::vector<Resolution> out;
    // SDL returns a negative index on failure; display 0 is used then.
    int display = std::max(0, SDL_GetWindowDisplayIndex(impl_->window));
    // A negative count on failure skips the loop, and the fallback below still gives the list one
    // entry.
    int n = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(display, i, &m) == 0) out.push_back(Resolution{m.w, m.h, m.refresh_rate, 1});
    }
    // SDL lists the largest first; the settings list reads better smallest first.
    std::reverse(out.begin(), out.end());
    if (out.empty()) out.push_back(CurrentResolution());
    return out;
}

Resolution Window::CurrentResolution() {
    SDL_DisplayMode m;
    int display = std::max(0, SDL_GetWindowDisplayIndex(impl_->window));
    // Only exclusive fullscreen takes over the display's mode. In the other modes the desktop
    // keeps its own, so the window's size is reported instead.
    if (SDL_GetCurrentDisplayMode(display, &m) == 0 && Screen::Mode() == FullScreenMode::EXCLUSIVE_FULLSCREEN)
        return Resolution{m.w, m.h, m.refresh_rate, 1};
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    // SDL reports 0 when the rate is unknown; 60 stands in for it.
    int hz = SDL_GetCurrentDisplayMode(display, &m) == 0 && m.refresh_rate > 0 ? m.refresh_rate : 60;
    return Resolution{w, h, hz, 1};
}

// Usually reached through Screen::SetResolution, which stores the mode first.
void Window::SetResolution(int width, int height, FullScreenMode mode) {
    SDL_Window* w = impl_->window;
    // Fullscreen is left before anything else, so that each mode starts from an ordinary window
    // whichever mode came before.
    SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowBordered(w, SDL_TRUE);
    switch (mode) {
        case FullScreenMode::EXCLUSIVE_FULLSCREEN: {
            // The unknown format and the rate of 0 leave both open, so SDL matches mainly on size.
            // If no mode is large enough the call returns null and the window's fullscreen mode is
            // left as it was.
            SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr}, got;
            int display = std::max(0, SDL_GetWindowDisplayIndex(w));
            if (SDL_GetClosestDisplayMode(display, &want, &got)) SDL_SetWindowDisplayMode(w, &got);
            SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN);
            break;
        }
        // Uses the desktop's own resolution, so width and height have no effect here.
        case FullScreenMode::FULLSCREEN_WINDOW: SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP); break;
        case FullScreenMode::MAXIMIZED_WINDOW:
            SDL_SetWindowSize(w, width, height);
            SDL_MaximizeWindow(w);
            break;
        case FullScreenMode::WINDOWED:
            // Restored first, because a window that is still maximized would not take on the
            // requested size.
            SDL_RestoreWindow(w);
            SDL_SetWindowSize(w, width, height);
            break;
    }
    // Screen gets the size that resulted, which can differ from the request through high DPI or
    // the choice of display mode.
    UpdateScreenSize();
}

void Window::SetVSyncCount(int count) {
    // Adaptive sync is optional in drivers. A nonzero result means it was refused, and the call
    // below then uses 1, since count is not 0.
    if (count < 0 && SDL_GL_SetSwapInterval(-1) == 0) return;
    // No adaptive sync on this driver: plain vertical sync is the closest.
    SDL_GL_SetSwapInterval(count != 0 ? 1 : 0);
}

}  // namespace engine
