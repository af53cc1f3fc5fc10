/*
 * Tests the menu panels that choose a run: the campaign picker, the mode chooser and the daily
 * run. SetUp replaces the clock, the settings folder and the HTTP transport, so countdowns and
 * server answers are under the test's control. The panels refresh when they are shown, which is
 * why most tests wire them while inactive and then activate them, and hide and show them again
 * after changing statistics. What a panel started is read from DomainManager's registered domains
 * and from the menu content being hidden.
 */
#include <gtest/gtest.h>

#include "../../engine/core/CoreFixture.h"
#include "../../engine/services/TempFolder.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/services/FakeHttpTransport.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Settings.h"
#include "engine/services/UtcClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "game/core/GamemodeAsset.h"
#include "game/modifiers/DomainManager.h"
#include "game/presentation/MainMenu.h"
#include "game/progression/CampaignMode.h"
#include "game/progression/ChooseMode.h"
#include "game/progression/DailyRunMode.h"
#include "game/progression/StatsManager.h"

namespace {

// An empty domain, registered by name so that an asset carrying its identifier can be turned into
// a real one when a run starts.
struct PickerTestDomain : Domain {};
SOULSHOT_REGISTER(Domain, PickerTestDomain);

// Noon leaves exactly 12 hours to the next UTC midnight, the figure the countdown checks expect.
constexpr std::int64_t kNoon = 1704067200 + 12 * 3600;  // 2024-01-01 12:00 UTC

// From here on the plain name Domain in this namespace means this function and hides the type used
// above.
DomainAsset Domain(const std::string& name, bool unlockable = false, const std::string& stat = "") {
    DomainAsset d;
    d.DomainIdentifier = "PickerTestDomain";
    d.DisplayName = name;
    d.DomainDescription = name + " rules";
    d.Unlockable = unlockable;
    d.APIString = stat;
    d.UnlockText = "Beat " + stat;
    return d;
}

class RunPickersTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine::Log::SetEcho(false);
        engine::Settings::Open(folder.Path());
        // Set before any component exists, so none of them reads the real time.
        engine::UtcClock::SetOverride(kNoon);
        auto transport = std::make_unique<engine::FakeHttpTransport>();
        // The raw pointer is taken before the move below hands the transport to the client. It is
        // valid only while that client lives.
        fake = transport.get();
        engine::HttpClient::SetInstance(std::make_unique<engine::HttpClient>(std::move(transport)));
        // Requests make progress only when polled, so a scripted answer arrives while frames are
        // being run.
        engine_->AddFrameHook([] { engine::HttpClient::Instance().Poll(); });
        auto& s = scene();
        menu = s.CreateObject("Menu")->AddComponent<MainMenu>();
        menu->content = s.CreateObject("Content", &menu->transform());
        menu->main = s.CreateObject("Main", &menu->content->transform());
        domains = s.CreateObject("Domains")->AddComponent<DomainManager>();
        playable = {Domain("Open"), Domain("Locked", true, "GREED_STATUS")};
        playable.front().DomainIdentifier = "";  // stands for no domain
        // The manager keeps addresses into `playable`, so the vector must not grow or be
        // reassigned after this.
        domains->playableDomains = {&playable[0], &playable[1]};
        // The host has to be in the settings before StatsManager is created and started.
        engine::Settings::SetString(StatsManager::ServerHostKey, "stats.example");
        stats = s.CreateObject("Stats")->AddComponent<StatsManager>();
        driver_->RunFrames(2);
    }
    void TearDown() override {
        // The engine goes first: its frame hook polls the HTTP client, and its components use the
        // client, clock and settings taken down below.
        engine_.reset();
        engine::HttpClient::SetInstance(nullptr);
        engine::UtcClock::SetOverride(std::nullopt);
        engine::Settings::Close();
        engine::Log::SetEcho(true);
        CoreFixture::TearDown();
    }
    engine::Label* NewLabel(const char* name) {
        return scene().CreateObject(name)->AddComponent<engine::Label>();
    }
    int DailyQueries() const {
        // Adds the comparison's result, 1 for a call to the daily address and 0 for any other.
        int n = 0;
        for (const auto& call : fake->Calls()) n += call.url == "https://stats.example/daily";
        return n;
    }
    TempFolder folder;
    engine::FakeHttpTransport* fake = nullptr;
    MainMenu* menu = nullptr;
    std::vector<DomainAsset> playable;
    DomainManager* domains = nullptr;
    StatsManager* stats = nullptr;
};

