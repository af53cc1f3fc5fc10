/*
 * Grants artifacts to the manager that the bench supplies, raises the shop events they wait for,
 * and checks slots, rug models, rolled tags and offers afterwards. Type and rarity artifacts sit
 * in a slot each and act when their event arrives, while the two fruits act as soon as both are
 * held. The random source is scripted, so a draw has to be queued before the roll that uses it. A
 * held artifact and its rug model are separate things: one can be held without a model, and
 * removing it frees both its slot and its place. The last test sends the held set through a saved
 * run and back.
 */
#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "game/content/UpgradeModels.h"
#include "game/core/EventManager.h"
#include "game/modifiers/ArtifactTooltip.h"
#include "game/modifiers/ShopTagArtifact.h"
#include "game/save/GameState.h"
#include "tests/game/modifiers/UpgradeBench.h"

class ArtifactsTest : public UpgradeBench {
protected:
    // The templates are in place before a test body runs, because the tests expect a granted
    // artifact to have its model on the rug straight away.
    void SetUp() override {
        UpgradeBench::SetUp();
        UpgradeModels::RegisterTemplates();
    }
    // A null artifact and one without an asset both read as "none", so a wrong slot shows up as a
    // failed comparison with a readable value instead of a crash.
    std::string IdOf(const Artifact* a) const {
        return a && a->AssetReference ? a->AssetReference->ArtifactIdentifier : std::string("none");
    }
    // One args object goes through both events in this order, so a tag changed by a listener of
    // the first is what the second sees, and the caller gets the tags as they stand after both.
    ShopTagArgs RollTags(AbilityTag a, AbilityTag b) {
        ShopTagArgs args;
        args.SelectedTags = {a, b};
        EventManager::PreShopTagsSelected.Raise(args);
        EventManager::ShopTagsSelected.Raise(args);
        return args;
    }
};

TEST_F(ArtifactsTest, SlotsAreFilledByTypeAndFruitsByName) {
    EXPECT_TRUE(artifacts->AddArtifact(ArtifactOf("CodexGigas")));
    EXPECT_TRUE(artifacts->AddArtifact(ArtifactOf("CainsFavoriteRock")));
    ASSERT_NE(artifacts->TypeArtifact(), nullptr);
    // The model's address is kept so that the refused grant below can be shown to leave this very
    // object in place, not an equal new one.
    engine::GameObject* codexModel = artifacts->TypeArtifact()->obj.Get();
    ASSERT_NE(codexModel, nullptr);
    ASSERT_NE(codexModel->GetComponent<ArtifactTooltip>(), nullptr);
    EXPECT_EQ(codexModel->GetComponent<ArtifactTooltip>()->artifact, &ArtifactOf("CodexGigas"));

    // A second type artifact finds its slot filled and is no fruit: refused, the held one keeps slot and model.
    EXPECT_FALSE(artifacts->AddArtifact(ArtifactOf("DemonCore")));
    EXPECT_EQ(IdOf(artifacts->TypeArtifact()), "CodexGigasArtifact");
    EXPECT_EQ(artifacts->TypeArtifact()->obj.Get(), codexModel);

    // False does not mean refused here: the fruit is held afterwards, as the list shows. A caller
    // cannot tell from the result alone whether a fruit was taken.
    EXPECT_FALSE(artifacts->AddArtifact(ArtifactOf("FruitOfLife")));
    std::vector<std::string> held;
    for (const Artifact* a : artifacts->GetArtifacts()) held.push_back(IdOf(a));
    // The list runs type, rarity, fruit.
    EXPECT_EQ(held, (std::vector<std::string>{"CodexGigasArtifact", "CainsFavoriteRockArtifact", "FruitOfLifeArtifact"}));
    for (const Artifact* a : artifacts->GetArtifacts()) EXPECT_TRUE(a->obj) << IdOf(a) << " has no model on the rug";

    // A handle is taken while the model is alive, because it turns false once the object is gone,
    // whereas the raw pointer would dangle.
    const engine::Handle<engine::GameObject> codexHandle(codexModel);
    artifacts->DestroyAllArtifacts();
    EXPECT_TRUE(artifacts->GetArtifacts().empty());
    // The list of held artifacts is empty at once, but the model and its place are looked at after
    // a frame, when the destruction has gone through.
    driver_->RunFrames(1);
    EXPECT_FALSE(codexHandle) << "the model left the rug";
    for (const Rug::Location& spot : rug->rugLocations) EXPECT_FALSE(spot.placed) << "every place is free again";
}

