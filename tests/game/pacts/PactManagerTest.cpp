// The pact manager: adding and removing pacts, the debug grants, setting pacts aside, the rarity roll with scripted
// draws, the shop filter's rules in their order with their warnings, the owned tags and the two pools.
#include <string>
#include <vector>

#include "engine/services/Settings.h"
#include "game/progression/StatsManager.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/game/pacts/PactBench.h"

namespace {

// The identifier picks the class that is created, while the display name is free and falls back to
// the identifier. That lets a test borrow an existing class under another name, rarity or set of
// tags. A pact refers back to its asset by address, so the result is kept in a named variable
// while pacts made from it are in use.
PactAsset Asset(const std::string& identifier, Rarity rarity, std::vector<AbilityTag> tags, bool source,
                const std::string& display = "") {
    PactAsset asset;
    asset.PactIdentifier = identifier;
    asset.DisplayName = display.empty() ? identifier : display;
    asset.Rarity = rarity;
    asset.Tags = std::move(tags);
    asset.IsSource = source;
    return asset;
}

}  // namespace

class PactManagerBench : public PactBench {};

TEST_F(PactManagerBench, AddPactRegistersAtLevelOneAndAnnouncesIt) {
    std::vector<Pact*> added;
    int removed = 0;
    // The address of each local serves as a listener key, which keeps the two subscriptions apart.
    EventManager::PactAdded.Subscribe(engine::ListenerKey(&added), [&](Pact& p) { added.push_back(&p); });
    EventManager::PactRemoved.Subscribe(engine::ListenerKey(&removed), [&](Pact&) { ++removed; });
    Pact* bonfire = Add("BonfirePact");
    Pact* alms = Add("AlmsPact");
    ASSERT_TRUE(bonfire && alms);
    // Both the announcements and the registered list follow the order in which the pacts were
    // added.
    EXPECT_EQ(added, (std::vector<Pact*>{bonfire, alms}));
    EXPECT_EQ(manager->RegisteredPacts, (std::vector<Pact*>{bonfire, alms}));
    EXPECT_EQ(bonfire->Level(), 1);
    EXPECT_EQ(bonfire->PactName, "Bonfire");
    EXPECT_EQ(bonfire->PactOwner.Get(), static_cast<Owner*>(player));

    // Taken while the pact is alive, so the check after DestroyPact shows the handle losing it at
    // once, before any frame has run.
    const engine::Handle<Pact> handle(bonfire);
    manager->DestroyPact(bonfire);
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(handle) << "a destroyed pact reads as none";
    EXPECT_EQ(manager->RegisteredPacts, std::vector<Pact*>{alms});

    manager->DestroyAllPacts();
    EXPECT_EQ(removed, 1) << "DestroyAllPacts announces nothing";
    EXPECT_TRUE(manager->RegisteredPacts.empty());
    driver_->RunFrames(1);  // the retired pacts are freed
}

TEST_F(PactManagerBench, AnIdentifierNamingNoClassIsLoggedAndSkipped) {
    // No class has this name, so there is nothing to create: the manager returns null and leaves
    // its list as it was.
    const PactAsset ghost = Asset("NoSuchPact", Rarity::COMMON, {AbilityTag::BURST}, true);
    EXPECT_EQ(manager->AddPact(ghost), nullptr);
    EXPECT_TRUE(manager->RegisteredPacts.empty());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("NoSuchPact"), std::string::npos);
}

TEST_F(PactManagerBench, LevelsStayBetweenOneAndFour) {
    Pact* pact = Add("BonfirePact");
    // Already at the lowest level, so this changes nothing.
    pact->Downgrade();
    EXPECT_EQ(pact->Level(), 1);
    // Five upgrades from level 1 would lead to 6; the level stops at 4.
    for (int i = 0; i < 5; ++i) pact->Upgrade();
    EXPECT_EQ(pact->Level(), 4);
    EXPECT_EQ(pact->MaxLevel(), 4);
    EXPECT_EQ(Add("AlmsPact")->MaxLevel(), 1) << "no parameters, one level";
    const PactAsset legendary = Asset("HellspawnPact", Rarity::LEGENDARY, {AbilityTag::BURST}, true);
    EXPECT_EQ(manager->AddPact(legendary)->MaxLevel(), 1);
}

