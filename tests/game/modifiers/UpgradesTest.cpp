/*
 * Checks how an upgrade is rolled, what the upgrades do to the run, and how a shop stand prices
 * and shows one. The roll tests give GetRandomUpgradeAsset a made-up list and queued draws, so
 * each result follows from known numbers. The effect tests add real assets through AddUpgrade and
 * read gold, artifacts or the shop screen, at once or after Settle, because some effects act
 * inside the call and others wait first. Draws are used up in the order they were queued, so each
 * test must queue exactly what the code will ask for.
 */
#include <algorithm>

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Label.h"
#include "game/content/UpgradeModels.h"
#include "game/core/EventManager.h"
#include "game/modifiers/ArtifactTooltip.h"
#include "game/modifiers/Upgrade.h"
#include "game/modifiers/UpgradeInteractable.h"
#include "game/presentation/utility/Hover.h"
#include "tests/game/modifiers/UpgradeBench.h"

class UpgradesTest : public UpgradeBench {
protected:
    // An asset of a rarity for the roll's list, named after its place.
    const UpgradeAsset* Make(Rarity rarity, const std::string& id) {
        auto asset = std::make_unique<UpgradeAsset>();
        asset->Rarity = rarity;
        asset->UpgradeIdentifier = id;
        made.push_back(std::move(asset));
        return made.back().get();
    }
    // Numbering starts at 0 within each rarity, so the first member of a pool can be told by name:
    // "Rare0" is the first rare one, wherever it stands in the list.
    std::vector<const UpgradeAsset*> List(int common, int rare, int legendary) {
        std::vector<const UpgradeAsset*> list;
        for (int i = 0; i < common; ++i) list.push_back(Make(Rarity::COMMON, "Common" + std::to_string(i)));
        for (int i = 0; i < rare; ++i) list.push_back(Make(Rarity::RARE, "Rare" + std::to_string(i)));
        for (int i = 0; i < legendary; ++i) list.push_back(Make(Rarity::LEGENDARY, "Legendary" + std::to_string(i)));
        return list;
    }
    // The rarity of what the roll returns for the draw a, the pick landing on the pool's first member.
    std::string Roll(const std::vector<const UpgradeAsset*>& list, float a, int poolSize) {
        random->PushValue(a);
        // poolSize is the size of the pool the roll should end in, not of the list. Zero means
        // that no member is drawn, so no index is queued.
        if (poolSize > 0) random->PushIndex(0, poolSize);
        const UpgradeAsset* got = upgrades->GetRandomUpgradeAsset(list);
        return got ? got->UpgradeIdentifier : "none";
    }
    // Owns the assets that the lists point to. Their addresses hold while the vector grows, but
    // clearing it ends every list made before.
    std::vector<std::unique_ptr<UpgradeAsset>> made;
};

TEST_F(UpgradesTest, TheRollPicksItsPoolByTheThresholdsAndFallsBack) {
    struct Case {
        float a;
        int common, rare, legendary;
        int poolSize;
        const char* expected;
    };
    // Both default thresholds belong to the lower pool: 0.875 is still common and 0.876 rare,
    // 0.975 still rare and 0.976 legendary. An empty pool falls downwards: 0.9 without rares gives
    // a common one though legendaries exist, and 0.99 without legendaries gives a rare one from a
    // pool of 3, or a common one if there are no rares either.
    const Case cases[] = {
        {0.0f, 2, 2, 2, 2, "Common0"},     {0.875f, 2, 2, 2, 2, "Common0"},   {0.876f, 2, 2, 2, 2, "Rare0"},
        {0.975f, 2, 2, 2, 2, "Rare0"},     {0.976f, 2, 2, 2, 2, "Legendary0"}, {1.0f, 2, 2, 2, 2, "Legendary0"},
        {0.9f, 2, 0, 2, 2, "Common0"},     {0.99f, 2, 3, 0, 3, "Rare0"},      {0.99f, 2, 0, 0, 2, "Common0"},
        {0.5f, 0, 2, 2, 0, "none"},  // a list without a common upgrade has nothing for the common pool
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("a = " + std::to_string(c.a));
        // The list of the previous case is already gone, so nothing points to these assets any
        // more.
        made.clear();
        EXPECT_EQ(Roll(List(c.common, c.rare, c.legendary), c.a, c.poolSize), c.expected);
    }
    // A domain's thresholds, and an empty legendary pool under equal thresholds, which has no rare band to fall to.
    upgrades->CommonChanceAggregated = 0.85f;
    upgrades->RareChanceAggregated = 0.95f;
    // 0.86 would be common under the default thresholds. With 0.85 and 0.95 it falls into the rare
    // band, and 0.96 into the legendary one.
    EXPECT_EQ(Roll(List(1, 1, 1), 0.86f, 1), "Rare0");
    EXPECT_EQ(Roll(List(1, 1, 1), 0.96f, 1), "Legendary0");
    upgrades->RareChanceAggregated = 0.85f;
    // The list does hold a rare upgrade, so getting Common0 shows that the fall passes it by when
    // both thresholds are 0.85.
    EXPECT_EQ(Roll(List(1, 1, 0), 0.99f, 1), "Common0");
    upgrades->Reset();
    EXPECT_FLOAT_EQ(upgrades->CommonChanceAggregated, 0.875f);
    EXPECT_FLOAT_EQ(upgrades->RareChanceAggregated, 0.975f);
}

