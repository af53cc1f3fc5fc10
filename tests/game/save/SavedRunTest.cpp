/*
 * Tests a saved run from the game down to the file and back. The fixture points the data folder at
 * a temporary one, adds a domain manager and a pact manager to the scene, and gives the tests a
 * campaign to register under the saved gamemode's name. A test saves through GameResources, or
 * writes the file itself, then calls LoadPreviousGameState to fill CurrentGameState, and applies
 * that with Load or by continuing the run. The other tests cover damaged files, multiplayer, and a
 * process killed in the middle of a write.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/ClassRegistry.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Files.h"
#include "game/core/GameResources.h"
#include "game/modifiers/DomainManager.h"
#include "game/pacts/PactManager.h"
#include "game/save/GameState.h"
#include "game/save/GameStateJson.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/game/core/RunFixture.h"

namespace {

// A domain that keeps a counter in its saved bytes.
class FakeCounterDomain : public Domain {
public:
    // -1 marks a counter that was never loaded, so a failed load can be told from one that
    // restored a value.
    int count = -1;
    NetPacket SaveDomain() override {
        NetPacket p;
        p.Write(std::int32_t(count));
        return p;
    }
    // ReadInt throws before the assignment when fewer than four bytes are left, so count then
    // keeps its old value.
    void LoadDomain(NetPacket& packet) override { count = packet.ReadInt(); }
};
SOULSHOT_REGISTER(Domain, FakeCounterDomain);

constexpr const char* kCampaignPath = "Prefabs/CampaignLevels/Campaign";

class SavedRunTest : public RunFixture {
protected:
    // The data folder is set before the base SetUp, so that whatever runs from there on sees the
    // temporary folder. CurrentGameState is shared by all tests in the process and is emptied here
    // and again in TearDown, or one test's run would leak into the next.
    void SetUp() override {
        engine::DataFolder::Set(folder.Path());
        GameResources::CurrentGameState.reset();
        RunFixture::SetUp();
        manager->realSaves = true;
        domains = scene().CreateObject("Domains")->AddComponent<DomainManager>();
        counterAsset.DomainIdentifier = "FakeCounterDomain";
        domains->availableDomains.push_back(&counterAsset);
        pacts = scene().CreateObject("Pacts")->AddComponent<PactManager>();
        driver_->RunFrames(1);
    }
    void TearDown() override {
        engine::Templates::Unregister(kCampaignPath);
        RunFixture::TearDown();
        GameResources::CurrentGameState.reset();
        engine::DataFolder::Reset();
    }
    // The saved run names its gamemode, so the test campaign stands in for the authored one.
    void SavedCampaign(std::vector<Level> levels) {
        ASSERT_TRUE(RunContent::RegisterCampaignTemplate(kCampaignPath, std::move(levels)));
        ASSERT_NE(GamemodeAsset::Find("Campaign"), nullptr);
        manager->SetGamemode(GamemodeAsset::Find("Campaign"));
    }
    std::filesystem::path File() const { return folder.Path() / GameResources::SaveFileName; }
    std::filesystem::path TestCopy() const { return folder.Path() / GameResources::TestStateFileName; }
    void WriteFile(const std::string& text) { ASSERT_TRUE(engine::Files::Replace(File(), text)); }

    TempFolder folder;
    // availableDomains holds a pointer to this asset, so it is a member of the fixture and not a
    // local of SetUp.
    DomainAsset counterAsset;
    DomainManager* domains = nullptr;
    PactManager* pacts = nullptr;
};

}  // namespace

TEST_F(SavedRunTest, AfterTheFirstOfTwoEncountersTheRunIsSavedAndContinuesAtTheSecond) {
    SavedCampaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {10}),
                                                Encounter("Test/Enemies/Plain", {20})}),
                   MakeLevel(GameLevel::GLUTTONY, {Encounter("Test/Enemies/Plain", {30})})});
    // One score of 10 meets the first encounter's goal of 10, which brings the run to its first
    // save.
    scores = {10};
    manager->StartGame(false, false);
    ASSERT_TRUE(driver_->RunUntil([this] { return Called("save"); }, 20000));
    // Halts the first run after its save, so that the second StartGame is the one that plays on.
    manager->StopAllRoutines();
    ASSERT_TRUE(engine::Files::Exists(File()));
    EXPECT_EQ(engine::Files::ReadText(File()), engine::Files::ReadText(TestCopy()));

    // As at the next scene start: read, then Continue.
    ASSERT_TRUE(GameResources::LoadPreviousGameState());
    // EnemyIndex counts within the level, and the second encounter is number 1. The level is still
    // the first, so LevelIndex stays 0.
    EXPECT_EQ(GameResources::CurrentGameState->EnemyIndex, 1);
    EXPECT_EQ(GameResources::CurrentGameState->AggregatedIndex, 1);
    EXPECT_EQ(GameResources::CurrentGameState->LevelIndex, 0);
    // Cleared so that rounds[0] below is the first round after the continue and not the one
    // already played.
    rounds.clear();
    // 20 meets the second encounter's goal, and 0 misses the next level's goal of 30, which ends
    // the run in a loss.
    scores = {20, 0};
    manager->StartGame(true, false);
    ASSERT_TRUE(driver_->RunUntil([this] { return Called("menu"); }, 20000));
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(starts[1]);
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_EQ(rounds[0].ScoreToAttain, 20);  // the level's second encounter
    EXPECT_EQ(rounds[1].ScoreToAttain, 30);
    // The loss deleted the saved run and kept its test copy.
    EXPECT_FALSE(engine::Files::Exists(File()));
    EXPECT_TRUE(engine::Files::Exists(TestCopy()));
    EXPECT_FALSE(GameResources::CurrentGameState);
    EXPECT_FALSE(GameResources::LoadPreviousGameState());
}

TEST_F(SavedRunTest, TheSavedGoldComesBackExactlyWhateverTheGoldWasBefore) {
    SavedCampaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {10})})});
    GameState saved;
    saved.Gamemode.GamemodeIdentifier = "Campaign";
    saved.Gold = 250;
    saved.GoldSpent = 17;
    for (int before : {0, 249, 900'000}) {
        // Moves the coins from whatever they are to the wanted start. From 249, a load that added
        // the saved gold instead of setting it would end at 499 rather than 250.
        points->AddCoins(-points->CoinCount + before);
        saved.Load();
        EXPECT_EQ(points->CoinCount, 250) << before;
        EXPECT_EQ(points->GoldSpent, 17) << before;
    }
}

TEST_F(SavedRunTest, AnEndlessRunSavedFromTheShopContinuesInTheEndlessModeWithItsGoal) {
    SavedCampaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {10})})});
    manager->ContinueEndless = true;
    // Larger than a signed 32-bit int can hold, so the goal has to stay 64 bits wide through the
    // state, the file and the round.
    manager->endlessScore = 2'500'000'000;
    manager->enemyIndex = 1;
    manager->aggregatedIndex = 1;
    GameResources::SaveCurrentGameState();  // as the shop does
    ASSERT_TRUE(GameResources::LoadPreviousGameState());
    EXPECT_TRUE(GameResources::CurrentGameState->EndlessMode);
    EXPECT_EQ(GameResources::CurrentGameState->EndlessScore, 2'500'000'000);

    scores = {0};
    manager->StartGame(true, false);
    ASSERT_TRUE(driver_->RunUntil([this] { return !rounds.empty(); }, 20000));
    // The goal is the saved endless score and not the 10 of the campaign's single encounter.
    EXPECT_EQ(rounds[0].ScoreToAttain, 2'500'000'000);
    ASSERT_TRUE(driver_->RunUntil([this] { return Called("clear"); }, 20000));
    EXPECT_FALSE(engine::Files::Exists(File()));  // an endless loss deletes it
}

TEST_F(SavedRunTest, ADomainsStateRoundTripsAndItsDamagedBytesDoNotStopTheLoad) {
    SavedCampaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {10})})});
    Domain* domain = domains->AddDomain(*domains->availableDomains[0]);
    static_cast<FakeCounterDomain*>(domain)->count = 42;
    GameResources::SaveCurrentGameState();
    ASSERT_TRUE(GameResources::LoadPreviousGameState());
    // The live domain is removed first, so the 42 found below can only have come from the saved
    // bytes.
    domains->DestroyAllDomains();
    GameResources::CurrentGameState->Load();
    ASSERT_EQ(domains->RegisteredDomains.size(), 1u);
    EXPECT_EQ(static_cast<FakeCounterDomain*>(domains->RegisteredDomains[0])->count, 42);

    // Three bytes where an int needs four: the domain starts afresh, and what follows it is still rebuilt.
    domains->DestroyAllDomains();
    // A copy, so the damage does not touch the state held in GameResources.
    GameState damaged = *GameResources::CurrentGameState;
    damaged.Domains[0].DomainData = {1, 2, 3};
    damaged.Gold = 77;
    damaged.Load();
    ASSERT_EQ(domains->RegisteredDomains.size(), 1u);
    EXPECT_EQ(static_cast<FakeCounterDomain*>(domains->RegisteredDomains[0])->count, -1);
    // The gold of 77 shows that the rest of the state is still applied after the domain's bytes
    // have failed.
    EXPECT_EQ(points->CoinCount, 77);
}

// A damaged file is set aside and reads as no saved run; nothing of it is applied.
TEST_F(SavedRunTest, ADamagedFileIsSetAsideAndReadsAsNoSavedRun) {
    GameState good;
    good.Gamemode.GamemodeIdentifier = "Campaign";
    const std::string text = GameStateJson::Write(good);
    // In order: JSON cut off, no JSON at all, gold as text, an unknown gamemode, and a pact level
    // out of range. The two replacements rely on lengths: "Gold":0 with its quotes is 8
    // characters, as is Campaign.
    const std::string cases[] = {
        "{\"Pacts\":[",
        "not json at all",
        std::string(text).replace(text.find("\"Gold\":0"), 8, "\"Gold\":\"0\""),
        std::string(text).replace(text.find("Campaign"), 8, "Nowhere1"),
        "{\"Pacts\":[{\"PactIdentifier\":\"BonfirePact\",\"Level\":9}],\"Gamemode\":{\"GamemodeIdentifier\":\"Campaign\"}}",
    };
    for (const std::string& bad : cases) {
        // Removes the copy set aside by the round before, so the check below cannot pass on an old
        // file.
        std::filesystem::remove(folder.Path() / (std::string(GameResources::SaveFileName) + ".corrupt"));
        WriteFile(bad);
        EXPECT_FALSE(GameResources::LoadPreviousGameState()) << bad;
        EXPECT_FALSE(GameResources::CurrentGameState) << bad;
        EXPECT_FALSE(engine::Files::Exists(File())) << bad;
        auto aside = folder.Path() / (std::string(GameResources::SaveFileName) + ".corrupt");
        // The damaged text must be kept byte for byte under the new name, not just removed from
        // the old one.
        EXPECT_EQ(engine::Files::ReadText(aside), bad);
    }
    // The unaltered text still loads, so the refusals above come from the damage.
    WriteFile(text);
    EXPECT_TRUE(GameResources::LoadPreviousGameState());
}

TEST_F(SavedRunTest, MultiplayerNeitherWritesNorDeletesTheFile) {
    manager->MultiplayerMode = true;
    GameResources::SaveCurrentGameState();
    EXPECT_FALSE(engine::Files::Exists(File()));
    // The content need not be a valid save, because the test compares it as text and never loads
    // it.
    WriteFile("kept");
    GameResources::ClearPreviousGameState();
    EXPECT_EQ(engine::Files::ReadText(File()), "kept");
}

// A save killed at any moment leaves the old file or the new one, never an empty or a partial one.
TEST_F(SavedRunTest, AProcessKilledWhileSavingLeavesTheOldFileOrTheNew) {
    GameState a, b;
    a.Gamemode.GamemodeIdentifier = b.Gamemode.GamemodeIdentifier = "Campaign";
    a.Gold = 1;
    b.Gold = 2;
    // Large enough that a write takes a while: a domain with a quarter of a megabyte of bytes.
    a.Domains.push_back({"FakeCounterDomain", std::vector<std::uint8_t>(256 * 1024, 7)});
    b.Domains = a.Domains;
    const std::string texts[2] = {GameStateJson::Write(a), GameStateJson::Write(b)};
    WriteFile(texts[0]);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child writes without end until it is killed. It must not leave this loop, or it
            // would go on through the test as a second copy of the process. It begins with
            // texts[1] and then alternates, so the file keeps changing.
            for (int i = 1;; ++i) engine::Files::Replace(File(), texts[i % 2]);
        }
        // The delay grows from 5 to 54 milliseconds over the eight attempts, so the kill falls at
        // different points of the writing.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 7 * attempt));
        kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing can change the file while it is read
        // below.
        waitpid(child, nullptr, 0);
        const auto on = engine::Files::ReadText(File());
        ASSERT_TRUE(on);
        // Prints the size alone, since the text itself holds a domain of 256 * 1024 bytes.
        EXPECT_TRUE(*on == texts[0] || *on == texts[1]) << "attempt " << attempt << ": " << on->size() << " bytes";
        ASSERT_TRUE(GameResources::LoadPreviousGameState());
    }
}

TEST_F(SavedRunTest, APactIsSavedWithItsLevelAndRestoredByOneAddAndItsUpgrades) {
    SavedCampaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {10})})});
    const PactAsset* bonfire = pacts->FindAvailablePact("BonfirePact");
    const PactAsset* alms = pacts->FindAvailablePact("AlmsPact");
    ASSERT_TRUE(bonfire && alms);
    // One add gives level 1 and two upgrades bring it to 3, the level the file must hold.
    Pact* third = pacts->AddPact(*bonfire);
    third->Upgrade();
    third->Upgrade();
    pacts->AddPact(*alms);
    GameResources::SaveCurrentGameState();
    ASSERT_TRUE(GameResources::LoadPreviousGameState());
    ASSERT_EQ(GameResources::CurrentGameState->Pacts.size(), 2u);
    EXPECT_EQ(GameResources::CurrentGameState->Pacts[0].PactIdentifier, "BonfirePact");
    EXPECT_EQ(GameResources::CurrentGameState->Pacts[0].Level, 3);
    EXPECT_EQ(GameResources::CurrentGameState->Pacts[1].Level, 1);

    pacts->DestroyAllPacts();
    int added = 0;
    // The address of the local counter is the listener's key, and the lambda refers to the same
    // local. It has to be unsubscribed before the test returns.
    EventManager::PactAdded.Subscribe(engine::ListenerKey(&added), [&added](Pact&) { ++added; });
    GameResources::CurrentGameState->Load();
    EventManager::PactAdded.Unsubscribe(engine::ListenerKey(&added));
    EXPECT_EQ(added, 2);  // one add a pact; the levels come from upgrades
    ASSERT_EQ(pacts->RegisteredPacts.size(), 2u);
    EXPECT_EQ(pacts->RegisteredPacts[0]->AssetReference, bonfire);
    EXPECT_EQ(pacts->RegisteredPacts[0]->Level(), 3);
    EXPECT_EQ(pacts->RegisteredPacts[1]->Level(), 1);
}

TEST_F(SavedRunTest, InsanityGivenBackWithTheRunKeepsThePactsSavedBeforeIt) {
    SavedCampaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {10})})});
    const PactAsset* bonfire = pacts->FindAvailablePact("BonfirePact");
    const PactAsset* insanity = pacts->FindAvailablePact("InsanityPact");
    ASSERT_TRUE(bonfire && insanity);
    GameState saved;
    // The order matters: BonfirePact is restored first and must still be there, in first place,
    // once InsanityPact has been added after it.
    saved.Pacts = {SerializedPact{"BonfirePact", 1}, SerializedPact{"InsanityPact", 1}};
    saved.Load();
    ASSERT_EQ(pacts->RegisteredPacts.size(), 2u);
    EXPECT_EQ(pacts->RegisteredPacts[0]->AssetReference, bonfire);
    EXPECT_EQ(pacts->RegisteredPacts[1]->AssetReference, insanity);
    // The flag must not stay set once Load has returned.
    EXPECT_FALSE(pacts->RestoringRun);
}
