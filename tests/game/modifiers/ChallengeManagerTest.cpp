#include <gtest/gtest.h>

#include "engine/core/ClassRegistry.h"
#include "game/core/EventManager.h"
#include "game/pacts/PactAsset.h"
#include "tests/game/core/BusListeners.h"
#include "tests/game/modifiers/ChallengeFixture.h"

namespace {

// Completes at the first roulette spin it hears.
class FakeSpinChallenge : public Challenge {
public:
    void Activate() override { Listen(EventManager::RuravSpun, this, &FakeSpinChallenge::Spun); }
    void Spun() { AwardChallenge(); }
};
// Registered under its class name, which is how the manager gets from the identifier string in an
// asset to an object of this class.
SOULSHOT_REGISTER(Challenge, FakeSpinChallenge);

class ChallengeManagerTest : public ChallengeFixture {};

TEST_F(ChallengeManagerTest, AListedChallengeIsActivatedAfterTheThirdFrameEndAndOnlyOnceItsPrerequisitesAreMet) {
    const ChallengeAsset& first = Asset("FakeSpinChallenge");
    // It has the same class and identifier as the first but a statistic of its own, so completing
    // the first does not mark this one complete.
    const ChallengeAsset& second = Asset("FakeSpinChallenge", {first.ChallengeIdentifier});
    // Prerequisites name identifiers; the second asset shares the first's, so it is found first in the list.
    manager->steamChallengeAssets = {&first, &second};
    // The manager here started in the fixture's first frame: two more frame ends are not yet three.
    EXPECT_TRUE(manager->activeChallenges.empty());
    // The test makes no activation call itself; the manager's own pass has to pick the assets up
    // from the list.
    driver_->RunFrames(3);
    ASSERT_EQ(manager->activeChallenges.size(), 1u);
    EXPECT_TRUE(manager->IsChallengeActive(first));
    EXPECT_FALSE(manager->IsChallengeActive(second));

    // The first completes; its statistic is written before the pass that activates the second.
    EventManager::RuravSpun.Raise();
    // No frame runs after the spin, so storing the first and activating the second both happen
    // inside that one raise. The active count stays at one because the first leaves as the second
    // enters.
    EXPECT_TRUE(Complete(first));
    EXPECT_TRUE(manager->IsChallengeActive(second));
    EXPECT_EQ(manager->activeChallenges.size(), 1u);
}

TEST_F(ChallengeManagerTest, AStoredCompletionIsAnnouncedThenStoredOnceAndUnlocksItsPact) {
    const ChallengeAsset& a = Asset("FakeSpinChallenge");
    // Created directly, the challenge is listening at once, without the list or the wait of some
    // frames.
    Challenge* made = manager->CreateChallenge(a);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->AssetReference, &a);
    PactAsset pact;
    pact.Unlockable = true;
    pact.RequiredChallenge = "FakeSpinChallenge";
    manager->steamChallengeAssets = {&a};
    PactManager* pacts = scene().CreateObject("Pacts")->AddComponent<PactManager>();
    EXPECT_FALSE(pacts->IsPactUnlocked(pact));

    int raised = 0;
    // Both start as true, so a false further down can come only from the listener having run and
    // read it.
    bool storedAtRaise = true, bannerAtRaise = true;
    struct Listener : engine::Object {
        std::function<void(Challenge&)> f;
        void On(Challenge& c) { f(c); }
    } listener;
    listener.f = [&](Challenge& c) {
        ++raised;
        EXPECT_EQ(&c, made);
        // Read inside the event, before the raise returns: at this moment neither the statistic
        // nor the banner is set. A listener that needs the stored result would be too early here.
        storedAtRaise = Complete(a);
        bannerAtRaise = banner->Showing();
    };
    EventManager::ChallengeCompleted.Subscribe(&listener, &Listener::On);
    EventManager::RuravSpun.Raise();
    EventManager::RuravSpun.Raise();  // gone from the bus: no second completion
    // The listener is a local object, so it has to leave the bus before the test returns.
    EventManager::ChallengeCompleted.Unsubscribe(&listener, &Listener::On);

    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(storedAtRaise);
    EXPECT_FALSE(bannerAtRaise);
    EXPECT_TRUE(banner->Showing());
    EXPECT_EQ(banner->titleText->Text(), "Challenge Complete");
    EXPECT_EQ(banner->descText->Text(), "You have completed FakeSpinChallenge name");
    EXPECT_EQ(stats->GetSteamStat(a.APIString), 1.0f);
    EXPECT_EQ(engine::Settings::GetInt(ChallengeManager::NewAbilityKey, 0), 1);
    EXPECT_TRUE(manager->activeChallenges.empty());
    EXPECT_TRUE(pacts->IsPactUnlocked(pact));
    // Completed, it is never activated again.
    manager->UpdateActiveChallenges();
    EXPECT_TRUE(manager->activeChallenges.empty());
}

