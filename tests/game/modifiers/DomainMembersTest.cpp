// The domains themselves: what every one of them must do, the rules they write when a run starts, new or continued,
// and the handlers they keep for the run.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "game/core/GamemodeAsset.h"
#include "game/core/GameResources.h"
#include "game/content/ModeLists.h"
#include "game/modifiers/DomainManager.h"
#include "game/modifiers/UpgradeAsset.h"
#include "game/modifiers/UpgradeInteractable.h"
#include "game/modifiers/UpgradeManager.h"
#include "game/pacts/PactAsset.h"
#include "game/pacts/PactManager.h"
#include "game/progression/Shop.h"
#include "game/save/GameState.h"
#include "game/save/GameStateJson.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/game/core/BusListeners.h"
#include "tests/game/core/PieceFixture.h"
#include "tests/game/core/RunFixture.h"

namespace {

// The authored domains that stand for a class (the pickers' "no domain" stands for none).
std::vector<const DomainAsset*> PlayedAssets() {
    std::vector<const DomainAsset*> out;
    // The addresses are kept after the loop, so this relies on LoadAll handing out assets that
    // outlive the call, not a temporary.
    for (const auto& [file, asset] : DomainAsset::LoadAll())
        if (!asset.DomainIdentifier.empty()) out.push_back(&asset);
    return out;
}

// Keeps the order of registration and lists a domain added twice two times, so comparing the
// result checks order and number as well as names.
std::vector<std::string> Identifiers(const DomainManager& domains) {
    std::vector<std::string> out;
    for (const Domain* d : domains.RegisteredDomains) out.push_back(d->AssetReference->DomainIdentifier);
    return out;
}

// A piece scene with a domain manager that can offer each authored asset, the one without an
// identifier included. Tests add domains by hand and raise events, without playing a run.
class DomainMemberTest : public PieceFixture {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        domains = scene().CreateObject("Domains")->AddComponent<DomainManager>();
        for (const auto& [file, asset] : DomainAsset::LoadAll()) domains->availableDomains.push_back(&asset);
        // The new manager goes through one frame before a test starts to use it.
        driver_->RunFrames(1);
    }
    DomainManager* domains = nullptr;
};

}  // namespace

TEST_F(DomainMemberTest, EveryAuthoredDomainIsMadeByItsClassTakesBackItsListenersAndKeepsItsBytes) {
    const std::vector<const DomainAsset*> assets = PlayedAssets();
    ASSERT_FALSE(assets.empty());
    for (const DomainAsset* asset : assets) {
        SCOPED_TRACE(asset->DomainIdentifier);
        EXPECT_EQ(DomainAsset::Find(asset->DomainIdentifier), asset) << "the mode lists name a domain by its file";
        // Taken before the domain exists, so whatever it and its later copy subscribe is measured
        // against this baseline.
        const auto before = BusListenerCounts();
        Domain* domain = domains->AddDomain(*asset);
        ASSERT_TRUE(domain) << "no class answers to its identifier";
        EXPECT_EQ(engine::ClassRegistry<Domain>::NameOf(*domain), asset->DomainIdentifier);
        EXPECT_EQ(domain->AssetReference, asset);
        // The list must hold this domain alone, which also shows that the pass before left nothing
        // registered.
        ASSERT_EQ(Identifiers(*domains), std::vector<std::string>{asset->DomainIdentifier});

        // What it saves, a fresh one of its class reads back and saves again unchanged.
        const std::vector<std::uint8_t> bytes = domain->SaveDomain().ByteArray();
        // The copy is registered beside the first domain instead of replacing it, so the teardown
        // below has to take back the listeners of two instances.
        Domain* copy = domains->AddDomain(*asset);
        ASSERT_TRUE(copy);
        NetPacket packet(bytes);
        copy->LoadDomain(packet);
        EXPECT_EQ(copy->SaveDomain().ByteArray(), bytes);

        domains->DestroyAllDomains();
        EXPECT_TRUE(domains->RegisteredDomains.empty());
        // Counted while both still live, before the manager frees them: the bus drops a freed object's listeners
        // by itself, which would hide a leak.
        const auto after = BusListenerCounts();
        // An event missing from the baseline counts as zero. With 3 listeners before, 3 or fewer
        // after is accepted and 4 fails, and the event's name is printed.
        for (const auto& [event, count] : after)
            EXPECT_LE(count, before.count(event) ? before.at(event) : 0) << "left a listener on " << event;
        // Lets the destroyed pair be freed before the next asset's baseline is counted.
        driver_->RunFrames(1);
    }
}