TEST_F(ArtifactsTest, EachTagArtifactForcesItsTagIntoTheNextRollAndIsUsedUp) {
    struct Case {
        const char* artifact;
        AbilityTag tag;
    };
    const Case cases[] = {{"CodexGigas", AbilityTag::IGNITE},     {"CrownOfThorns", AbilityTag::ORDAIN},
                          {"DemonCore", AbilityTag::VOID},        {"PutridCrystal", AbilityTag::BURST},
                          {"RamsHorn", AbilityTag::RITUAL},       {"SpearOfLonginus", AbilityTag::BOLT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.artifact);
        // The two passes cover both outcomes of the draw. For CodexGigas the roll is GENERIC,
        // PROJECTION: entry 0 turns it into IGNITE, PROJECTION and entry 1 into GENERIC, IGNITE.
        for (int entry = 0; entry < 2; ++entry) {
            ASSERT_TRUE(artifacts->AddArtifact(ArtifactOf(c.artifact)));
            // A roll that lacks the tag: the draw picks which of the two it replaces.
            const AbilityTag other1 = c.tag == AbilityTag::GENERIC ? AbilityTag::BURST : AbilityTag::GENERIC;
            const AbilityTag other2 = AbilityTag::PROJECTION;
            // Scripts the next draw to give this index out of two. It must be queued before the
            // roll, since the artifact draws while the events are being raised.
            random->PushIndex(entry, 2);
            ShopTagArgs args = RollTags(other1, other2);
            std::vector<AbilityTag> expected = {other1, other2};
            expected[std::size_t(entry)] = c.tag;
            EXPECT_EQ(args.SelectedTags, expected);
            EXPECT_EQ(artifacts->TypeArtifact(), nullptr) << "used up";
            // The next roll is left alone.
            args = RollTags(other1, other2);
            EXPECT_EQ(args.SelectedTags, (std::vector<AbilityTag>{other1, other2}));
        }
        // A roll that holds the tag already is unchanged, takes no draw, and still uses the artifact up.
        ASSERT_TRUE(artifacts->AddArtifact(ArtifactOf(c.artifact)));
        // The queue length is noted before a draw is added. Finding it one longer after the roll
        // proves that the draw was not touched.
        const std::size_t queued = random->Queued();
        random->PushIndex(1, 2);
        ShopTagArgs args = RollTags(c.tag, AbilityTag::PROJECTION);
        EXPECT_EQ(args.SelectedTags, (std::vector<AbilityTag>{c.tag, AbilityTag::PROJECTION}));
        EXPECT_EQ(random->Queued(), queued + 1);
        EXPECT_EQ(artifacts->TypeArtifact(), nullptr);
        // Takes the unused draw off again. Left in the queue, it would hand the next artifact's
        // first roll index 1 where that pass expects 0.
        random->NextUInt();
    }
    driver_->RunFrames(1);
}

TEST_F(ArtifactsTest, TheRockFreesTheSecondFloorAtTheRoundsFirstEntryOnly) {
    ASSERT_TRUE(artifacts->AddArtifact(ArtifactOf("CainsFavoriteRock")));
    // False stands for an entry that is not the round's first. The rock ignores it and stays in
    // the rarity slot.
    EventManager::ShopEntered.Raise(false);
    EXPECT_FALSE(shop->ShopFree);
    EXPECT_NE(artifacts->RarityArtifact(), nullptr) << "still waiting for a round's first entry";
    EventManager::ShopEntered.Raise(true);
    EXPECT_TRUE(shop->ShopFree);
    EXPECT_EQ(artifacts->RarityArtifact(), nullptr);
    // Cleared by hand, so that the flag could be true after the next entry only if the rock had
    // acted a second time.
    shop->ShopFree = false;
    EventManager::ShopEntered.Raise(true);
    EXPECT_FALSE(shop->ShopFree) << "used up";
}

TEST_F(ArtifactsTest, BothFruitsOpenTheLegendaryOfferAndAreEatenTogether) {
    std::vector<const PactAsset*> legendaries;
    for (const PactAsset* a : pacts->availablePacts)
        if (a->Rarity == Rarity::LEGENDARY && pacts->IsPactUnlocked(*a)) legendaries.push_back(a);
    // A full row shows three pacts, so with fewer unlocked legendaries the row sizes below would
    // fail for want of pacts and say nothing about the fruits.
    ASSERT_GE(legendaries.size(), 3u);

    EXPECT_FALSE(artifacts->AddArtifact(ArtifactOf("FruitOfKnowledge")));
    EXPECT_FALSE(shopScreen->ScreenEnabled()) << "one fruit opens nothing";
    artifacts->AddArtifact(ArtifactOf("FruitOfLife"));
    EXPECT_TRUE(shopScreen->ScreenEnabled());
    EXPECT_EQ(Offered().size(), 3u);
    for (const PactAsset* a : Offered()) EXPECT_EQ(a->Rarity, Rarity::LEGENDARY);
    EXPECT_TRUE(RerollRow().empty()) << "no second row while the shop is not upgraded";
    EXPECT_EQ(artifacts->FruitOfKnowledge(), nullptr);
    EXPECT_EQ(artifacts->FruitOfLife(), nullptr);
    driver_->RunFrames(1);
    for (const Rug::Location& spot : rug->rugLocations) EXPECT_FALSE(spot.placed) << "both models eaten";

    // An upgraded shop adds a second row; an empty legendary pool shows an empty row.
    shop->Upgraded = true;
    // The fruits come in the opposite order from the first pair, so either one may complete the
    // pair.
    artifacts->AddArtifact(ArtifactOf("FruitOfLife"));
    artifacts->AddArtifact(ArtifactOf("FruitOfKnowledge"));
    EXPECT_EQ(RerollRow().size(), 3u);
    // With nothing left to draw from, the third pair still opens both rows without failing, and
    // they come out empty.
    pacts->availablePacts.clear();
    artifacts->AddArtifact(ArtifactOf("FruitOfLife"));
    artifacts->AddArtifact(ArtifactOf("FruitOfKnowledge"));
    EXPECT_TRUE(Offered().empty());
    EXPECT_TRUE(RerollRow().empty());
}

