#pragma once

namespace engine {

// Quitting: the program's loop watches QuitRequested() and ends after the current frame.
class Application {
public:
    // exitCode: what the program returns (0: it did what it was asked; otherwise it could not).
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
    static int ExitCode();
    static void ResetQuit();  // tests
};

}  // namespace engine
