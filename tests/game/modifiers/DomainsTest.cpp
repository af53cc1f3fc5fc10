// The domain framework: who adds and removes domains over runs, the ticks, and a domain's bytes in the saved run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/platform/Content.h"
#include "game/modifiers/DomainManager.h"
#include "game/save/GameState.h"
#include "game/save/GameStateJson.h"
#include "tests/game/core/RunFixture.h"

namespace {

// What each domain heard of every run start: its asset's identifier, in the order they answered.
std::vector<std::string> heard;

// A domain that answers every run start and counts its frames.
class HearingDomain : public Domain {
public:
    int ticks = 0;
    // The base call comes first, then the listener goes on the bus under this object and method,
    // the same pair the tests ask IsSubscribed about. Registering again has to leave one listener:
    // a domain registered twice below still answers a raise once.
    void RegisterDomain(Owner* owner) override {
        Domain::RegisterDomain(owner);
        Listen(EventManager::GameStarted, this, &HearingDomain::GameStarted);
    }
    void Tick() override { ++ticks; }
    void GameStarted(bool) { heard.push_back(AssetReference->DomainIdentifier); }
};
SOULSHOT_REGISTER(Domain, HearingDomain);
// Derived classes without members give each identifier a class of its own in the registry, while
// the tests can still cast any of them to HearingDomain to read its ticks.
struct PickedDomain : HearingDomain {};
SOULSHOT_REGISTER(Domain, PickedDomain);
struct FirstChallengeDomain : HearingDomain {};
SOULSHOT_REGISTER(Domain, FirstChallengeDomain);
struct SecondChallengeDomain : HearingDomain {};
SOULSHOT_REGISTER(Domain, SecondChallengeDomain);

// A domain with a payload of the shape the boss-order domain writes: slots, then names of the same count. It reads
// into locals and keeps them only once the whole payload checked out.
class SlotsDomain : public Domain {
public:
    // The starting values mark a domain that was never loaded. Both lists hold one entry, so an
    // untouched domain also saves a payload whose counts agree.
    std::vector<std::int32_t> slots{-1};
    std::vector<std::string> names{"default"};
    // The order is part of the format: LoadDomain reads the slots first and the names second, so
    // both methods have to change together.
    NetPacket SaveDomain() override {
        NetPacket p;
        p.Write(slots);
        p.Write(names);
        return p;
    }
    void LoadDomain(NetPacket& packet) override {
        std::vector<std::int32_t> s = packet.ReadInts();
        std::vector<std::string> n = packet.ReadStrings();
        // Each list can be well formed by itself and still not fit the other. One slot with two
        // names reads without trouble as sizes 1 and 2, and is refused here before either member
        // has changed.
        if (s.size() != n.size()) throw NetPacketError("the slots and the names differ in count");
        slots = std::move(s);
        names = std::move(n);
    }
};
SOULSHOT_REGISTER(Domain, SlotsDomain);

DomainAsset Asset(const std::string& identifier, bool challenge = false) {
    DomainAsset a;
    a.DomainIdentifier = identifier;
    a.DisplayName = identifier;
    a.ChallengeDomain = challenge;
    return a;
}

// Takes ints so that number and character literals can stand in one list. Each value is cut to its
// low eight bits, so entries should stay within 0 to 255.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(std::uint8_t(v));
    return out;
}

class DomainsTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // The list is shared by the whole file, so answers from an earlier test would otherwise be
        // counted in this one.
        heard.clear();
        domains = scene().CreateObject("Domains")->AddComponent<DomainManager>();
        // The tests pick assets by position: 0 is the plain domain, 3 the one with a payload. The
        // two between them carry the challenge flag and are named again in the challenge list
        // below.
        assets = {Asset("PickedDomain"), Asset("FirstChallengeDomain", true), Asset("SecondChallengeDomain", true),
                  Asset("SlotsDomain")};
        // The manager is given the addresses of the vector's elements, so assets has to be filled
        // before this loop and must not grow or be reassigned afterwards.
        for (const DomainAsset& a : assets) domains->availableDomains.push_back(&a);
        manager->challengeDomains["Test"] = {"FirstChallengeDomain", "SecondChallengeDomain"};
        Campaign({MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {10})})});
    }
    // Gives the identifiers in list order, so one comparison checks which domains are there, how
    // often, and in what sequence.
    std::vector<std::string> Registered() const {
        std::vector<std::string> out;
        for (const Domain* d : domains->RegisteredDomains) out.push_back(d->AssetReference->DomainIdentifier);
        return out;
    }

    DomainManager* domains = nullptr;
    std::vector<DomainAsset> assets;
};