TEST_F(RunPickersTest, TheCampaignPickerStepsWithinItsListsAndStrikesWhatIsLocked) {
    GamemodeAsset plain, locked, shownLocked;
    plain.GamemodeName = "Descent";
    plain.GamemodeDescription = "Down.";
    locked = plain;
    locked.GamemodeName = "Ascent";
    locked.Unlockable = true;
    locked.APIString = "DEVIL_STATUS";
    shownLocked = plain;
    shownLocked.GamemodeName = "Sideways";
    shownLocked.Unlockable = true;  // but no statistic names it
    engine::GameObject* panel = scene().CreateObject("Picker");
    // Inactive while the fields are filled in, so the picker is first enabled with its lists and
    // labels in place.
    panel->SetActive(false);
    auto* picker = panel->AddComponent<CampaignMode>();
    picker->gamemodes = {&plain, &locked, &shownLocked};
    picker->gamemodeNameText = NewLabel("GamemodeName");
    picker->gamemodeDescText = NewLabel("GamemodeDesc");
    picker->domainNameText = NewLabel("DomainName");
    picker->domainDescText = NewLabel("DomainDesc");
    panel->SetActive(true);
    EXPECT_EQ(picker->gamemodeNameText->Text(), "Descent");
    EXPECT_EQ(picker->domainNameText->Text(), "Open");
    // At the first entry a step back stays at index 0; the list does not wrap round.
    picker->PreviousGamemode();
    EXPECT_EQ(picker->gamemodeIndex, 0);
    picker->NextGamemode();
    EXPECT_EQ(picker->gamemodeNameText->Text(), "<s>Ascent</s>");
    picker->NextDomain();
    // The second step is one too many for two domains, so the index stays at 1.
    picker->NextDomain();
    EXPECT_EQ(picker->domainIndex, 1);
    EXPECT_EQ(picker->domainNameText->Text(), "<s>Locked</s>");
    EXPECT_EQ(picker->domainDescText->Text(), "<b>LOCKED:</b> Beat GREED_STATUS");

    // Locked: nothing happens.
    picker->Descend();
    EXPECT_TRUE(menu->content->ActiveSelf());
    // Unlocks the domain alone. Descend needs both choices to be open, so the next call must still
    // do nothing.
    stats->SetSteamStat("GREED_STATUS", 1.0f);
    picker->Descend();  // the gamemode is still locked
    EXPECT_TRUE(menu->content->ActiveSelf());
    EXPECT_TRUE(domains->RegisteredDomains.empty());

    // Shown again: back to the first of each; a struck-through gamemode with no statistic is played.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(picker->gamemodeIndex, 0);
    EXPECT_EQ(picker->domainIndex, 0);
    picker->NextGamemode();
    picker->NextGamemode();
    // Three steps through three gamemodes: the index goes 0, 1, 2 and then stays at 2.
    picker->NextGamemode();
    EXPECT_EQ(picker->gamemodeNameText->Text(), "<s>Sideways</s>");
    picker->NextDomain();
    // The statistic set earlier is read afresh, so the same entry has lost its strike-through.
    EXPECT_EQ(picker->domainNameText->Text(), "Locked");  // unlocked now
    picker->Descend();
    EXPECT_FALSE(menu->content->ActiveSelf());
    EXPECT_FALSE(panel->ActiveSelf());
    // Exactly one: the two refused attempts registered nothing.
    EXPECT_EQ(domains->RegisteredDomains.size(), 1u);
}

TEST_F(RunPickersTest, ADomainThatStandsForNoneStartsTheRunWithout) {
    GamemodeAsset plain;
    auto* picker = scene().CreateObject("Picker")->AddComponent<CampaignMode>();
    picker->gamemodes = {&plain};
    // Called by hand because the object was active before its gamemodes were set. The labels stay
    // unset, and the picker has to cope with that.
    picker->OnEnable();
    picker->Descend();
    EXPECT_FALSE(menu->content->ActiveSelf());
    EXPECT_TRUE(domains->RegisteredDomains.empty());
}

