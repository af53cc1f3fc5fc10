#include <gtest/gtest.h>

#include <memory>

#include "../../engine/core/CoreFixture.h"
#include "../../engine/services/TempFolder.h"
#include "engine/services/FakeHttpTransport.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Settings.h"
#include "game/progression/StatsManager.h"

class StatsManagerTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine::Settings::Open(folder.Path());
        auto transport = std::make_unique<engine::FakeHttpTransport>();
        fake = transport.get();
        engine::HttpClient::SetInstance(std::make_unique<engine::HttpClient>(std::move(transport)));
        stats = scene().CreateObject("stats")->AddComponent<StatsManager>();
    }
    void TearDown() override {
        engine::HttpClient::SetInstance(nullptr);
        engine::Settings::Close();
        CoreFixture::TearDown();
    }
    TempFolder folder;
    engine::FakeHttpTransport* fake = nullptr;
    StatsManager* stats = nullptr;
};

TEST_F(StatsManagerTest, StatsAreStoredSettingsUnderTheirPrefix) {
    EXPECT_EQ(StatsManager::Instance.Get(), stats);
    EXPECT_EQ(stats->GetSteamStat("GREED_STATUS"), 0.0f);
    stats->SetSteamStat("GREED_STATUS", 1.0f);
    EXPECT_EQ(engine::Settings::GetFloat("MOBILE-GREED_STATUS"), 1.0f);
    EXPECT_EQ(stats->GetSteamStat("GREED_STATUS"), 1.0f);
}

TEST_F(StatsManagerTest, TheScoreReportGoesToTheScoreRouteOnlyWhenAServerIsSet) {
    stats->SaveScore(120, false);
    EXPECT_TRUE(fake->Calls().empty());
    stats->ServerHost = "stats.example";
    stats->SaveScore(9'999'999'999'999, true);
    ASSERT_EQ(fake->Calls().size(), 1u);
    EXPECT_EQ(fake->Calls()[0].url, "https://stats.example/score");
    EXPECT_EQ(fake->Calls()[0].body, "SMMobileUser,9999999999999,True");
    EXPECT_EQ(StatsManager::ScoreReportBody(0, false), "SMMobileUser,0,False");
}