TEST_F(DomainMemberTest, EveryDomainComesBackFromTheSavedRunFileInItsPlaceWithItsBytes) {
    const std::vector<const DomainAsset*> assets = PlayedAssets();
    // All of them are registered together here, unlike in the test above, so that their order in
    // the file can be checked too.
    for (const DomainAsset* asset : assets) ASSERT_TRUE(domains->AddDomain(*asset)) << asset->DomainIdentifier;
    const std::vector<std::string> order = Identifiers(*domains);
    GameState saved;
    // Set by hand because no gamemode is running, and it has to be among the names given to Read
    // below.
    saved.Gamemode.GamemodeIdentifier = "Campaign";
    saved.Save();
    ASSERT_EQ(saved.Domains.size(), assets.size());

    const std::string text = GameStateJson::Write(saved);
    GameStateJson::ReadResult read =
        GameStateJson::Read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), {"Campaign"});
    ASSERT_TRUE(read.state) << read.error;
    // Empties the scene first, so the domains found after Load can only have come from the text
    // that was read back.
    domains->DestroyAllDomains();
    driver_->RunFrames(1);
    read.state->Load();
    EXPECT_EQ(Identifiers(*domains), order);
    GameState again;
    again.Save();
    ASSERT_EQ(again.Domains.size(), saved.Domains.size());
    // Goes index by index, so data that came back under the wrong domain fails even when the set
    // of bytes is the same.
    for (std::size_t i = 0; i < saved.Domains.size(); ++i)
        EXPECT_EQ(again.Domains[i].DomainData, saved.Domains[i].DomainData) << saved.Domains[i].DomainIdentifier;
}

TEST_F(DomainMemberTest, TheAuthoredListsPairEachAscendedGamemodeWithItsDomainAndOfferTheRest) {
    // The seven challenge-level domains come with their gamemodes; every other domain can be picked.
    const std::map<std::string, std::vector<std::string>> lists = GamemodeAsset::ChallengeDomainLists();
    // The expected pairs are written out here instead of being taken from the assets, so a change
    // to an asset's list shows up as a failure.
    const std::pair<const char*, const char*> ascended[] = {
        {"TheTiredTyrant", "TheTiredTyrantDomain"}, {"TheMainCourse", "TheMainCourseDomain"},
        {"TheConqueror", "TheConquerorDomain"},     {"TheUncensored", "TheUncensoredDomain"},
        {"TheFulfilled", "TheFulfilledDomain"},     {"TheRightfulHeir", "TheRightfulHeirDomain"},
    };
    for (const auto& [mode, domain] : ascended) {
        // The lookup below throws on a missing key, so the test stops here with the gamemode's
        // name instead.
        ASSERT_TRUE(lists.count(mode)) << mode;
        EXPECT_EQ(lists.at(mode), std::vector<std::string>{domain}) << mode;
    }
    EXPECT_FALSE(lists.count("Campaign"));
    // The other direction: each identifier in the lists, beyond the pairs above as well, must lead
    // to an asset marked as a challenge domain.
    for (const auto& [mode, list] : lists)
        for (const std::string& identifier : list) {
            const DomainAsset* asset = DomainAsset::FindByIdentifier(identifier);
            ASSERT_TRUE(asset) << mode << " names " << identifier;
            EXPECT_TRUE(asset->ChallengeDomain) << identifier;
        }
    // The seventh challenge domain is in none of the pairs above, so its mark is checked by
    // itself.
    const DomainAsset* ceo = DomainAsset::Find("CEOOfHellDomain");
    ASSERT_TRUE(ceo);
    EXPECT_TRUE(ceo->ChallengeDomain);

    const ModeLists modes = ModeLists::Read(engine::ContentReader::Open(ModeLists::Resource));
    auto listed = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    ASSERT_FALSE(modes.PlayableDomains.empty());
    EXPECT_EQ(modes.PlayableDomains.front(), "NoDomain") << "the picker starts on no domain";
    // Comparing two booleans with not-equal acts as an exclusive or: a domain is either pickable
    // or a challenge domain, and being both or neither fails.
    for (const auto& [file, asset] : DomainAsset::LoadAll())
        EXPECT_NE(listed(modes.PlayableDomains, file), asset.ChallengeDomain) << file;
    // The daily list must be a subset of the playable one, without the entry that stands for no
    // domain.
    for (const std::string& name : modes.DailyRunDomains) {
        EXPECT_TRUE(listed(modes.PlayableDomains, name)) << name << " is a daily domain but not a playable one";
        EXPECT_NE(name, "NoDomain");
    }
}