TEST_F(PactManagerBench, DebugGrantsAddThePactAndUpgradeItToTheLevel) {
    const PactAsset* bonfire = ContentAsset("BonfirePact");
    const PactAsset* alms = ContentAsset("AlmsPact");
    // Each grant is an asset and a level. Level 0 grants nothing, so only one of these two pacts
    // appears.
    manager->debugPacts = {{bonfire, 3}, {alms, 0}};
    // False stands for a new run and true, further down, for a continued one.
    EventManager::GameStarted.Raise(false);
    ASSERT_EQ(manager->RegisteredPacts.size(), 1u);
    EXPECT_EQ(manager->RegisteredPacts[0]->AssetReference, bonfire);
    EXPECT_EQ(manager->RegisteredPacts[0]->Level(), 3);
    // Emptied first, so that a grant made by the second event would show up in the list.
    manager->DestroyAllPacts();
    EventManager::GameStarted.Raise(true);
    EXPECT_TRUE(manager->RegisteredPacts.empty()) << "a continued run brings back its own pacts, not these";
}

TEST_F(PactManagerBench, SetAsidePactsComeBackWithTheirLevelAndStateAtTheEndOfTheList) {
    int added = 0;
    EventManager::PactAdded.Subscribe(engine::ListenerKey(&added), [&](Pact&) { ++added; });
    Pact* bonfire = Add("BonfirePact", 3);
    Pact* alms = Add("AlmsPact");
    // The two pacts above were announced as they were added; the count restarts here and again
    // after the third.
    added = 0;
    // The summon comes with the fifth ignition. Four are counted here, one is raised while the
    // pact is set aside, and one after its return. Had the middle one been heard, it would have
    // been the fifth and summoned; had the count been lost, the last one would have been only the
    // first.
    for (int i = 0; i < 4; ++i) {
        IgniteArgs ignite;
        EventManager::PieceIgnited.Raise(ignite);
    }
    PactSetAside aside = manager->SetAsidePacts();
    EXPECT_TRUE(manager->RegisteredPacts.empty());
    IgniteArgs ignored;
    EventManager::PieceIgnited.Raise(ignored);
    EXPECT_TRUE(spy->summons.empty()) << "a set-aside pact hears nothing";
    // Destroyed pacts are freed as frames pass, so running two shows that pacts set aside are kept
    // alive instead.
    driver_->RunFrames(2);
    Pact* chosen = Add("ChosenKindPact");
    added = 0;
    // The returned pacts go behind the one added meanwhile, keep their own order, and are not
    // announced again.
    manager->GiveBackPacts(aside);
    EXPECT_EQ(manager->RegisteredPacts, (std::vector<Pact*>{chosen, bonfire, alms}));
    EXPECT_EQ(bonfire->Level(), 3);
    EXPECT_EQ(added, 0);
    IgniteArgs fifth;
    EventManager::PieceIgnited.Raise(fifth);
    ASSERT_EQ(spy->summons.size(), 1u) << "the ignition count went on from 4";
    // At level 3 the third of the values 1/2/3/4 applies, so three are summoned.
    EXPECT_EQ(spy->summons[0].count, 3);
}

TEST_F(PactManagerBench, TheThirdOfTheEndbringersSetsTheStatistic) {
    TempFolder folder;
    // Settings are opened on a temporary folder, so the statistic is written there, and they are
    // closed before the folder object is destroyed at the end of the test.
    engine::Settings::Open(folder.Path());
    scene().CreateObject("StatsManager")->AddComponent<StatsManager>();
    // The classes are borrowed and have nothing to do with the three names, which appear only as
    // display names.
    const PactAsset simurgh = Asset("AlmsPact", Rarity::LEGENDARY, {AbilityTag::ORDAIN}, true, "Simurgh");
    const PactAsset leviathan = Asset("BonfirePact", Rarity::LEGENDARY, {AbilityTag::ORDAIN}, true, "Leviathan");
    const PactAsset behemoth = Asset("HellspawnPact", Rarity::LEGENDARY, {AbilityTag::VOID}, true, "Behemoth");
    const std::string key = std::string("MOBILE-") + PactManager::EndbringerStat;
    manager->AddPact(simurgh);
    manager->AddPact(leviathan);
    // Two of the three must leave the key absent, not merely at zero.
    EXPECT_FALSE(engine::Settings::HasKey(key));
    manager->AddPact(behemoth);
    EXPECT_EQ(engine::Settings::GetFloat(key), 1.0f);
    engine::Settings::Close();
}