TEST_F(UpgradesTest, OneHeldFruitMayBringTheOtherFruitsUpgrade) {
    // With a chance of 0.1, the second draws below fall on either side: 0.05 passes and 0.2 fails.
    resources->SecondLegendaryFruitChance = 0.1f;
    std::vector<const UpgradeAsset*> list = List(1, 0, 0);
    list.push_back(Make(Rarity::LEGENDARY, "FruitOfKnowledgeUpgrade"));
    list.push_back(Make(Rarity::LEGENDARY, "FruitOfLifeUpgrade"));
    // Holding exactly one fruit is what makes the roll take a second draw.
    artifacts->AddArtifact(ArtifactOf("FruitOfLife"));
    // The second draw passes: the missing fruit whatever a is.
    random->PushValue(0.0f);
    // The first draw, 0.0, would give a common upgrade by itself, so the fruit can only come from
    // this second draw.
    random->PushValue(0.05f);
    EXPECT_EQ(upgrades->GetRandomUpgradeAsset(list)->UpgradeIdentifier, "FruitOfKnowledgeUpgrade");
    // It fails: the rarity roll decides with the a already drawn.
    random->PushValue(0.0f);
    random->PushValue(0.2f);
    // The earlier 0.0 now decides and leads to the common pool, which has one member here.
    random->PushIndex(0, 1);
    EXPECT_EQ(upgrades->GetRandomUpgradeAsset(list)->UpgradeIdentifier, "Common0");
    // It passes but the list lacks that fruit.
    list.erase(list.begin() + 1);
    // Only Common0 and the held fruit's upgrade are left in the list. The held fruit does not
    // stand in for the missing one, and the first 0.0 leads to the common pool.
    random->PushValue(0.0f);
    random->PushValue(0.0f);
    random->PushIndex(0, 1);
    EXPECT_EQ(upgrades->GetRandomUpgradeAsset(list)->UpgradeIdentifier, "Common0");
    // No draw is left over, so each roll asked for exactly the ones queued for it.
    EXPECT_EQ(random->Queued(), 0u);
}