TEST_F(DomainMemberTest, BallAndChainWeighsDownEachNewOpusOncePerGenericPact) {
    auto* pacts = scene().CreateObject("Pacts")->AddComponent<PactManager>();
    driver_->RunFrames(1);
    const PactAsset* generic = nullptr;
    const PactAsset* other = nullptr;
    // Takes the first generic pact in the list and one named pact without that tag. The second is
    // held in each case below, so a count of all pacts instead of the generic ones would give too
    // much resistance.
    for (const PactAsset* asset : pacts->AvailablePacts()) {
        if (!generic && asset->HasTag(AbilityTag::GENERIC)) generic = asset;
        if (!other && !asset->HasTag(AbilityTag::GENERIC) && asset->PactIdentifier == "BonfirePact") other = asset;
    }
    ASSERT_TRUE(generic && other);
    // Added once and left registered, so all the cases run under the same domain while pacts and
    // pieces change around it.
    ASSERT_TRUE(domains->AddDomain(*DomainAsset::FindByIdentifier("BallAndChainDomain")));

    // The event is raised before SetFired, so on a piece's first shot the handlers run ahead of
    // that call, and on its second shot after it. Swapping the two would make a first shot look
    // like a later one.
    auto fire = [](Piece* piece) {
        PieceFiredArgs args;
        args.Piece = piece;
        EventManager::PieceFired.Raise(args);
        piece->SetFired();
        return piece->Parameters->Resistance;
    };
    struct Case {
        const char* name;
        int generics;
        bool opus;
        // With two generic pacts the piece gets two addends, which together lift 1.0 to 1.1.
        float want;  // units/s² after the first shot
    };
    const Case cases[] = {
        {"no generic pact: recalculated all the same", 0, true, 1.0f},
        {"two generic pacts", 2, true, 1.1f},
        {"not an Opus", 2, false, 1.0f},
    };
    // Each case moves 0.4 to the right before placing its piece, so they stand at about -0.2, 0.2
    // and 0.6 and do not overlap.
    float x = -0.6f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the last case held, including the extra generic pact it added after the
        // first shot.
        pacts->DestroyAllPacts();
        for (int i = 0; i < c.generics; ++i) ASSERT_TRUE(pacts->AddPact(*generic));
        ASSERT_TRUE(pacts->AddPact(*other));
        Piece* piece = MakePiece(player, glm::vec2(x += 0.4f, 0.0f), glm::vec3(0.0f), false, c.opus);
        const PieceRef handle(piece);
        int recalculated = 0;
        // The comparison adds 1 only when the event is about this case's piece, so changes to
        // pieces left from earlier cases are not counted.
        EventManager::PieceResistanceChanged.Subscribe(engine::ListenerKey(&recalculated),
                                                       [&](ResistanceArgs& a) { recalculated += a.Piece == handle; });
        EXPECT_FLOAT_EQ(fire(piece), c.want);
        EXPECT_EQ(recalculated, c.opus ? 1 : 0);
        // One addend per generic pact held at the first shot. An Opus with none still gets its one
        // recalculation but no addend.
        EXPECT_EQ(piece->Parameters->ResistanceAddends.size(), std::size_t(c.opus ? c.generics : 0));
        // Its later shots, with more generic pacts held, leave it as it is.
        ASSERT_TRUE(pacts->AddPact(*generic));
        // In the second case three generic pacts are held by now, so a domain that weighed the
        // piece again would push it past 1.1.
        EXPECT_FLOAT_EQ(fire(piece), c.want);
        EXPECT_EQ(recalculated, c.opus ? 1 : 0);
        // The counter lives only for this pass of the loop, so its listener has to leave before
        // the pass ends.
        EventManager::PieceResistanceChanged.Unsubscribe(engine::ListenerKey(&recalculated));
    }
}