TEST_F(DomainsTest, APickedDomainComesFirstStaysOverARestartAndLeavesWithTheRunAtTheMenu) {
    // Added before the run starts, which is why it is expected ahead of the challenge domains in
    // both snapshots.
    Domain* picked = domains->AddDomain(assets[0]);
    ASSERT_TRUE(picked);
    std::vector<std::vector<std::string>> atStart;
    EventManager::GameStarted.Subscribe(engine::ListenerKey(&atStart), [&](bool) {
        // The snapshot is taken before NewRun is decided, and the decision counts it. At the first
        // start the size is 1, so NewRun becomes true and the run restarts; at the second it is 2,
        // so NewRun becomes false and the run ends at the menu.
        atStart.push_back(Registered());
        // One restart from the round-end screen, then back to the menu.
        manager->NewRun = atStart.size() < 2;
    });
    manager->NewRun = true;
    ASSERT_TRUE(PlayRun());

    const std::vector<std::string> three = {"PickedDomain", "FirstChallengeDomain", "SecondChallengeDomain"};
    ASSERT_EQ(atStart.size(), 2u);
    EXPECT_EQ(atStart[0], three);
    EXPECT_EQ(atStart[1], three) << "the challenge domains are dropped and added again, each once";
    // Each start was heard by each domain, the picked one first; the picked one kept its object over the restart.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "PickedDomain"), 2);
    EXPECT_EQ(heard.front(), "PickedDomain");
    EXPECT_GT(static_cast<HearingDomain*>(picked)->ticks, 0);

    // The ended run's domains do not follow the player into the next one.
    EXPECT_TRUE(domains->RegisteredDomains.empty());
    // An empty list would not prove that the domain stopped listening, so the bus is asked for its
    // key as well.
    EXPECT_FALSE(EventManager::GameStarted.IsSubscribed(static_cast<HearingDomain*>(picked),
                                                        &HearingDomain::GameStarted));
    // The listener holds atStart by reference and is keyed by its address, so it has to leave the
    // bus before the vector goes out of scope.
    EventManager::GameStarted.Unsubscribe(engine::ListenerKey(&atStart));
}

TEST_F(DomainsTest, OneAssetAddedTwiceActsTwiceAndADisabledManagerLeavesNothingOnTheBus) {
    auto* a = static_cast<HearingDomain*>(domains->AddDomain(assets[0]));
    auto* b = static_cast<HearingDomain*>(domains->AddDomain(assets[0]));
    ASSERT_TRUE(a && b && a != b);
    a->RegisterDomain(nullptr);  // once in the list, however often it registers
    EventManager::GameStarted.Raise(false);
    // One entry for each of the two objects. A third would mean that the extra registration of a
    // had added another listener.
    EXPECT_EQ(heard, (std::vector<std::string>{"PickedDomain", "PickedDomain"}));
    driver_->RunFrames(3);
    // Three frames give three ticks even though a registered twice; if the second registration
    // counted, this would be 6.
    EXPECT_EQ(a->ticks, 3);

    // Switching off the manager's object is enough to clear the list and both listeners; no
    // destroy method is called here.
    domains->gameObject()->SetActive(false);
    EXPECT_TRUE(domains->RegisteredDomains.empty());
    EXPECT_FALSE(EventManager::GameStarted.IsSubscribed(a, &HearingDomain::GameStarted));
    EXPECT_FALSE(EventManager::GameStarted.IsSubscribed(b, &HearingDomain::GameStarted));
}