TEST_F(UpgradesTest, GoldAndDebtUpgradesChangeTheGoldBeforeAddUpgradeReturns) {
    struct Case {
        const char* upgrade;
        int gold;
        float gamble;  // the chance roll's draw, for the gamble
        int expectedGold;
        int expectedSpent;
    };
    // Gold stops at 0 while GoldSpent takes the full debt: DebtTier2Upgrade on 2 gold leaves 0 but
    // records 3. OpusFragmentUpgrade gives no fixed sum, turning 4 into 14 and 600000 into
    // 1000000. The gamble doubles 10 to 20 on a draw of 0.4, and on 0.6 it takes all 9 and counts
    // them as spent.
    const Case cases[] = {
        {"GoldTier1Upgrade", 2, 0, 3, 0},          {"GoldTier2Upgrade", 2, 0, 7, 0},
        {"GoldTier3Upgrade", 2, 0, 9, 0},          {"DebtTier1Upgrade", 2, 0, 1, 1},
        {"DebtTier2Upgrade", 2, 0, 0, 3},          {"FracturedOpusUpgrade", 9, 0, 0, 9},
        {"OpusFragmentUpgrade", 4, 0, 14, 0},      {"OpusFragmentUpgrade", 600000, 0, 1000000, 0},
        {"GreedsGambitUpgrade", 10, 0.4f, 20, 0},  {"GreedsGambitUpgrade", 9, 0.6f, 0, 9},
        {"DebuffCrystalUpgrade", 5, 0, 5, 0},      {"NothingUpgrade", 5, 0, 5, 0},
    };
    CountCompletions();
    int expectedCompletions = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgrade);
        // Sets the gold and clears GoldSpent, so no row depends on the one before it.
        SetGold(c.gold);
        sounds->sounds.clear();
        // Only the gamble makes a draw. A value queued for another row would stay in the queue and
        // be taken by a later roll.
        if (c.gamble > 0) random->PushValue(c.gamble);
        upgrades->AddUpgrade(UpgradeOf(c.upgrade));
        EXPECT_EQ(points->CoinCount, c.expectedGold);
        EXPECT_EQ(points->GoldSpent, c.expectedSpent);
        EXPECT_EQ(upgrades->RegisteredUpgrades.size(), 1u) << "running until the next frame";
        // The gold has changed already, but the completion is not announced until the next frame.
        EXPECT_EQ(Completed(), expectedCompletions);
        driver_->RunFrames(1);
        EXPECT_TRUE(upgrades->RegisteredUpgrades.empty());
        EXPECT_EQ(Completed(), ++expectedCompletions);
        // A win plays two sounds in this order and a loss a single one. For the other upgrades the
        // log is not compared.
        if (std::string(c.upgrade) == "GreedsGambitUpgrade")
            EXPECT_EQ(sounds->sounds, c.expectedGold ? (std::vector<std::string>{"HappyChord", "Cash3"})
                                                     : (std::vector<std::string>{"PactSkip"}));
    }
}

TEST_F(UpgradesTest, ArtifactUpgradesGrantTheirArtifactAfterTheirWait) {
    struct Case {
        const char* upgrade;
        const char* artifact;
    };
    const Case cases[] = {{"CainsFavoriteRockUpgrade", "CainsFavoriteRockArtifact"},
                          {"CodexGigasUpgrade", "CodexGigasArtifact"},
                          {"CrownOfThornsUpgrade", "CrownOfThornsArtifact"},
                          {"DemonCoreUpgrade", "DemonCoreArtifact"},
                          {"PutridCrystalUpgrade", "PutridCrystalArtifact"},
                          {"RamsHornUpgrade", "RamsHornArtifact"},
                          {"SpearOfLonginusUpgrade", "SpearOfLonginusArtifact"},
                          {"FruitOfKnowledgeUpgrade", "FruitOfKnowledgeArtifact"},
                          {"FruitOfLifeUpgrade", "FruitOfLifeArtifact"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgrade);
        upgrades->AddUpgrade(UpgradeOf(c.upgrade));
        EXPECT_TRUE(artifacts->GetArtifacts().empty()) << "nothing before the wait";
        Settle();
        const std::vector<Artifact*> held = artifacts->GetArtifacts();
        ASSERT_EQ(held.size(), 1u);
        EXPECT_EQ(held[0]->AssetReference->ArtifactIdentifier, c.artifact);
        // Each pass must start with nothing held. A leftover artifact could make the manager
        // refuse the next grant, and the two fruits at the end of the table would complete their
        // pair.
        artifacts->DestroyAllArtifacts();
    }
    // A grant the manager refuses is lost.
    artifacts->AddArtifact(ArtifactOf("DemonCore"));
    upgrades->AddUpgrade(UpgradeOf("CodexGigasUpgrade"));
    Settle();
    // The artifact already held stays: the refused one neither replaces it nor arrives later.
    EXPECT_EQ(artifacts->TypeArtifact()->AssetReference->ArtifactIdentifier, "DemonCoreArtifact");
}