TEST_F(DomainMemberTest, LeftHandedPathHidesThePactTypesAndSaysWhenItComesAndGoes) {
    // Made before the domain is added, so that the message of its registration is captured.
    LogCapture log;
    Domain* domain = domains->AddDomain(*DomainAsset::FindByIdentifier("LeftHandedPathDomain"));
    ASSERT_TRUE(domain);
    // Counted before the teardown because the word UNREGISTERED contains REGISTERED, and the later
    // message could match this search as well.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, {"REGISTERED"}), 1);
    PactTypesDisplayedArgs shown;
    EventManager::PactTypesDisplayed.Raise(shown);
    EXPECT_FALSE(shown.Display);
    domain->UnregisterDomain();
    domain->UnregisterDomain();  // a second teardown says nothing more
    EXPECT_EQ(log.Count(engine::LogLevel::Info, {"UNREGISTERED"}), 1);
    // A fresh argument object, since the one above already had Display turned off and would carry
    // that into this check.
    PactTypesDisplayedArgs after;
    EventManager::PactTypesDisplayed.Raise(after);
    EXPECT_TRUE(after.Display);
}

TEST_F(DomainMemberTest, RoutineStocksOnlyRitualRowsBeforeTheArtifactsHaveTheirSay) {
    ASSERT_TRUE(domains->AddDomain(*DomainAsset::FindByIdentifier("RoutineDomain")));
    std::vector<AbilityTag> seenAfter;
    // Copies the tags as they stand when the second event reaches a listener that subscribed after
    // the domain.
    EventManager::ShopTagsSelected.Subscribe(engine::ListenerKey(&seenAfter),
                                             [&](ShopTagArgs& a) { seenAfter = a.SelectedTags; });
    ShopTagArgs tags;
    tags.SelectedTags = {AbilityTag::BURST, AbilityTag::VOID, AbilityTag::BOLT};
    // Both raises carry the same tags object, so what a handler writes in the first is passed on
    // by the second. Three tags go in and two ritual ones come out: the list is replaced, not
    // filtered.
    EventManager::PreShopTagsSelected.Raise(tags);
    EventManager::ShopTagsSelected.Raise(tags);
    EXPECT_EQ(seenAfter, (std::vector<AbilityTag>{AbilityTag::RITUAL, AbilityTag::RITUAL}));
    EventManager::ShopTagsSelected.Unsubscribe(engine::ListenerKey(&seenAfter));
}

TEST_F(DomainMemberTest, SinnerPricesEveryFruitStandAtFifteenWhateverTheFloorAdds) {
    auto* shop = scene().CreateObject("Shop")->AddComponent<Shop>();
    // A surcharge that is not zero tells a fixed price from an added one: an ordinary stand at 8
    // costs 8 + 3 = 11, while a fruit at 4 costs 15 and not 7.
    shop->SecondFloorShopCostAddition = 3;
    ASSERT_TRUE(domains->AddDomain(*DomainAsset::FindByIdentifier("SinnerDomain")));
    auto stand = [this](const UpgradeAsset& asset) {
        auto* interactable = scene().CreateObject("Stand")->AddComponent<UpgradeInteractable>();
        interactable->Init(asset);
        // The table's assets are temporaries that last until the end of the checking statement, so
        // the cost is read here, while the asset is still alive.
        return interactable->Cost();
    };
    auto named = [](const char* name, int cost) {
        // The identifier is the same for all rows, so only the display name can decide whether the
        // fixed price applies. The row at 40 shows the price coming down, the one at 4 shows it
        // going up.
        UpgradeAsset a;
        a.UpgradeIdentifier = "NothingUpgrade";
        a.DisplayName = name;
        a.Cost = cost;
        return a;
    };
    struct Case {
        const char* name;
        int cost;
        int want;  // gold
    };
    const Case cases[] = {
        {"Fruit of Life", 40, 15},
        {"Legendary Fruit", 4, 15},
        {"fruit", 8, 11},         // the match is case-sensitive
        {"Dragonfruit", 8, 11},   // ... down to the capital
        {"Pouch of Gold", 8, 11},
    };
    for (const Case& c : cases) EXPECT_EQ(stand(named(c.name, c.cost)), c.want) << c.name;
    // The authored fruits the floor really stocks.
    int fruits = 0;
    for (const UpgradeAsset& asset : UpgradeAsset::LoadAll())
        if (asset.DisplayName.find("Fruit") != std::string::npos) {
            ++fruits;
            EXPECT_EQ(stand(asset), 15) << asset.DisplayName;
        }
    // Without this the loop would pass even if no authored upgrade had the word in its name.
    EXPECT_GE(fruits, 2);
}

