/*
 * Extends the piece board with the objects a challenge reports to, parenting the banner under the
 * UI and wiring its labels by hand, then runs one frame so that the new components start. A test
 * makes an asset, gives it to the manager directly or through the manager's list, and moves the
 * clock itself. The clock and the pact test hook are static and would outlive a test, so TearDown
 * clears both before the board goes.
 */
#pragma once
// The board's services with the statistics, the banner and the challenge manager, each test's settings its own and a
// clock the time challenges read that the test moves by hand.
#include <deque>
#include <string>

#include "engine/services/Settings.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/modifiers/ChallengeManager.h"
#include "game/pacts/PactManager.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/NotificationScreen.h"
#include "game/progression/StatsManager.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/game/core/PieceFixture.h"

class ChallengeFixture : public PieceFixture {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        engine::Settings::Open(settingsFolder.Path());
        clock = 1000.0;
        // The clock is static, so the lambda captures nothing and keeps no pointer to a fixture
        // that will be destroyed.
        Challenge::ClockOverride = [] { return clock; };
        auto& s = scene();
        stats = s.CreateObject("Stats")->AddComponent<StatsManager>();
        engine::GameObject* ui = s.CreateObject("GameUI");
        gameUI = ui->AddComponent<GameUI>();
        engine::GameObject* go = s.CreateObject("Notification", &ui->transform());
        banner = go->AddComponent<NotificationScreen>();
        auto* rect = s.CreateObject("Banner", &go->transform())->AddComponent<engine::RectTransform>();
        banner->notification = rect;
        banner->titleText = s.CreateObject("Title", &go->transform())->AddComponent<engine::Label>();
        banner->descText = s.CreateObject("Desc", &go->transform())->AddComponent<engine::Label>();
        gameUI->NotificationScreen = banner;
        manager = s.CreateObject("Challenges")->AddComponent<ChallengeManager>();
        // This frame counts towards the manager's wait before its first activation pass, so
        // running more or fewer here shifts the frame counts the tests rely on.
        driver_->RunFrames(1);
    }
    void TearDown() override {
        Challenge::ClockOverride = nullptr;
        PactManager::ChallengeCompleteTest = nullptr;
        PieceFixture::TearDown();
    }

    // A stored asset of that class; kept by the fixture so that its address stays put.
    const ChallengeAsset& Asset(const std::string& identifier, std::vector<std::string> prerequisites = {},
                                bool stored = true) {
        ChallengeAsset& a = assets.emplace_back();
        a.ChallengeIdentifier = identifier;
        // The new asset is already counted, so the first one gets the suffix 1, as in
        // TEST_FakeSpinChallenge_1. The number keeps two assets of one identifier from sharing a
        // statistic.
        a.APIString = "TEST_" + identifier + "_" + std::to_string(assets.size());
        a.Prerequisites = std::move(prerequisites);
        a.ChallengeName = identifier + " name";
        a.ChallengeDesc = identifier + " description";
        a.SteamChallenge = stored;
        return a;
    }
    bool Complete(const ChallengeAsset& a) const { return ChallengeManager::IsChallengeComplete(a); }

    static inline double clock = 0.0;  // seconds
    TempFolder settingsFolder;
    // Adding at the end of a deque leaves its elements where they are. A vector could move them
    // and leave the references handed out earlier dangling.
    std::deque<ChallengeAsset> assets;
    StatsManager* stats = nullptr;
    GameUI* gameUI = nullptr;
    NotificationScreen* banner = nullptr;
    ChallengeManager* manager = nullptr;
};