TEST_F(ArtifactsTest, AFruitGrantedAgainReplacesTheHeldOneAndItsModel) {
    artifacts->AddArtifact(ArtifactOf("FruitOfLife"));
    // This pointer serves as an address to compare with. After the second grant the object may be
    // gone, so nothing reads through it.
    Artifact* first = artifacts->FruitOfLife();
    engine::Handle<engine::GameObject> firstModel = first->obj;
    artifacts->AddArtifact(ArtifactOf("FruitOfLife"));
    EXPECT_NE(artifacts->FruitOfLife(), first);
    // No frame has run since the second grant, so the old model must already be gone when that
    // call returns.
    EXPECT_FALSE(firstModel) << "the replaced fruit's model does not stay on the rug";
    EXPECT_TRUE(artifacts->FruitOfLife()->obj);
    EXPECT_EQ(artifacts->GetArtifacts().size(), 1u);
}

TEST_F(ArtifactsTest, AModelWithNoFreePlaceIsNotLeftLyingAbout) {
    // With a single place on the rug, the codex takes it and the rock's model has nowhere to go.
    rug->rugLocations.resize(1);
    artifacts->AddArtifact(ArtifactOf("CodexGigas"));
    // Counted after the codex has its model. The same count after the next frame means that the
    // model made for the rock was removed again.
    const std::size_t objects = scene().ObjectCount();
    artifacts->AddArtifact(ArtifactOf("CainsFavoriteRock"));
    // The rock itself is still held in its slot; just its model handle is empty. Code that walks
    // the held artifacts has to allow for that.
    EXPECT_FALSE(artifacts->RarityArtifact()->obj);
    driver_->RunFrames(1);
    EXPECT_EQ(scene().ObjectCount(), objects);
    // The first place frees up once its model goes.
    artifacts->TypeArtifact()->Deactivate();
    // This grant needs two things that the deactivated artifact gave back: the type slot, without
    // which it would be refused, and the rug's one place.
    artifacts->AddArtifact(ArtifactOf("DemonCore"));
    EXPECT_TRUE(artifacts->TypeArtifact()->obj);
}

TEST_F(ArtifactsTest, HeldArtifactsGoIntoTheSavedRunByIdentifierAndComeBack) {
    // The fruit is granted first but saved last: the saved order follows the slots and not the
    // order of the grants.
    artifacts->AddArtifact(ArtifactOf("FruitOfLife"));
    artifacts->AddArtifact(ArtifactOf("RamsHorn"));
    artifacts->AddArtifact(ArtifactOf("CainsFavoriteRock"));
    GameState saved;
    saved.Save();
    std::vector<std::string> ids;
    for (const SerializedArtifact& a : saved.Artifacts) ids.push_back(a.ArtifactIdentifier);
    EXPECT_EQ(ids, (std::vector<std::string>{"RamsHornArtifact", "CainsFavoriteRockArtifact", "FruitOfLifeArtifact"}));

    artifacts->DestroyAllArtifacts();
    // The unknown identifier goes to the front, so loading has to pass over it and still restore
    // the three that follow.
    saved.Artifacts.insert(saved.Artifacts.begin(), SerializedArtifact{"NoSuchArtifact"});
    std::vector<std::string> lines;
    // The callback writes into a local vector by reference, so it has to be removed before that
    // vector goes out of scope.
    const int logId = engine::Log::AddCallback(
        [&lines](engine::LogLevel, const std::string& line, const std::string&) { lines.push_back(line); });
    saved.Load();
    engine::Log::RemoveCallback(logId);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Artifact id: NoSuchArtifact null"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Artifact id: RamsHornArtifact here"), lines.end());
    EXPECT_EQ(IdOf(artifacts->TypeArtifact()), "RamsHornArtifact");
    EXPECT_EQ(IdOf(artifacts->RarityArtifact()), "CainsFavoriteRockArtifact");
    EXPECT_EQ(IdOf(artifacts->FruitOfLife()), "FruitOfLifeArtifact") << "a legendary fruit finds its fruit slot again";
    // The restored ones act again.
    ShopTagArgs args = RollTags(AbilityTag::RITUAL, AbilityTag::BOLT);
    // The roll already held RITUAL, so its tags would look the same with or without the artifact.
    // The emptied slot is what shows that the restored one heard the event.
    EXPECT_EQ(artifacts->TypeArtifact(), nullptr);
}
