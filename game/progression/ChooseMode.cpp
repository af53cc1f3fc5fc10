/*
 * Sets up the chooser on each enable from the stats and stored settings, refreshes the countdown
 * every frame, and swaps the panels when the daily run is opened. An unknown run number gives an
 * empty key, which DailyRunDone treats as not done.
 */
#include "game/progression/ChooseMode.h"

#include "engine/services/Settings.h"
#include "engine/services/UtcClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/progression/CampaignMode.h"
#include "game/progression/DailyRunMode.h"
#include "game/progression/StatsManager.h"

std::string ChooseMode::DailyRunKey(int dailyRunNumber) {
    if (dailyRunNumber < 0) return "";
    return DailyRunKeyPrefix + std::to_string(dailyRunNumber);
}

bool ChooseMode::DailyRunDone(int dailyRunNumber) {
    const std::string key = DailyRunKey(dailyRunNumber);
    return !key.empty() && engine::Settings::HasKey(key);
}

void ChooseMode::OnEnable() {
    StatsManager* stats = StatsManager::Instance.Get();
    // Without a manager, -1 stands for an unknown number, so the cross is shown and not the
    // checkmark.
    const bool done = DailyRunDone(stats ? stats->DailyRunNumber : -1);
    if (checkmark) checkmark->gameObject()->SetActive(done);
    if (x) x->gameObject()->SetActive(!done);
    const bool unlocked = CampaignMode::Stat(DevilStat) == 1.0f;
    // Left enabled, so a locked button still shows its greyed tint.
    if (dailyRunButton) dailyRunButton->interactable = unlocked;
    if (stats) StartRoutine(stats->GetDailyChallenge());
    // Fills in the countdown at once, so no old text shows until the next frame's update.
    Update();
}

void ChooseMode::Update() {
    if (resetText) resetText->SetText(ResetPrefix + DailyRunMode::TimeToReset(engine::UtcClock::NowSeconds()));
}

void ChooseMode::OpenDailyRun() {
    // Tests the stat itself, as the button's state only dates from the last enable.
    if (CampaignMode::Stat(DevilStat) != 1.0f) return;
    if (main) main->SetActive(false);
    if (chooseMode) chooseMode->SetActive(false);
    if (dailyRun) dailyRun->SetActive(true);
}