TEST_F(UpgradesTest, TheLegendaryFruitGrantsTheMissingFruit) {
    upgrades->AddUpgrade(UpgradeOf("LegendaryFruitUpgrade"));
    // Queued after AddUpgrade and still in time, because the toss is made only once the wait is
    // over, during Settle.
    random->PushIndex(1, 2);
    Settle();
    ASSERT_NE(artifacts->FruitOfLife(), nullptr) << "a coin toss of 1 with no fruit held";
    // No index is queued this time: with one fruit held the missing one is certain, so nothing is
    // tossed.
    upgrades->AddUpgrade(UpgradeOf("LegendaryFruitUpgrade"));
    Settle();
    // It completed the pair: the offer opened and both were eaten.
    EXPECT_TRUE(shopScreen->ScreenEnabled());
    EXPECT_EQ(artifacts->FruitOfLife(), nullptr);
    EXPECT_EQ(artifacts->FruitOfKnowledge(), nullptr);
}

TEST_F(UpgradesTest, ShopUpgradeAndPactOffers) {
    upgrades->AddUpgrade(UpgradeOf("ShopUpgrade"));
    EXPECT_TRUE(shop->Upgraded) << "at once";
    // Put back, because the offers below first have to be seen in a shop that is not upgraded.
    shop->Upgraded = false;

    // A generic pool of two assets gives a row of two, and no reroll row while the shop is not upgraded.
    std::vector<const PactAsset*> generics;
    // Picks by the conditions a generic offer needs: the tag, a rarity below legendary and an
    // unlocked pact. Any two of these can therefore fill a row.
    for (const PactAsset* a : pacts->availablePacts)
        if (a->HasTag(AbilityTag::GENERIC) && a->Rarity != Rarity::LEGENDARY && pacts->IsPactUnlocked(*a))
            generics.push_back(a);
    ASSERT_GE(generics.size(), 3u);
    // The test replaces the manager's pool twice below, so the full list is kept for the later
    // offers.
    const std::vector<const PactAsset*> all = pacts->availablePacts;
    pacts->availablePacts = {generics[0], generics[1]};
    upgrades->AddUpgrade(UpgradeOf("GenericPactUpgrade"));
    EXPECT_FALSE(shopScreen->ScreenEnabled()) << "after the wait";
    Settle();
    EXPECT_TRUE(shopScreen->ScreenEnabled());
    EXPECT_EQ(Offered().size(), 2u);
    EXPECT_TRUE(RerollRow().empty());
    // With an empty pool the offer must come out empty, and not go on showing the two pacts of the
    // row before.
    pacts->availablePacts.clear();
    upgrades->AddUpgrade(UpgradeOf("GenericPactUpgrade"));
    Settle();
    EXPECT_TRUE(Offered().empty());

    // The rare one puts a rare pact first when the pool has one; an upgraded shop adds a second row.
    pacts->availablePacts = all;
    shop->Upgraded = true;
    // Repeated, so that the rare pact in front does not rest on a single draw.
    for (int i = 0; i < 5; ++i) {
        upgrades->AddUpgrade(UpgradeOf("GenericPactRareUpgrade"));
        Settle();
        ASSERT_FALSE(Offered().empty());
        EXPECT_EQ(Offered()[0]->Rarity, Rarity::RARE);
        EXPECT_EQ(Offered().size(), 3u);
        EXPECT_EQ(RerollRow().size(), 3u);
    }

    // The random one offers only assets of the tag it chose, as the shop's filter lets them in.
    random->PushIndex(0, 6);  // IGNITE
    upgrades->AddUpgrade(UpgradeOf("RandomPactUpgrade"));
    Settle();
    for (const PactAsset* a : Offered()) EXPECT_TRUE(a->HasTag(AbilityTag::IGNITE)) << a->PactIdentifier;
}

TEST_F(UpgradesTest, ResettingTheRunDuringAnEffectLetsItFinish) {
    CountCompletions();
    // This effect waits before it grants its artifact, while the gold one needs only a frame to
    // end. The reset therefore comes while both are still running.
    upgrades->AddUpgrade(UpgradeOf("CodexGigasUpgrade"));
    upgrades->AddUpgrade(UpgradeOf("GoldTier1Upgrade"));
    EXPECT_EQ(upgrades->RegisteredUpgrades.size(), 2u);
    upgrades->DestroyAllUpgrades();
    EXPECT_TRUE(upgrades->RegisteredUpgrades.empty());
    Settle();
    // Both completions arrive although the list was emptied, so RegisteredUpgrades is not what
    // keeps an effect running.
    EXPECT_EQ(Completed(), 2);
    // The artifact is granted after the reset, since the wait had not ended when the list was
    // cleared.
    EXPECT_NE(artifacts->TypeArtifact(), nullptr);
    // An identifier that names no class is logged and skipped.
    UpgradeAsset unknown;
    unknown.UpgradeIdentifier = "NoSuchUpgrade";
    upgrades->AddUpgrade(unknown);
    EXPECT_TRUE(upgrades->RegisteredUpgrades.empty());
}

