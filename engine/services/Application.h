#pragma once

namespace engine {

// Quitting: the program's loop watches QuitRequested() and ends after the current frame.
class Application {
public:
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();  // tests
};

}  // namespace engine