TEST_F(RunPickersTest, TheModeChooserLocksTheDailyRunUntilTheDevilIsBeaten) {
    engine::GameObject* panel = scene().CreateObject("Chooser");
    panel->SetActive(false);
    auto* chooser = panel->AddComponent<ChooseMode>();
    engine::GameObject* daily = scene().CreateObject("Daily");
    daily->SetActive(false);
    chooser->main = menu->main;
    chooser->chooseMode = panel;
    chooser->dailyRun = daily;
    chooser->dailyRunButton = scene().CreateObject("DailyButton")->AddComponent<engine::Button>();
    chooser->checkmark = scene().CreateObject("Check")->AddComponent<engine::Image>();
    chooser->x = scene().CreateObject("X")->AddComponent<engine::Image>();
    chooser->resetText = NewLabel("Reset");
    // Counted as a difference, so daily queries made before the panel is shown do not matter.
    const int before = DailyQueries();
    panel->SetActive(true);
    EXPECT_EQ(DailyQueries(), before + 1);  // each showing asks again
    EXPECT_FALSE(chooser->dailyRunButton->interactable);
    EXPECT_FALSE(chooser->checkmark->gameObject()->ActiveSelf());
    EXPECT_TRUE(chooser->x->gameObject()->ActiveSelf());
    EXPECT_EQ(chooser->resetText->Text(), "New Run in 12h 0m 0s");
    // Thirty seconds before midnight: noon plus 43200 s, less 30.
    engine::UtcClock::SetOverride(kNoon + 12 * 3600 - 30);
    driver_->RunFrames(1);
    EXPECT_EQ(chooser->resetText->Text(), "New Run in 0h 0m 30s");
    // The lock is checked in the method too, not just through the disabled button, so a direct
    // call changes nothing.
    chooser->OpenDailyRun();
    EXPECT_FALSE(daily->ActiveSelf());
    EXPECT_TRUE(panel->ActiveSelf());

    stats->SetSteamStat("DEVIL_STATUS", 1.0f);
    stats->DailyRunNumber = 128;
    // The key ends in the day's run number, so the mark belongs to run 128 and not to another
    // day's.
    engine::Settings::SetInt("DailyRun-128", 1);
    // Hiding and showing makes the chooser read the statistic and the setting again.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(chooser->dailyRunButton->interactable);
    EXPECT_TRUE(chooser->checkmark->gameObject()->ActiveSelf());
    EXPECT_FALSE(chooser->x->gameObject()->ActiveSelf());
    chooser->OpenDailyRun();
    EXPECT_TRUE(daily->ActiveSelf());
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(menu->main->ActiveSelf());
}

TEST_F(RunPickersTest, AQueryAbandonedWithTheChooserLeavesTheFieldsAlone) {
    fake->Script("https://stats.example/daily", {200, "1,2,300", "", 5});
    engine::GameObject* panel = scene().CreateObject("Chooser");
    panel->SetActive(false);
    // No fields are wired: this test needs only the query that showing the panel sends.
    panel->AddComponent<ChooseMode>();
    panel->SetActive(true);
    driver_->RunFrames(2);
    panel->SetActive(false);  // hidden before the answer
    driver_->RunFrames(10);
    // Still the value from before any answer: hiding the panel dropped the query, and the ten
    // frames did not bring its result in.
    EXPECT_EQ(stats->DailyRunNumber, -1);
    fake->Script("https://stats.example/daily", {200, "1,2,300", "", 1});
    panel->SetActive(true);
    driver_->RunFrames(3);
    // The third number of the answer is the run number; the panel stayed open this time, so it is
    // stored.
    EXPECT_EQ(stats->DailyRunNumber, 300);
}

TEST_F(RunPickersTest, TheDailyRunTakesTheServersDomainsOrTheDatesAndAddsBoth) {
    GamemodeAsset dailyMode;
    dailyMode.GamemodeIdentifier = DailyRunMode::GamemodeIdentifier;
    engine::GameObject* panel = scene().CreateObject("Daily");
    panel->SetActive(false);
    auto* today = panel->AddComponent<DailyRunMode>();
    // Seven domains, found by zero-based index: A is 0, C is 2 and E is 4.
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) today->dailyRunDomains.push_back(Domain(name));
    today->dailyRunGamemode = &dailyMode;
    today->dailyRunChallengeName1 = NewLabel("Name1");
    today->dailyRunChallengeName2 = NewLabel("Name2");
    today->resetText = NewLabel("Reset");

    // No answer from the server: the date's two (20240101 among 7 gives 0 and 4).
    panel->SetActive(true);
    // 20240101 divides evenly by 7, so the remainder 0 picks the first domain.
    EXPECT_EQ(today->dailyRunChallengeName1->Text(), "A");
    EXPECT_EQ(today->dailyRunChallengeName2->Text(), "E");
    EXPECT_EQ(today->resetText->Text(), "RESETS IN\n12h 0m 0s");

    // The server's, when both are valid; the same one twice is added twice.
    stats->DailyRunID1 = 2;
    stats->DailyRunID2 = 2;
    // Shown again because the two picks are made when the panel is enabled, not when the ids
    // change.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(today->dailyRunChallengeName1->Text(), "C");
    EXPECT_EQ(today->dailyRunChallengeName2->Text(), "C");
    today->Descend();
    // A repeated domain is not merged: each of the two picks registers its own.
    EXPECT_EQ(domains->RegisteredDomains.size(), 2u);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_FALSE(menu->content->ActiveSelf());
}

}  // namespace
