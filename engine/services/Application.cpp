#include "engine/services/Application.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<bool> quitRequested{false};
}

void Application::Quit() {
    if (!quitRequested.exchange(true)) Log::Info("Quit requested");
}

bool Application::QuitRequested() { return quitRequested.load(); }

void Application::ResetQuit() { quitRequested = false; }

}  // namespace engine