namespace {

// The rules a run is played under, read when its first round starts.
struct Rules {
    int gold = 0, goldSpent = 0;
    int pactCost = 0, pactSellAmount = 0;
    int baseMultiplier = 0, chrysopoeiaMultiplier = 0, interestMultiplier = 0, interestCap = 0;
    int genericPactsPerBoss = 0, secondFloorCostAddition = 0;
    bool shopUpgradeReducesCost = false, secondFloorUnlocked = false, spawnRandomWalls = false;
    float commonChance = 0.0f, rareChance = 0.0f;
    // Compares member by member, floats exactly, so expected odds must equal the computed ones to
    // the last bit. A new field joins the comparison by itself but must be added by hand to Read,
    // Reset and PrintTo.
    bool operator==(const Rules&) const = default;
};

// GoogleTest finds this overload through the namespace of Rules and uses it to print both sides of
// a failed comparison, so it has to stay in that namespace.
void PrintTo(const Rules& r, std::ostream* os) {
    *os << "gold " << r.gold << " spent " << r.goldSpent << ", pact cost " << r.pactCost << " sells for "
        << r.pactSellAmount << ", multipliers base " << r.baseMultiplier << " chrysopoeia " << r.chrysopoeiaMultiplier
        << " interest " << r.interestMultiplier << " cap " << r.interestCap << ", generic offers "
        << r.genericPactsPerBoss << ", second floor +" << r.secondFloorCostAddition << (r.secondFloorUnlocked ? " open" : " shut")
        << ", upgrade discount " << r.shopUpgradeReducesCost << ", random walls " << r.spawnRandomWalls
        << ", upgrade odds " << r.commonChance << "/" << r.rareChance;
}

constexpr int kInitialGold = 40;      // gold
constexpr int kDefaultPactCost = 4;   // gold
constexpr int kInterestCap = 5;       // steps
// Differs from the 40 a new run starts with, so a continued run that was wrongly given a fresh
// purse is noticed.
constexpr int kSavedGold = 60;        // gold the continued run saved
constexpr int kSavedGoldSpent = 9;    // gold

// Plays whole runs and takes a snapshot at the first round: the rules, the registered domains and
// a saved state. The run then goes on to the menu, and the tests compare the snapshot, because by
// then the run's domains are gone.
class DomainRulesTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        resources = scene().CreateObject("GameResources")->AddComponent<GameResources>();
        upgrades = scene().CreateObject("Upgrades")->AddComponent<UpgradeManager>();
        domains = scene().CreateObject("Domains")->AddComponent<DomainManager>();
        for (const auto& [file, asset] : DomainAsset::LoadAll()) domains->availableDomains.push_back(&asset);
        // With these lists the manager can bring in a gamemode's own domains, which the tests do
        // not add themselves.
        manager->challengeDomains = GamemodeAsset::ChallengeDomainLists();
        points->InitialGold = kInitialGold;
        points->DefaultPactCost = kDefaultPactCost;
        points->InterestCap = kInterestCap;
        EventManager::RoundStarted.Subscribe(engine::ListenerKey(&firstRound), [this](RoundStartedArgs&) {
            // Later rounds of the same run are ignored, so the snapshot keeps the state of the
            // first. Play clears the flag again.
            if (firstRound) return;
            firstRound = true;
            atFirstRound = Read();
            registered = Identifiers(*domains);
            // A new object for each run. On a continued run the old one is still held as the
            // current game state, and saving into it would overwrite what that run was loaded
            // from.
            saved = std::make_shared<GameState>();
            saved->Save();
        });
        driver_->RunFrames(1);
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture, so it leaves the bus before anything is
        // torn down.
        EventManager::RoundStarted.Unsubscribe(engine::ListenerKey(&firstRound));
        for (const std::string& path : campaigns) engine::Templates::Unregister(path);
        // This state is static and would otherwise outlast the test and reach the next one.
        GameResources::CurrentGameState.reset();
        RunFixture::TearDown();
    }

    Rules Read() const {
        Rules r;
        r.gold = points->CoinCount;
        r.goldSpent = points->GoldSpent;
        r.pactCost = points->GetPactCost();
        r.pactSellAmount = points->PactSellAmount;
        r.baseMultiplier = points->BaseMultiplier;
        r.chrysopoeiaMultiplier = points->ChrysopoeiaMultiplier;
        r.interestMultiplier = points->InterestMultiplier;
        // Reads the override, while SetUp writes InterestCap. Reset expects both to be 5 as long
        // as no domain lowers the cap.
        r.interestCap = points->OverrideInterestCap;
        r.genericPactsPerBoss = shop->GenericPactsPerBoss;
        r.secondFloorCostAddition = shop->SecondFloorShopCostAddition;
        r.shopUpgradeReducesCost = shop->ShopUpgradeReducesCost;
        r.secondFloorUnlocked = shop->SecondFloorUnlocked;
        r.spawnRandomWalls = resources->SpawnRandomWalls;
        r.commonChance = upgrades->CommonChanceAggregated;
        r.rareChance = upgrades->RareChanceAggregated;
        return r;
    }
    // What the run's reset leaves, before any domain has spoken.
    static Rules Reset(bool load) {
        // Only the purse depends on load. The other rules are expected to be the same for a new
        // and a continued run, so a domain has to write its own again after loading.
        Rules r;
        r.gold = load ? kSavedGold : kInitialGold;
        r.goldSpent = load ? kSavedGoldSpent : 0;
        r.pactCost = kDefaultPactCost;
        r.pactSellAmount = 3;
        r.baseMultiplier = r.chrysopoeiaMultiplier = r.interestMultiplier = 1;
        r.interestCap = kInterestCap;
        r.genericPactsPerBoss = 1;
        r.secondFloorCostAddition = 0;
        r.shopUpgradeReducesCost = r.secondFloorUnlocked = r.spawnRandomWalls = true;
        r.commonChance = 0.875f;
        r.rareChance = 0.975f;
        return r;
    }
    // The gamemode, on a one-encounter campaign of its own that the run loses.
    void Mode(const std::string& identifier) {
        const std::string path = "Prefabs/CampaignLevels/" + identifier;
        // A failed assert in here leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(RunContent::RegisterCampaignTemplate(
            path, {MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {10})})}));
        // Added on each call, so a gamemode shared by several cases is listed, and later
        // unregistered, more than once.
        campaigns.push_back(path);
        const GamemodeAsset* mode = GamemodeAsset::Find(identifier);
        ASSERT_TRUE(mode) << identifier;
        manager->SetGamemode(mode);
    }
    bool Play(bool load) {
        firstRound = false;
        // A "menu" call left from the run before would end the wait below at once.
        manager->calls.clear();
        manager->StartGame(load, false);
        // True only if the run got back to the menu within the limit and a first round was seen,
        // so a caller never compares a snapshot from an earlier run.
        return driver_->RunUntil([this] { return Called("menu"); }, 20000) && firstRound;
    }

    GameResources* resources = nullptr;
    UpgradeManager* upgrades = nullptr;
    DomainManager* domains = nullptr;
    std::vector<std::string> campaigns;
    bool firstRound = false;
    Rules atFirstRound;
    std::vector<std::string> registered;
    std::shared_ptr<GameState> saved;
};

}  // namespace