TEST_F(PactManagerBench, TheRarityRollFollowsItsThresholdsAndFallbacks) {
    const PactAsset c1 = Asset("C1", Rarity::COMMON, {AbilityTag::BURST}, true);
    const PactAsset c2 = Asset("C2", Rarity::COMMON, {AbilityTag::BURST}, true);
    const PactAsset r1 = Asset("R1", Rarity::RARE, {AbilityTag::BURST}, true);
    const PactAsset n1 = Asset("N1", Rarity::NONE, {AbilityTag::BURST}, true);
    const PactAsset l1 = Asset("L1", Rarity::LEGENDARY, {AbilityTag::BURST}, true);
    // By rarity this holds two common assets, C1 and C2, one legendary, and two that count as
    // rare, because NONE is drawn together with RARE. Each set keeps the order of the list, so
    // index 1 of the rare set is N1.
    const std::vector<const PactAsset*> all = {&c1, &r1, &l1, &c2, &n1};
    const std::vector<const PactAsset*> onlyLegendary = {&l1};
    const std::vector<const PactAsset*> onlyRare = {&r1, &n1};
    const std::vector<const PactAsset*> onlyCommon = {&c1, &c2};
    struct Case {
        const char* name;
        const std::vector<const PactAsset*>* list;
        std::vector<float> draws;  // the rarity draws, in order
        // The span is the size of the set picked from, so it also shows which set the roll settled
        // on.
        int index, span;           // the pick within the set
        const PactAsset* want;
    };
    // A draw up to and including 0.7 is common, one above it is rare, and one above 0.98 is
    // legendary. A set that turns out empty falls back downwards only: legendary to rare, then
    // rare to common. A common draw with no common assets has nothing below it, so the roll draws
    // again, as with 0.1 and 0.69 before 0.9 in the rare list.
    const Case cases[] = {
        {"0.7 is still common", &all, {0.7f}, 1, 2, &c2},
        {"just above 0.7 is rare; NONE is rare", &all, {0.7001f}, 1, 2, &n1},
        {"0.97 is rare", &all, {0.97f}, 0, 2, &r1},
        {"above 0.98 is legendary", &all, {0.99f}, 0, 1, &l1},
        {"only legendary: draws until above 0.98", &onlyLegendary, {0.5f, 0.8f, 0.3f, 0.995f}, 0, 1, &l1},
        {"only rare: above 0.7 is rare", &onlyRare, {0.71f}, 1, 2, &n1},
        {"only rare: a legendary draw falls back to rare", &onlyRare, {1.0f}, 0, 2, &r1},
        {"only rare: a common draw draws again", &onlyRare, {0.1f, 0.69f, 0.9f}, 0, 2, &r1},
        {"only common: a legendary draw falls back through rare to common", &onlyCommon, {0.999f}, 1, 2, &c2},
    };
    for (const Case& c : cases) {
        // Queued in the order the roll uses them: the rarity draws first, then one pick within the
        // chosen set.
        for (float draw : c.draws) random->PushValue(draw);
        random->PushIndex(c.index, c.span);
        EXPECT_EQ(manager->GetRandomPactAsset(*c.list), c.want) << c.name;
        // The loop after this check empties the queue, so a row that fails does not hand its
        // leftover draws to the next one.
        EXPECT_EQ(random->Queued(), 0u) << c.name << ": every scripted draw used, no more";
        while (random->Queued() > 0) random->NextUInt();
    }
    EXPECT_EQ(all.size(), 5u) << "the list is never changed";
}