TEST_F(ChallengeManagerTest, OnlyAStatisticOfExactlyOneCountsAsComplete) {
    // Values on both sides of one stay incomplete, so the check is for equality and not for
    // reaching one. Each pass uses a new asset and with it a new statistic.
    for (float value : {0.5f, 2.0f, 1.0f}) {
        SCOPED_TRACE(value);
        const ChallengeAsset& a = Asset("FakeSpinChallenge");
        stats->SetSteamStat(a.APIString, value);
        manager->steamChallengeAssets = {&a};
        manager->UpdateActiveChallenges();
        EXPECT_EQ(Complete(a), value == 1.0f);
        EXPECT_EQ(manager->IsChallengeActive(a), value != 1.0f);
        // Empties the active list so that the challenge left over from 0.5 or 2.0 does not carry
        // into the next value.
        manager->OnDisable();
    }
}

TEST_F(ChallengeManagerTest, AnUnstoredChallengeCompletesSilently) {
    // The third argument makes the asset unstored. Completing it still takes it off the active
    // list, but leaves no statistic, banner or new-ability setting behind.
    const ChallengeAsset& a = Asset("FakeSpinChallenge", {}, false);
    manager->CreateChallenge(a);
    EventManager::RuravSpun.Raise();
    EXPECT_TRUE(manager->activeChallenges.empty());
    EXPECT_FALSE(Complete(a));
    EXPECT_FALSE(banner->Showing());
    EXPECT_FALSE(engine::Settings::HasKey(ChallengeManager::NewAbilityKey));
}

TEST_F(ChallengeManagerTest, TwoLiveObjectsOfOneAssetEachCompleteOnTheirOwn) {
    const ChallengeAsset& a = Asset("FakeSpinChallenge", {}, false);
    Challenge* one = manager->CreateChallenge(a);
    Challenge* two = manager->CreateChallenge(a);
    EXPECT_NE(one, two);
    EXPECT_EQ(manager->activeChallenges.size(), 2u);
    std::vector<Challenge*> completed;
    struct Listener : engine::Object {
        std::vector<Challenge*>* out;
        void On(Challenge& c) { out->push_back(&c); }
    } listener;
    listener.out = &completed;
    EventManager::ChallengeCompleted.Subscribe(&listener, &Listener::On);
    // The first completion changes the active list and the listeners while this event is still
    // being raised. The second must be reached all the same, and in the order of creation.
    EventManager::RuravSpun.Raise();
    EventManager::ChallengeCompleted.Unsubscribe(&listener, &Listener::On);
    EXPECT_EQ(completed, (std::vector<Challenge*>{one, two}));
    EXPECT_TRUE(manager->activeChallenges.empty());
}

TEST_F(ChallengeManagerTest, DisablingLeavesNoChallengeAndNoHandlerAndAnUnknownClassIsSkipped) {
    const auto before = BusListenerCounts();
    const ChallengeAsset& unknown = Asset("NoSuchChallenge");
    const ChallengeAsset& a = Asset("FakeSpinChallenge");
    // The unknown class stands first, so the pass has to go on after failing to create it.
    manager->steamChallengeAssets = {&unknown, &a};
    manager->UpdateActiveChallenges();
    EXPECT_EQ(manager->activeChallenges.size(), 1u);
    EXPECT_TRUE(manager->IsChallengeActive(a));
    manager->SetEnabled(false);
    EXPECT_TRUE(manager->activeChallenges.empty());
    const auto after = BusListenerCounts();
    // At most as many as before, not exactly as many, because disabling may also take away
    // handlers that were there at the start. An event that was not counted before makes the lookup
    // throw and so fails the test too.
    for (const auto& [event, count] : after) EXPECT_LE(count, before.at(event)) << event;
}

TEST(ChallengeAssetTest, EveryAuthoredChallengeReadsAndNamesAClassAndKnownPrerequisites) {
    const auto& all = ChallengeAsset::LoadAll();
    EXPECT_EQ(all.size(), 27u);
    int stored = 0;
    for (const ChallengeAsset& a : all) {
        SCOPED_TRACE(a.ChallengeIdentifier);
        EXPECT_TRUE(engine::ClassRegistry<Challenge>::Has(a.ChallengeIdentifier));
        EXPECT_FALSE(a.APIString.empty());
        for (const std::string& p : a.Prerequisites) EXPECT_NE(ChallengeAsset::Find(p), nullptr) << p;
        // The flag adds 0 or 1, so the sum is the number of stored challenges.
        stored += a.SteamChallenge;
    }
    EXPECT_EQ(stored, 22);  // the five wagers are the Lord of Greed's, never stored
    // An identifier alone is not enough: with the other fields absent, parsing gives no value
    // instead of a half-filled asset.
    EXPECT_FALSE(ChallengeAsset::Parse("bad.json", R"({"ChallengeIdentifier": "X"})").has_value());
}

}  // namespace
