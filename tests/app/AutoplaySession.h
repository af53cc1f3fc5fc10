#pragma once
// The surroundings of one autoplayed run in a test: a quiet log, the normal time scale, no quit pending, the seed,
// and settings of its own (what a player's settings hold, a finished tutorial bringing welcome lines, must not
// change the run). All of it is put back when the session ends.
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "engine/services/Random.h"
#include "engine/services/Settings.h"
#include "tests/engine/services/TempFolder.h"

class AutoplaySession {
public:
    explicit AutoplaySession(std::uint64_t seed) {
        engine::Log::SetEcho(false);
        engine::Time::SetTimeScale(1.0f);
        engine::Application::ResetQuit();
        engine::Random::SetSeed(seed);
        engine::Settings::Open(settingsFolder.Path());
    }
    ~AutoplaySession() {
        engine::Application::ResetQuit();
        engine::Settings::Close();
        engine::Log::SetEcho(true);
    }
    AutoplaySession(const AutoplaySession&) = delete;
    AutoplaySession& operator=(const AutoplaySession&) = delete;

private:
    TempFolder settingsFolder;
};
