/*
 * Keeps the quit request and its exit code in atomics, so one thread can ask while another polls.
 */
#include "engine/services/Application.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<bool> quitRequested{false};
std::atomic<int> exitCode{0};
}  // namespace

void Application::Quit(int code) {
    // The first request decides how the program ends.
    if (!quitRequested.exchange(true)) {
        exitCode = code;
        Log::Info("Quit requested");
    }
}

int Application::ExitCode() { return exitCode.load(); }

bool Application::QuitRequested() { return quitRequested.load(); }

// Clearing the flag lets the next Quit count as the first again and set its code.
void Application::ResetQuit() {
    quitRequested = false;
    exitCode = 0;
}

}  // namespace engine
