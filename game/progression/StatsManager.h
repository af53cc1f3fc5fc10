#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// The stored statistics and the score report of a finished run.
class StatsManager : public engine::Component {
public:
    static inline engine::Handle<StatsManager> Instance;

    // The statistics server's host (set in the scene); empty: reports stay on this machine.
    std::string ServerHost;

    void Awake() override;
    void OnDestroy() override;

    // Stored under "MOBILE-" + the stat's name; no result, no failure.
    void SetSteamStat(const std::string& stat, float value);
    float GetSteamStat(const std::string& stat) const;

    // Sends the run's top score and whether it was won; once when a run ends.
    void SaveScore(std::int64_t topScore, bool victory);
    // The body the score route takes.
    static std::string ScoreReportBody(std::int64_t topScore, bool victory);
};