TEST_F(UpgradesTest, AStandPricesItsUpgradeThroughTheBusAndShowsItsModel) {
    // Init finds the model through its template, so the templates must be registered before any
    // stand is set up.
    UpgradeModels::RegisterTemplates();
    // Builds a stand with only the parts that Init touches. The default model and the cost canvas
    // start hidden, so a check that finds one of them active proves that Init showed it.
    auto makeStand = [this] {
        engine::GameObject* go = scene().CreateObject("Stand");
        auto* stand = go->AddComponent<UpgradeInteractable>();
        stand->parent = scene().CreateObject("Parent", &go->transform());
        stand->defaultModel = scene().CreateObject("Default", &go->transform());
        stand->defaultModel->SetActive(false);
        stand->costCanvas = scene().CreateObject("Canvas", &go->transform());
        stand->costCanvas->SetActive(false);
        stand->costText = stand->costCanvas->AddComponent<engine::Label>();
        return stand;
    };
    const UpgradeAsset& codex = UpgradeOf("CodexGigasUpgrade");
    shop->SecondFloorShopCostAddition = 1;
    // No price is negative, so a value of -1 after Init would mean that the listener was not
    // called.
    int seen = -1;
    const UpgradeAsset* seenAsset = nullptr;
    bool overrule = false;
    // Listeners get the arguments by reference and may rewrite the cost. This one only watches at
    // first, and replaces the price once overrule is set.
    EventManager::UpgradeCostCalculated.Subscribe(engine::ListenerKey(this, 3), [&](UpgradeCostCalculatedArgs& args) {
        seen = args.Cost;
        seenAsset = args.Asset;
        if (overrule) args.Cost = 15;
    });
    UpgradeInteractable* stand = makeStand();
    stand->Init(codex);
    EXPECT_EQ(seen, codex.Cost + 1) << "the floor's addition is in before the listeners";
    EXPECT_EQ(seenAsset, &codex);
    EXPECT_EQ(stand->Cost(), codex.Cost + 1);
    EXPECT_EQ(stand->costText->Text(), std::to_string(codex.Cost + 1));
    EXPECT_TRUE(stand->costCanvas->ActiveSelf());
    // The model stands on the parent, bobbing out of step, without the rug's hover text.
    ASSERT_EQ(stand->parent->transform().Children().size(), 1u);
    engine::GameObject& model = stand->parent->transform().Children()[0]->gameObject();
    EXPECT_EQ(model.GetComponentInChildren<ArtifactTooltip>(true), nullptr);
    auto* hover = model.GetComponentInChildren<Brackenfold::Utility::Hover>(true);
    ASSERT_NE(hover, nullptr);
    EXPECT_TRUE(hover->RandomPhase);
    // The default model is only a fallback and stays hidden, since a model was found for this
    // upgrade.
    EXPECT_FALSE(stand->defaultModel->ActiveSelf());

    overrule = true;
    shop->ShopFree = true;
    // The price is worked out in Init, so a new stand is needed to see the overruled cost and the
    // free shop.
    stand = makeStand();
    stand->Init(codex);
    // The listener has the last word: its 15 replaces the asset's cost together with the floor's
    // addition.
    EXPECT_EQ(stand->Cost(), 15);
    EXPECT_EQ(stand->costText->Text(), "0") << "a free shop shows nothing to pay but keeps the price";

    // There is no template for this identifier, so Init has to fall back on the default model.
    UpgradeAsset modelless;
    modelless.UpgradeIdentifier = "NoModelUpgrade";
    stand = makeStand();
    stand->Init(modelless);
    EXPECT_TRUE(stand->defaultModel->ActiveSelf());
}