TEST_F(DomainsTest, ASavedRunRestoresItsDomainsInOrderAndADamagedPayloadOnlyResetsItsOwnDomain) {
    // The payload domain goes in before the picked one, the reverse of their order in assets. The
    // restored order can therefore only match if it follows the save and not the list of available
    // domains.
    auto* slots = static_cast<SlotsDomain*>(domains->AddDomain(assets[3]));
    slots->slots = {3, 7};
    slots->names = {"GluttonyEnemy", "LustEnemy"};
    domains->AddDomain(assets[0]);
    GameState saved;
    saved.Save();
    // Through the file's form, as a continued run reads it.
    const std::string text = GameStateJson::Write(saved);
    GameStateJson::ReadResult read =
        GameStateJson::Read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), {"Test"});
    // Asserted and not just expected, because everything after it dereferences the state that was
    // read.
    ASSERT_TRUE(read.state) << read.error;
    ASSERT_EQ(read.state->Domains.size(), 2u);
    EXPECT_TRUE(read.state->Domains[1].DomainData.empty()) << "a domain without state saves no bytes";
    // Empties the list first, so that what is found after Load was made by Load and not left over
    // from the setup.
    domains->DestroyAllDomains();
    read.state->Load();
    EXPECT_EQ(Registered(), (std::vector<std::string>{"SlotsDomain", "PickedDomain"}));
    auto* restored = static_cast<SlotsDomain*>(domains->RegisteredDomains[0]);
    EXPECT_EQ(restored->slots, (std::vector<std::int32_t>{3, 7}));
    EXPECT_EQ(restored->names, (std::vector<std::string>{"GluttonyEnemy", "LustEnemy"}));

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // The payloads fail at different steps, from the first count to the length of a name. Only the
    // last one gets through both readers and is stopped by the comparison of the counts in
    // LoadDomain.
    const Case cases[] = {
        {"no bytes", {}},
        {"a count cut short", Bytes({0, 0, 1})},
        {"a negative count", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"a count past the bytes", Bytes({0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1})},
        {"one slot, no names", Bytes({0, 0, 0, 1, 0, 0, 0, 3})},
        {"a name longer than its bytes", Bytes({0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 9, 'A'})},
        {"one slot, two names", Bytes({0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 'A', 0, 0, 0, 1, 'B'})},
    };
    for (const Case& c : cases) {
        domains->DestroyAllDomains();
        // Every case starts from a fresh copy of the good state, so the damage of one does not
        // carry over to the next and only the first domain's bytes differ.
        GameState damaged = *read.state;
        damaged.Domains[0].DomainData = c.bytes;
        damaged.Gold = 77;
        // The coins are set to a value other than the saved 77, so finding 77 afterwards shows
        // that this Load applied the gold and not an earlier one.
        points->CoinCount = 0;
        damaged.Load();
        ASSERT_EQ(Registered(), (std::vector<std::string>{"SlotsDomain", "PickedDomain"})) << c.name;
        auto* fresh = static_cast<SlotsDomain*>(domains->RegisteredDomains[0]);
        // Several cases deliver a valid slot 3 before they fail. The default -1 shows that such a
        // partial read never reaches the domain, which stays registered in its starting state.
        EXPECT_EQ(fresh->slots, (std::vector<std::int32_t>{-1})) << c.name;
        EXPECT_EQ(fresh->names, (std::vector<std::string>{"default"})) << c.name;
        EXPECT_EQ(points->CoinCount, 77) << c.name << ": the rest of the run is still applied";
    }

    // An identifier no available asset has is skipped with its bytes.
    domains->DestroyAllDomains();
    GameState unknown = *read.state;
    // The unknown entry goes in front, so the two domains behind it show that skipping it does not
    // end the loading or shift the payloads that follow.
    unknown.Domains.insert(unknown.Domains.begin(), {"GoneDomain", Bytes({1, 2, 3})});
    unknown.Load();
    EXPECT_EQ(Registered(), (std::vector<std::string>{"SlotsDomain", "PickedDomain"}));
}

}  // namespace

namespace {

TEST(DomainAssetTest, AFileIsReadWholeOrNotAtAllAndTheContentsFilesAllRead) {
    const std::string whole = R"({"DomainIdentifier": "HedonistDomain", "DisplayName": "Hedonist", "Rarity": "NONE",
        "Tags": [], "DomainDescription": "Gold.", "Unlockable": true, "APIString": "GREED_STATUS",
        "UnlockText": "Beat Greed.", "ChallengeDomain": true})";
    const std::optional<DomainAsset> asset = DomainAsset::Parse("whole.json", whole);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->DomainIdentifier, "HedonistDomain");
    EXPECT_EQ(asset->DomainDescription, "Gold.");
    EXPECT_TRUE(asset->Unlockable && asset->ChallengeDomain);
    EXPECT_EQ(asset->APIString, "GREED_STATUS");
    EXPECT_EQ(asset->UnlockText, "Beat Greed.");

    engine::Log::SetEcho(false);
    // In turn: no identifier, an identifier that is a number, no description, an unlockable domain
    // without the unlock text and API string that the whole file has, and text that is not JSON.
    // One bad or absent field is enough to refuse the file.
    const char* broken[] = {
        R"({"DisplayName": "x", "Rarity": "NONE", "Tags": [], "DomainDescription": ""})",
        R"({"DomainIdentifier": 4, "DisplayName": "x", "Rarity": "NONE", "Tags": [], "DomainDescription": ""})",
        R"({"DomainIdentifier": "A", "DisplayName": "x", "Rarity": "NONE", "Tags": []})",
        R"({"DomainIdentifier": "A", "DisplayName": "x", "Rarity": "NONE", "Tags": [], "DomainDescription": "",
            "Unlockable": true})",
        "not json",
    };
    for (const char* text : broken) EXPECT_FALSE(DomainAsset::Parse("broken.json", text)) << text;
    // The checks in the loop are EXPECTs, which do not leave the test, so the echo comes back on
    // even when one of them fails.
    engine::Log::SetEcho(true);

    // The empty identifier is the pickers' "no domain", and it is kept.
    const DomainAsset* none = DomainAsset::Find("NoDomain");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->DomainIdentifier.empty());
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(engine::Content::Root()) /
                                                                 DomainAsset::Folder))
        files += entry.path().extension() == ".json";
    // The files are counted separately from the loader, so one that LoadAll dropped would show up
    // as a smaller size.
    EXPECT_EQ(DomainAsset::LoadAll().size(), files);
    // Find goes by the asset's name and FindByIdentifier by the field inside it; NoDomain above
    // shows that the two can differ. Comparing pointers also checks that both lookups return the
    // same object.
    EXPECT_EQ(DomainAsset::FindByIdentifier("TabulaRasaDomain"), DomainAsset::Find("TabulaRasaDomain"));
}

}  // namespace