TEST_F(PactManagerBench, TheRarityRollOnAListWithNothingToDrawGivesNone) {
    errors.clear();
    // An empty list is refused with one logged error and no draw.
    EXPECT_EQ(manager->GetRandomPactAsset({}), nullptr);
    EXPECT_EQ(errors.size(), 1u);
    // This rarity belongs to none of the sets the roll picks from. Since an empty set can lead to
    // another draw, such a list has to end in null and not in endless drawing.
    const PactAsset odd = Asset("Odd", static_cast<Rarity>(2), {AbilityTag::BURST}, true);
    EXPECT_EQ(manager->GetRandomPactAsset({&odd}), nullptr) << "no asset of a drawable rarity";
}

TEST_F(PactManagerBench, TheShopFilterAppliesItsRulesInOrder) {
    // Registered pacts are made from these; their classes only lend them a body.
    const PactAsset burstSource = Asset("HellspawnPact", Rarity::COMMON, {AbilityTag::BURST}, true);
    // Not a source, so it can complete a duo's tags but could not lift the source rule.
    const PactAsset voidHelper = Asset("AbyssWatcherPact", Rarity::COMMON, {AbilityTag::VOID}, false);
    // Borrows a class with four levels, so that level 4 in the table is its maximum.
    const PactAsset maxed = Asset("BonfirePact", Rarity::COMMON, {AbilityTag::BURST}, true, "Maxed");
    const PactAsset third = Asset("CallFromBeyondPact", Rarity::COMMON, {AbilityTag::BURST}, true, "Third");

    const PactAsset plain = Asset("Plain", Rarity::COMMON, {AbilityTag::BURST}, false);
    const PactAsset source = Asset("Source", Rarity::COMMON, {AbilityTag::BURST}, true);
    const PactAsset sourceDuo = Asset("SourceDuo", Rarity::COMMON, {AbilityTag::BURST, AbilityTag::BOLT}, true);
    const PactAsset duoBurstVoid = Asset("DuoBV", Rarity::COMMON, {AbilityTag::BURST, AbilityTag::VOID}, false);
    const PactAsset duoBurstBolt = Asset("DuoBB", Rarity::COMMON, {AbilityTag::BURST, AbilityTag::BOLT}, false);
    const PactAsset rare = Asset("Rare", Rarity::RARE, {AbilityTag::BURST}, true);
    const PactAsset legendary = Asset("Legend", Rarity::LEGENDARY, {AbilityTag::BURST}, false);
    // Locking takes both the flag and the name of a challenge, which the hook in the loop below is
    // asked about.
    PactAsset locked = Asset("Locked", Rarity::COMMON, {AbilityTag::BURST}, true);
    locked.Unlockable = true;
    locked.RequiredChallenge = "LockedChallenge";

    struct Held {
        const PactAsset* asset;
        int level;
    };
    // One call of the filter: the pacts already held, the row offered so far, the candidate, and
    // the tag and rarity asked for.
    struct Case {
        const char* name;
        std::vector<Held> held;
        std::vector<const PactAsset*> row;
        const PactAsset* candidate;
        AbilityTag tag;
        // Kept as a plain number and cast to Rarity at the call.
        int requiredRarity;
        bool unlocked;
        bool want;
        // Null means the filter must stay silent, even where it refuses: a candidate already in
        // the row is turned down without a warning.
        const char* warning;  // the one warning logged, or none
    };
    // Until a source for the tag is held or in the row, only a source with a single tag passes. A
    // duo then needs both its tags among the held pacts, where a plain pact counts too: the held
    // VOID pact is enough for DuoBV, while nothing brings BOLT for DuoBB. With 3 required, Rare is
    // refused on an empty row and accepted once Plain is in it, so one row entry can satisfy the
    // rarity rule. Maximum level, lock and legendary rarity are checked after these.
    const Case cases[] = {
        {"already in the row", {}, {&source}, &source, AbilityTag::BURST, 1, false, false, nullptr},
        {"no source for the tag: a plain pact is refused", {}, {}, &plain, AbilityTag::BURST, 1, false, false,
         "Skipping, not a required source pact: Plain"},
        {"no source for the tag: a source duo is refused", {}, {}, &sourceDuo, AbilityTag::BURST, 1, false, false,
         "Skipping, it's a source pact but it's a duo: SourceDuo"},
        {"no source for the tag: a single-tag source is taken", {}, {}, &source, AbilityTag::BURST, 1, false, true, nullptr},
        {"a source in the row lifts the source rule", {}, {&source}, &plain, AbilityTag::BURST, 1, false, true, nullptr},
        {"an owned source tag lifts the source rule", {{&burstSource, 1}}, {}, &plain, AbilityTag::BURST, 1, false,
         true, nullptr},
        {"a duo with a tag no pact has", {{&burstSource, 1}}, {}, &duoBurstBolt, AbilityTag::BURST, 1, false, false,
         "Skipping, it's a duo and you don't have all the tags: DuoBB"},
        {"a duo whose second tag a plain pact brings", {{&burstSource, 1}, {&voidHelper, 1}}, {}, &duoBurstVoid,
         AbilityTag::BURST, 1, false, true, nullptr},
        {"not the required rarity", {{&burstSource, 1}}, {}, &rare, AbilityTag::BURST, 3, false, false,
         "Skipping, not the required rarity: Rare"},
        {"the row already holds the required rarity", {{&burstSource, 1}}, {&plain}, &rare, AbilityTag::BURST, 3,
         false, true, nullptr},
        {"a required rarity of 1 asks for nothing", {{&burstSource, 1}}, {}, &source, AbilityTag::BURST, 1, false, true,
         nullptr},
        {"already max level", {{&burstSource, 1}, {&maxed, 4}}, {}, &maxed, AbilityTag::BURST, 1, false, false,
         "Skipping, already max level."},
        {"one level short of the max", {{&burstSource, 1}, {&third, 3}}, {}, &third, AbilityTag::BURST, 1, false, true,
         nullptr},
        {"locked", {{&burstSource, 1}}, {}, &locked, AbilityTag::BURST, 1, false, false, "Skipping, pact is locked."},
        {"unlocked by its challenge", {{&burstSource, 1}}, {}, &locked, AbilityTag::BURST, 1, true, true, nullptr},
        {"legendary", {{&burstSource, 1}}, {}, &legendary, AbilityTag::BURST, 1, false, false,
         "Skipping, it's a legendary."},
        {"the first refusal decides: not a source, though legendary too", {}, {}, &legendary, AbilityTag::BURST, 1,
         false, false, "Skipping, not a required source pact: Legend"},
    };
    for (const Case& c : cases) {
        // Held pacts decide most of the rules, so each case starts with none.
        manager->DestroyAllPacts();
        for (const Held& h : c.held) {
            Pact* pact = manager->AddPact(*h.asset);
            // AddPact already gives level 1, so the loop starts at 1: a held level of 4 takes
            // three upgrades.
            for (int i = 1; i < h.level; ++i) pact->Upgrade();
        }
        // Replaced for each case; it answers true for this one challenge, and only in a case
        // marked as unlocked.
        PactManager::ChallengeCompleteTest = [&c](const std::string& challenge) {
            return c.unlocked && challenge == "LockedChallenge";
        };
        // Cleared after the held pacts are added, so that only what the filter logs is compared.
        warnings.clear();
        EXPECT_EQ(manager->FilterPactForShop(c.row, *c.candidate, c.tag, static_cast<Rarity>(c.requiredRarity)), c.want)
            << c.name;
        // The whole list is compared, so a second warning from a later rule fails the case too:
        // the filter has to stop at its first refusal.
        EXPECT_EQ(warnings, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{}) << c.name;
    }
}