TEST_F(DomainRulesTest, EachRuleWriterSetsItsRulesOnANewAndOnAContinuedRun) {
    struct Case {
        const char* name;
        const char* gamemode;
        std::vector<const char*> picked;  // from the menu, in order; the gamemode's own come after
        // Edits the untouched rules in place, so a case names only what differs. The flag is there
        // for domains that change the purse on a new run alone.
        std::function<void(Rules&, bool load)> change;
    };
    const auto none = [](Rules&, bool) {};
    const Case cases[] = {
        {"no domain", "Campaign", {}, none},
        {"Greed's Intern", "Campaign", {"GreedsInternDomain"},
         [](Rules& r, bool load) {
             // The starting purse of 40 is replaced by 150 on a new run only. A continued run
             // keeps its saved 60 gold and 9 spent.
             if (!load) {
                 r.gold = 150;
                 r.goldSpent = kInitialGold;  // the emptied purse counts as spent
             }
             // Outside the branch above, because the multipliers must be written again on a
             // continued run too.
             r.baseMultiplier = r.chrysopoeiaMultiplier = r.interestMultiplier = 0;
         }},
        {"Hedonist", "Campaign", {"HedonistDomain"},
         [](Rules& r, bool load) {
             if (!load) {
                 r.gold = 5;
                 r.goldSpent = kInitialGold;
             }
             r.baseMultiplier = 0;
             r.chrysopoeiaMultiplier = 3;
             r.interestMultiplier = 2;
         }},
        {"Window Shopper in The Fulfilled", "TheFulfilled", {"WindowShopperDomain"},
         [](Rules& r, bool) {
             // The gamemode's own domain adds one, as the case of The Fulfilled alone shows with
             // 5, and with Window Shopper picked the price is 4 + 2 = 6.
             r.pactCost = kDefaultPactCost + 2;
             r.pactSellAmount = 7;
         }},
        {"Left-Handed Path, then The Fulfilled", "TheFulfilled", {"LeftHandedPathDomain"},
         [](Rules& r, bool) { r.pactCost = 6; }},
        {"The Fulfilled alone", "TheFulfilled", {}, [](Rules& r, bool) { r.pactCost = kDefaultPactCost + 1; }},
        {"The Conqueror", "TheConqueror", {}, [](Rules& r, bool) { r.interestCap = 4; }},
        {"The Main Course", "TheMainCourse", {}, [](Rules& r, bool) { r.shopUpgradeReducesCost = false; }},
        {"The Uncensored", "TheUncensored", {}, [](Rules& r, bool) { r.pactSellAmount = 0; }},
        {"The Rightful Heir", "TheRightfulHeir", {}, none},
        {"The Tired Tyrant", "TheTiredTyrant", {}, none},
        {"CEO of Hell", "Campaign", {"CEOOfHellDomain"}, [](Rules& r, bool) { r.secondFloorCostAddition = 1; }},
        {"CEO of Hell added twice", "Campaign", {"CEOOfHellDomain", "CEOOfHellDomain"},
         [](Rules& r, bool) { r.secondFloorCostAddition = 2; }},
        {"Numerologist", "Campaign", {"NumerologistDomain"}, [](Rules& r, bool) { r.secondFloorUnlocked = false; }},
        {"Ball and Chain", "Campaign", {"BallAndChainDomain"}, [](Rules& r, bool) { r.genericPactsPerBoss = 2; }},
        {"Sinner", "Campaign", {"SinnerDomain"},
         [](Rules& r, bool) {
             // Both odds drop by 0.025, from 0.875 and 0.975, and the comparison is exact.
             r.commonChance = 0.85f;
             r.rareChance = 0.95f;
         }},
        {"Tabula Rasa", "Campaign", {"TabulaRasaDomain"}, [](Rules& r, bool) { r.spawnRandomWalls = false; }},
        {"Diabolist", "Campaign", {"DiabolistDomain"}, none},
        {"Right-Handed Path", "Campaign", {"RightHandedPathDomain"}, none},
        {"Routine", "Campaign", {"RoutineDomain"}, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mode(c.gamemode);
        std::vector<std::string> order;
        // Picks are registered before the run starts, as the menu would do it, and must survive
        // the run's reset.
        for (const char* identifier : c.picked) {
            const DomainAsset* asset = DomainAsset::FindByIdentifier(identifier);
            ASSERT_TRUE(asset && domains->AddDomain(*asset)) << identifier;
            order.push_back(identifier);
        }
        // Picked domains come first and the gamemode's follow: Window Shopper in The Fulfilled
        // expects WindowShopperDomain, then TheFulfilledDomain.
        for (const auto& [mode, list] : manager->challengeDomains)
            if (mode == c.gamemode) order.insert(order.end(), list.begin(), list.end());

        ASSERT_TRUE(Play(false));
        Rules want = Reset(false);
        c.change(want, false);
        EXPECT_EQ(atFirstRound, want) << "new run";
        EXPECT_EQ(registered, order) << "new run";

        // Continued from the run as it stood, with a purse of its own.
        ASSERT_TRUE(saved);
        // Changing the purse after saving gives the loaded run numbers that the first run did not
        // have, so they can only come from this state.
        saved->Gold = kSavedGold;
        saved->GoldSpent = kSavedGoldSpent;
        GameResources::CurrentGameState = saved;
        // The test adds no domain before this run, yet the list must equal the same order, so a
        // gamemode's own domain may not turn up a second time beside its saved one.
        ASSERT_TRUE(Play(true));
        want = Reset(true);
        c.change(want, true);
        EXPECT_EQ(atFirstRound, want) << "continued run";
        EXPECT_EQ(registered, order) << "continued run";
        // The next case begins with a new run and must not find this state still set.
        GameResources::CurrentGameState.reset();
        ASSERT_TRUE(domains->RegisteredDomains.empty()) << "the run's domains left with it";
    }
}
