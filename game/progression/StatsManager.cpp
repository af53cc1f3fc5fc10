#include "game/progression/StatsManager.h"

#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Settings.h"

void StatsManager::Awake() { Instance = this; }

void StatsManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void StatsManager::SetSteamStat(const std::string& stat, float value) {
    engine::Settings::SetFloat("MOBILE-" + stat, value);
}

float StatsManager::GetSteamStat(const std::string& stat) const {
    return engine::Settings::GetFloat("MOBILE-" + stat, 0.0f);
}

std::string StatsManager::ScoreReportBody(std::int64_t topScore, bool victory) {
    return "SMMobileUser," + std::to_string(topScore) + "," + (victory ? "True" : "False");
}

void StatsManager::SaveScore(std::int64_t topScore, bool victory) {
    if (ServerHost.empty()) {
        engine::Log::Info("No statistics server is set; the run's score stays on this machine.");
        return;
    }
    // The reply is ignored: a lost report costs the player nothing.
    engine::HttpClient::Instance().Post("https://" + ServerHost + "/score", ScoreReportBody(topScore, victory),
                                        "Content-Type: text/plain");
}