TEST_F(PactManagerBench, OwnedTagsAndThePools) {
    const PactAsset sourceBurst = Asset("HellspawnPact", Rarity::COMMON, {AbilityTag::BURST, AbilityTag::VOID}, true);
    const PactAsset plainOrdain = Asset("ChosenKindPact", Rarity::COMMON, {AbilityTag::ORDAIN, AbilityTag::BURST}, false);
    manager->AddPact(sourceBurst);
    manager->AddPact(plainOrdain);
    // Tags come in the order the pacts were added, each one once: BURST is on both pacts but is
    // listed only at its first place.
    EXPECT_EQ(manager->GetOwnedTags(false), (std::vector<AbilityTag>{AbilityTag::BURST, AbilityTag::VOID, AbilityTag::ORDAIN}));
    // True counts source pacts alone, so ORDAIN, which only the plain pact has, drops out.
    EXPECT_EQ(manager->GetOwnedTags(true), (std::vector<AbilityTag>{AbilityTag::BURST, AbilityTag::VOID}));
    // The pools leave out held pacts that cannot rise any further, so these two are cleared away
    // first.
    manager->DestroyAllPacts();

    const PactAsset generic = Asset("BonfirePact", Rarity::COMMON, {AbilityTag::GENERIC}, false);
    const PactAsset genericOneLevel = Asset("AlmsPact", Rarity::COMMON, {AbilityTag::GENERIC}, false);
    const PactAsset genericLegend = Asset("HellspawnPact", Rarity::LEGENDARY, {AbilityTag::GENERIC}, false);
    PactAsset genericLocked = Asset("DivineHeirPact", Rarity::RARE, {AbilityTag::GENERIC}, false);
    genericLocked.Unlockable = true;
    genericLocked.RequiredChallenge = "SomeChallenge";
    const PactAsset legend = Asset("CongregationPact", Rarity::LEGENDARY, {AbilityTag::ORDAIN}, true);
    const PactAsset otherLegend = Asset("DesperatePleaPact", Rarity::LEGENDARY, {AbilityTag::ORDAIN}, true);
    // Both pools keep the order of this list, so the expected results do too.
    manager->availablePacts = {&generic, &genericOneLevel, &genericLegend, &genericLocked, &legend, &otherLegend};
    // Left out are the legendary one, although its tag is generic, the locked one, and those with
    // other tags.
    EXPECT_EQ(manager->GetGenericPactPool(), (std::vector<const PactAsset*>{&generic, &genericOneLevel}));
    // Here the tag does not matter: the generic legendary is offered along with the two others.
    EXPECT_EQ(manager->GetLegendaryPactPool(), (std::vector<const PactAsset*>{&genericLegend, &legend, &otherLegend}));

    manager->AddPact(generic);                  // level 1 of 4: still offered
    manager->AddPact(genericOneLevel);          // no parameters: at its only level
    manager->AddPact(legend);                   // an owned legendary is at its only level
    EXPECT_EQ(manager->GetGenericPactPool(), std::vector<const PactAsset*>{&generic});
    EXPECT_EQ(manager->GetLegendaryPactPool(), (std::vector<const PactAsset*>{&genericLegend, &otherLegend}));
}

TEST_F(PactManagerBench, AnOfferDrawsDistinctAssetsUpToWhatThePoolHolds) {
    const PactAsset a = Asset("A", Rarity::COMMON, {AbilityTag::GENERIC}, false);
    const PactAsset b = Asset("B", Rarity::RARE, {AbilityTag::GENERIC}, false);
    // One asset stands here twice, so three entries hold only two different ones, and asking for
    // three gives two.
    const std::vector<const PactAsset*> pool = {&a, &a, &b};
    // No draws are scripted in this test, so the offer is repeated to cover different picks.
    for (int i = 0; i < 20; ++i) {
        const auto drawn = manager->DrawDistinctPactAssets(pool, 3);
        // Stops the test on a wrong size, because the next line reads both elements.
        ASSERT_EQ(drawn.size(), 2u) << "two distinct assets, however often one stands in the pool";
        EXPECT_NE(drawn[0], drawn[1]);
    }
    // The number asked for is the limit when the pool holds more.
    EXPECT_EQ(manager->DrawDistinctPactAssets(pool, 1).size(), 1u);
    // An empty pool gives an empty offer, whatever number is asked for.
    EXPECT_TRUE(manager->DrawDistinctPactAssets({}, 3).empty());
}
