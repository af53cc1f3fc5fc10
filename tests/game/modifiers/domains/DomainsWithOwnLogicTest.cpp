// The five domains that play by rules of their own: Iwazaru's censoring in the urn and its saved counts, Lost Soul's
// boss order over a save and continue, Skin Shrine's halved Souls, the Oracle's Disciple's ritual gold and Hell but
// Worse's challenge encounters. Each is made by identifier from its content asset, as a picked domain is.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/UrnLayout.h"
#include "engine/core/Templates.h"
#include "engine/services/DataFolder.h"
#include "game/board/Aura.h"
#include "game/core/Piece.h"
#include "game/enemies/LustEnemy.h"
#include "game/modifiers/DomainManager.h"
#include "game/pacts/PactIcon.h"
#include "game/pacts/PactManager.h"
#include "game/progression/UrnScreen.h"
#include "game/save/GameState.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/services/TempFolder.h"
#include "tests/game/core/RunFixture.h"

namespace {

// A Lord of Lust that keeps his own censoring to himself, so that only the domain's would show.
class QuietLustEnemy : public LustEnemy {
public:
    // Init calls RegisterEnemy directly, and the two coroutines below name Enemy's own versions,
    // so whatever LustEnemy does in these three steps is skipped. The object is still a LustEnemy
    // by type, which the round 4 check of the Iwazaru run needs.
    void Init() override { RegisterEnemy(false); }
    engine::Routine Appear() override { co_await Enemy::Appear(); }
    engine::Routine Disappear(bool won) override { co_await Enemy::Disappear(won); }
};
// The constant exists for its initializer, which registers the class before main runs. The string
// must match the class name given to EnemyData in SetUp.
const bool QuietLustRegistered = engine::ClassRegistry<Enemy>::Register<QuietLustEnemy>("TestQuietLustEnemy");

// Answers every pact selection the way a player set on one pact would: that pact while it is shown, else the first.
class Censor : public engine::Component {
public:
    std::string wanted;
    std::vector<std::pair<int, std::string>> picks;  // round number and the identifier picked
    // Raised by the fixture's RoundStarted listener before the round's picks are made, so the
    // first round is 1.
    int round = 0;
    engine::Handle<UrnScreen> urn;

    // Polls each frame and answers an open selection once: as soon as SelectedPact is set, later
    // frames return at the first test.
    void Update() override {
        if (!urn || !urn->selectingPact || urn->SelectedPact) return;
        PactIcon* chosen = nullptr;
        for (const auto& icon : urn->pactIcons)
            if (icon && icon->gameObject()->ActiveSelf() && icon->ReferencePact) {
                // The first shown icon is the fallback, and a later match replaces it. With Alms
                // and Bonfire shown and Bonfire wanted, chosen goes from Alms to Bonfire; once
                // Bonfire is gone, Alms stays.
                if (!chosen) chosen = icon.Get();
                if (icon->ReferencePact->AssetReference->PactIdentifier == wanted) chosen = icon.Get();
            }
        // With no icon shown yet, nothing is picked and the next frame tries again.
        if (!chosen) return;
        // The pick is noted before Selected() runs, so the record doesn't depend on what the
        // selection does to the icon or its pact.
        picks.emplace_back(round, chosen->ReferencePact->AssetReference->PactIdentifier);
        chosen->Selected();
    }
};

// Takes ints so that a payload can mix numbers, letters and values such as 0xFF in one list; each
// is cut to its low 8 bits.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(std::uint8_t(v));
    return out;
}

// The flag passed to EnemyData can tell a boss from the rest but can't name a challenge enemy, so
// Type is written explicitly afterwards.
EnemyTemplate Typed(const std::string& className, int phases, EnemyType type) {
    EnemyTemplate data = EnemyData(className, phases, type == EnemyType::BOSS);
    data.Type = type;
    return data;
}

class DomainsWithOwnLogicTest : public RunFixture {
protected:
    // The data folder is redirected before the base SetUp, so anything that reads or writes saved
    // data from then on uses the temporary folder. The urn needs the canvas made by the base, and
    // the Censor needs the urn, so this order matters.
    void SetUp() override {
        engine::DataFolder::Set(folder.Path());
        RunFixture::SetUp();
        pacts = scene().CreateObject("Pacts")->AddComponent<PactManager>();
        domains = scene().CreateObject("Domains")->AddComponent<DomainManager>();
        urn = UrnLayout::Build(scene(), ui->gameObject());
        ui->Awake();  // find the menu made after the canvas woke
        censor = scene().CreateObject("Censor")->AddComponent<Censor>();
        censor->urn = urn;
        // The phase counts, 2 for boss A and 1 for boss B, differ on purpose: the Lost Soul tests
        // can then see whether a dealt boss gets as many goals as it has phases.
        RunContent::RegisterEnemyTemplate("Prefabs/Enemies/TestBossA", Typed("TestNotingEnemy", 2, EnemyType::BOSS));
        RunContent::RegisterEnemyTemplate("Prefabs/Enemies/TestBossB", Typed("TestNotingEnemy", 1, EnemyType::BOSS));
        RunContent::RegisterEnemyTemplate("Test/Enemies/Challenge", Typed("TestNotingEnemy", 1, EnemyType::CHALLENGE));
        RunContent::RegisterEnemyTemplate("Test/Enemies/Lust", EnemyData("TestQuietLustEnemy", 1));
        // The address of the censor member and a number together make the listener's key. The
        // Iwazaru run uses 2 and 3 with the same address, so a new listener there needs another
        // number.
        EventManager::RoundStarted.Subscribe(engine::ListenerKey(&censor, 1),
                                             [this](RoundStartedArgs&) { ++censor->round; });
        driver_->RunFrames(1);
    }
    // Templates are registered by static calls and would outlast the test, so each path registered
    // in SetUp must be listed here. The data folder is reset last, after the base has shut down
    // with the temporary one still in place.
    void TearDown() override {
        for (const char* p : {"Prefabs/Enemies/TestBossA", "Prefabs/Enemies/TestBossB", "Test/Enemies/Challenge",
                              "Test/Enemies/Lust"})
            engine::Templates::Unregister(p);
        RunFixture::TearDown();
        engine::DataFolder::Reset();
    }

    // Makes the asset available before adding the domain from it. A missing asset fails the test
    // and gives null, so callers check the result before using it. The asset stays in
    // availableDomains, which a later load in the same test can rely on.
    Domain* Add(const std::string& identifier) {
        const DomainAsset* asset = DomainAsset::FindByIdentifier(identifier);
        EXPECT_NE(asset, nullptr) << identifier << " has no content asset";
        if (!asset) return nullptr;
        domains->availableDomains.push_back(asset);
        return domains->AddDomain(*asset);
    }
    // ASSERT_NE leaves just this function, and needs it to return void. After an unknown
    // identifier the pacts before it are already added, and the calling test goes on.
    void Hold(const std::vector<std::string>& identifiers) {
        for (const std::string& id : identifiers) {
            const PactAsset* asset = pacts->FindAvailablePact(id);
            ASSERT_NE(asset, nullptr) << id;
            pacts->AddPact(*asset);
        }
    }
    // Keeps the order of RegisteredPacts, since the Iwazaru run compares the position of a
    // returned pact as well as its presence.
    std::vector<std::string> Registered() const {
        std::vector<std::string> names;
        for (const Pact* pact : pacts->RegisteredPacts) names.push_back(pact->AssetReference->PactIdentifier);
        return names;
    }
    // Raises the event by itself, with no round running, so a test can step through player turns
    // at will. The flag matters to the Oracle's Disciple cases, where the gold is settled after
    // the last turn.
    static void PlayerTurnEnds(bool last = false) {
        TurnArgs args;
        args.TurnOwner = Player::Instance.Get();
        args.TurnCount = 1;
        args.LastTurn = last;
        EventManager::TurnEnded.Raise(args);
    }
    // Joins the encounters of all levels in play order, so an index is an encounter's slot in the
    // whole campaign. With two levels of four, index 3 ends the first level and index 7 the
    // second.
    static std::vector<EnemyEncounter> Flat(const std::vector<Level>& levels) {
        std::vector<EnemyEncounter> out;
        for (const Level& level : levels) out.insert(out.end(), level.Encounters.begin(), level.Encounters.end());
        return out;
    }

    TempFolder folder;
    PactManager* pacts = nullptr;
    DomainManager* domains = nullptr;
    UrnScreen* urn = nullptr;
    Censor* censor = nullptr;
};

TEST_F(DomainsWithOwnLogicTest, IwazaruWritesItsCountsAndGainInTheSavedFormAndRefusesAPayloadItNeverWrites) {
    Domain* iwazaru = Add("IwazaruDomain");
    ASSERT_NE(iwazaru, nullptr);
    // The 12 bytes are three 4-byte numbers, high byte first: the number of pact names, the number
    // of counts and the gain.
    EXPECT_EQ(iwazaru->SaveDomain().ByteArray(), std::vector<std::uint8_t>(12, 0)) << "nothing counted: 12 zero bytes";

    // BonfirePact censored twice and a gain of 1: 31 bytes, read back and written again unchanged.
    const std::vector<std::uint8_t> example =
        Bytes({0, 0, 0, 1, 0, 0, 0, 11, 'B', 'o', 'n', 'f', 'i', 'r', 'e', 'P', 'a', 'c', 't', 0, 0, 0, 1, 0, 0, 0, 2,
               0, 0, 0, 1});
    // The size adds up as 4 for the number of names, 4 for the name's length, 11 letters, 4 for
    // the number of counts, 4 for the count and 4 for the gain: 31.
    ASSERT_EQ(example.size(), 31u);
    NetPacket packet(example);
    iwazaru->LoadDomain(packet);
    EXPECT_EQ(iwazaru->SaveDomain().ByteArray(), example);

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Each payload breaks one rule of the form. The first ends inside an 11-letter name. Names and
    // counts are paired by position, so their numbers must agree and no name may come twice. A
    // stored count is 1 or 2: a pact not yet censored has no entry, and at 3 the pact is gone.
    // Four 0xFF bytes read as -1, and a gain can't fall below 0.
    const Case damaged[] = {
        {"cut short", Bytes({0, 0, 0, 1, 0, 0, 0, 11, 'B'})},
        {"two counts for one pact", Bytes({0, 0, 0, 1, 0, 0, 0, 1, 'A', 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0})},
        {"a count of 3", Bytes({0, 0, 0, 1, 0, 0, 0, 1, 'A', 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 0})},
        {"a count of 0", Bytes({0, 0, 0, 1, 0, 0, 0, 1, 'A', 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"one pact twice",
         Bytes({0, 0, 0, 2, 0, 0, 0, 1, 'A', 0, 0, 0, 1, 'A', 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0})},
        {"a negative gain", Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})},
    };
    for (const Case& c : damaged) {
        // A new domain for each payload, so that values left by one case can't hide a partial load
        // in the next.
        Domain* fresh = Add("IwazaruDomain");
        NetPacket bad(c.bytes);
        EXPECT_THROW(fresh->LoadDomain(bad), NetPacketError) << c.name;
        // The throw alone isn't enough: the domain must not keep the part it read before meeting
        // the damage. Were the count of 3 stored first and checked later, these bytes would show
        // it.
        EXPECT_EQ(fresh->SaveDomain().ByteArray(), std::vector<std::uint8_t>(12, 0)) << c.name << ": kept its defaults";
        fresh->UnregisterDomain();
    }

    // Through a continued run: a clear warning, the domain starts afresh and the rest of the run is applied.
    GameState state;
    // Index 2 is the payload with a count of 3, so reordering the table changes what is loaded
    // here. The asset is already available from the Add calls above.
    state.Domains.push_back({"IwazaruDomain", damaged[2].bytes});
    // The gold marks the rest of the state: finding 33 coins at the end shows that the load
    // carried on past the bad domain.
    state.Gold = 33;
    // Clears the domains added by hand, so that the single one found after Load must have come
    // from the saved state.
    domains->DestroyAllDomains();
    LogCapture log;
    state.Load();
    ASSERT_EQ(domains->RegisteredDomains.size(), 1u);
    EXPECT_EQ(domains->RegisteredDomains[0]->SaveDomain().ByteArray(), std::vector<std::uint8_t>(12, 0));
    EXPECT_EQ(log.Warnings({"IwazaruDomain", "damaged"}), 1) << log.All();
    EXPECT_EQ(points->CoinCount, 33);
}

TEST_F(DomainsWithOwnLogicTest, IwazaruLosesAPactAtItsThirdCensoringPaysRubedoAfterAndLeavesLustsRoundsAlone) {
    Domain* iwazaru = Add("IwazaruDomain");
    ASSERT_NE(iwazaru, nullptr);
    censor->wanted = "BonfirePact";
    // The pacts join when the run starts, inside PlayRun. Bonfire is added last, so after being
    // taken and put back at the end of the list it stands in the same place.
    EventManager::GameStarted.Subscribe(engine::ListenerKey(&censor, 2),
                                        [this](bool) { Hold({"AlmsPact", "BonfirePact"}); });
    // Seen after the domain's own handlers: what is registered once a round has ended, and the round's Rubedo.
    std::vector<std::vector<std::string>> after;
    std::vector<float> rubedo;
    EventManager::RoundEnded.Subscribe(engine::ListenerKey(&censor, 3), [&](RoundEndedArgs&) {
        after.push_back(Registered());
        rubedo.push_back(points->RubedoCount);
    });
    // A goal of 0 asks for no score, so the run can pass through all six rounds. The Lust enemy is
    // the fourth encounter, which makes its round number 4.
    const auto plain = [] { return Encounter("Test/Enemies/Plain", {0}); };
    // A won encounter of the last level ends the run: the sixth round is the last level's one.
    Campaign({MakeLevel(GameLevel::LUST, {plain(), plain(), plain(), Encounter("Test/Enemies/Lust", {0}), plain()}),
              MakeLevel(GameLevel::PRIDE, {plain()})});
    ASSERT_TRUE(PlayRun());
    ASSERT_EQ(rounds.size(), 6u);

    // Bonfire is picked while it lasts, rounds 1 to 3. Round 4 has no pick at all because its
    // enemy is a LustEnemy. From round 5 the wanted pact is no longer held, and the Censor falls
    // back to Alms.
    const std::vector<std::pair<int, std::string>> picks = {
        {1, "BonfirePact"}, {2, "BonfirePact"}, {3, "BonfirePact"}, {5, "AlmsPact"}, {6, "AlmsPact"}};
    EXPECT_EQ(censor->picks, picks) << "no censoring in the Lord of Lust's round 4";
    using Names = std::vector<std::string>;
    // One entry for each round's end. Bonfire is back after rounds 1 and 2, and its third
    // censoring in round 3 is the one it doesn't return from.
    const std::vector<Names> want = {{"AlmsPact", "BonfirePact"}, {"AlmsPact", "BonfirePact"}, {"AlmsPact"},
                                     {"AlmsPact"}, {"AlmsPact"}, {"AlmsPact"}};
    EXPECT_EQ(after, want) << "given back at the end of the list twice, then gone";
    // Rounds 1 to 3 show the usual 1. The loss in round 3 raises the gain to 1, so rounds 4 to 6
    // show 1 + 1 = 2. It stays at 2 rather than climbing, and round 4 is paid although nothing is
    // censored there.
    EXPECT_EQ(rubedo, (std::vector<float>{1, 1, 1, 2, 2, 2})) << "+1 Rubedo at each first player turn after";
    // Alms counted twice, Bonfire's entry gone with it, a gain of 1.
    EXPECT_EQ(iwazaru->SaveDomain().ByteArray(),
              Bytes({0, 0, 0, 1, 0, 0, 0, 8, 'A', 'l', 'm', 's', 'P', 'a', 'c', 't', 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0,
                     1}));
    EXPECT_FALSE(urn->ScreenEnabled());
}

TEST_F(DomainsWithOwnLogicTest, LostSoulDealsTheBossesToTheBossSlotsAndAContinuedRunPlaysTheSameOrder) {
    Domain* lostSoul = Add("LostSoulDomain");
    ASSERT_NE(lostSoul, nullptr);
    const auto plain = [] { return Encounter("Test/Enemies/Plain", {10}); };
    // Boss A (2 goals) at encounter 3, boss B (1 goal) at encounter 7.
    const std::vector<Level> authored = {
        MakeLevel(GameLevel::SLOTH, {plain(), plain(), plain(), Encounter("Prefabs/Enemies/TestBossA", {5000, 9000})}),
        MakeLevel(GameLevel::LUST, {plain(), plain(), plain(), Encounter("Prefabs/Enemies/TestBossB", {7000})})};

    // The shuffle is random: start new runs until it has dealt B, A.
    bool swapped = false;
    // Stops on the swapped order because the authored one proves nothing: a continued run that
    // ignored its save would show it too. With two bosses and an even shuffle, 64 misses in a row
    // are practically impossible.
    for (int tries = 0; tries < 64 && !swapped; ++tries) {
        // The deal rewrites manager->levels in place, so each try must begin from the authored
        // campaign. Otherwise the next deal would start from goals already cut or repeated.
        manager->levels = authored;
        EventManager::GameStarted.Raise(false);
        swapped = Flat(manager->levels)[3].Enemy == "Prefabs/Enemies/TestBossB";
    }
    ASSERT_TRUE(swapped);
    const std::vector<EnemyEncounter> dealt = Flat(manager->levels);
    // Slot 3 was authored for two goals, 5000 and 9000. Boss B has one phase, so it keeps the
    // first and 9000 is dropped.
    EXPECT_EQ(dealt[3].ScoreToAttain, std::vector<std::int64_t>{5000}) << "B's one goal, the slot's first";
    EXPECT_EQ(dealt[7].Enemy, "Prefabs/Enemies/TestBossA");
    // Slot 7 has the single goal 7000, while boss A needs two, so the slot's first goal is
    // repeated.
    EXPECT_EQ(dealt[7].ScoreToAttain, (std::vector<std::int64_t>{7000, 7000})) << "A's two goals, the slot's first";
    // The encounters between the bosses keep their places; the deal touches just slots 3 and 7.
    for (int i : {0, 1, 2, 4, 5, 6}) EXPECT_EQ(dealt[std::size_t(i)].Enemy, "Test/Enemies/Plain");

    // Saved and continued: the continued run gets the authored levels afresh, and its start deals them again.
    GameState saved;
    saved.Save();
    ASSERT_EQ(saved.Domains.size(), 1u);
    // The old domain is destroyed and a frame passes before the load, so that it isn't there to
    // deal the bosses a second time.
    domains->DestroyAllDomains();
    driver_->RunFrames(1);
    manager->levels = authored;
    saved.Load();
    ASSERT_EQ(domains->RegisteredDomains.size(), 1u);
    // Set again after Load, so that the swapped order found below can come from nothing but the
    // GameStarted deal.
    manager->levels = authored;
    // The argument true marks a continued run: the domain deals the order it loaded instead of
    // shuffling anew, as it does for false.
    EventManager::GameStarted.Raise(true);
    const std::vector<EnemyEncounter> continued = Flat(manager->levels);
    for (std::size_t i = 0; i < dealt.size(); ++i) {
        EXPECT_EQ(continued[i].Enemy, dealt[i].Enemy) << i;
        EXPECT_EQ(continued[i].ScoreToAttain, dealt[i].ScoreToAttain) << i;
    }
}

TEST_F(DomainsWithOwnLogicTest, LostSoulTakesOnlyKnownTemplateNamesKeepsItsSlotsPairedAndSurvivesABossNamedTwice) {
    // Flattened, the slots are 0 for the plain enemy, 1 for boss A and 2 for boss B.
    const std::vector<Level> authored = {
        MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {10}),
                                     Encounter("Prefabs/Enemies/TestBossA", {5000, 9000})}),
        MakeLevel(GameLevel::LUST, {Encounter("Prefabs/Enemies/TestBossB", {7000})})};
    // Writes the domain's saved form: the slots first, then the names, paired by position. Names
    // are saved without the "Prefabs/Enemies/" folder.
    auto payload = [](std::vector<std::int32_t> slots, std::vector<std::string> names) {
        NetPacket p;
        p.Write(slots);
        p.Write(names);
        return p.ByteArray();
    };
    // Slot 2 is paired with a path out of the enemies' folder, slot 0 with no template; slot 1 keeps B, its own.
    GameState state;
    state.Domains.push_back({"LostSoulDomain", payload({2, 0, 1}, {"../TestBossA", "Nobody", "TestBossB"})});
    // No Add has run yet in this test, so the asset must be made available by hand before the
    // load.
    domains->availableDomains.push_back(DomainAsset::FindByIdentifier("LostSoulDomain"));
    {
        // The block ends this capture before the second one opens further down, so the two sets of
        // warnings stay apart.
        LogCapture log;
        state.Load();
        EXPECT_EQ(log.Warnings({"../TestBossA"}), 1) << log.All();
        EXPECT_EQ(log.Warnings({"Nobody"}), 1) << log.All();
    }
    ASSERT_EQ(domains->RegisteredDomains.size(), 1u);
    manager->levels = authored;
    EventManager::GameStarted.Raise(true);
    std::vector<EnemyEncounter> played = Flat(manager->levels);
    EXPECT_EQ(played[0].Enemy, "Test/Enemies/Plain");
    // The surviving pair puts B in slot 1, and B's single phase takes that slot's first goal,
    // 5000.
    EXPECT_EQ(played[1].Enemy, "Prefabs/Enemies/TestBossB");
    EXPECT_EQ(played[1].ScoreToAttain, std::vector<std::int64_t>{5000});
    // Slot 2 lost its pair, so it keeps the authored boss B and its 7000. B is therefore met
    // twice, and A isn't met at all.
    EXPECT_EQ(played[2].Enemy, "Prefabs/Enemies/TestBossB") << "no boss was dealt to the dropped slot";
    EXPECT_EQ(played[2].ScoreToAttain, std::vector<std::int64_t>{7000});
    // Saving again writes the pair that was accepted and nothing of the two that were refused.
    EXPECT_EQ(domains->RegisteredDomains[0]->SaveDomain().ByteArray(), payload({1}, {"TestBossB"}));

    // A campaign naming boss A in two encounters: the first one's goal count is dealt, and it says so.
    domains->DestroyAllDomains();
    Add("LostSoulDomain");
    // Boss A stands in slot 0 with two goals and in slot 2 with three. The first count, 2, is also
    // A's number of phases, so taking the later 3 would leave it with a goal too many.
    manager->levels = {MakeLevel(GameLevel::SLOTH, {Encounter("Prefabs/Enemies/TestBossA", {100, 200}),
                                                    Encounter("Prefabs/Enemies/TestBossB", {300}),
                                                    Encounter("Prefabs/Enemies/TestBossA", {400, 500, 600})})};
    LogCapture log;
    EventManager::GameStarted.Raise(false);
    EXPECT_GE(log.Warnings({"TestBossA", "more than one encounter"}), 1) << log.All();
    // The shuffle isn't fixed here, so the check must hold for any order: the boss decides how
    // many goals there are and the slot decides their value.
    const std::map<std::string, std::size_t> goals = {{"Prefabs/Enemies/TestBossA", 2}, {"Prefabs/Enemies/TestBossB", 1}};
    const std::int64_t firsts[] = {100, 300, 400};
    played = Flat(manager->levels);
    for (std::size_t i = 0; i < played.size(); ++i) {
        // Repeats the slot's first goal as often as the boss needs. A in slot 2 expects {400,
        // 400}, and B in slot 0 expects {100}.
        EXPECT_EQ(played[i].ScoreToAttain, std::vector<std::int64_t>(goals.at(played[i].Enemy), firsts[i])) << i;
    }
    EXPECT_EQ(RunContent::CheckCampaign(manager->levels), "") << "every boss has a goal for each of its phases";
}

// Half of the Souls is rounded to the nearest whole number, ties to the even one: 5 gives 2.5 and
// loses 2, 7 gives 3.5 and loses 4, 301 gives 150.5 and loses 150. The losses add up over a round,
// and an Albedo is paid when the sum has passed 100, which then drops by 100.
TEST_F(DomainsWithOwnLogicTest, SkinShrineHalvesTheSoulsEachPlayerTurnRoundingHalvesToEvenAndPaysAlbedoPerHundred) {
    ASSERT_NE(Add("SkinShrineDomain"), nullptr);
    struct Turn {
        float souls;          // held when the turn ends
        float soulsAfter;     // held after the domain's loss
        float albedoGained;
    };
    struct Case {
        const char* name;
        std::vector<Turn> turns;
    };
    const Case cases[] = {
        {"0 loses nothing", {{0, 0, 0}}},
        {"5 loses 2", {{5, 3, 0}}},
        {"7 loses 4", {{7, 3, 0}}},
        // 150 lost pays 1 and keeps 50; 50 more make exactly 100, which pays nothing yet; 1 more pays at once.
        {"301, then 100, then 2", {{301, 151, 1}, {100, 50, 0}, {2, 1, 1}}},
        // 200 lost pays 1 and keeps 100; the next turn's loss pays at once.
        {"401, then 2", {{401, 201, 1}, {2, 1, 1}}},
    };
    for (const Case& c : cases) {
        RoundStartedArgs started;
        // The round start must clear the carried losses. If the 2 and 4 of the earlier cases were
        // kept, the 301 case would carry 56 after its first turn, reach 106 on the second and pay
        // too early.
        EventManager::RoundStarted.Raise(started);
        for (const Turn& turn : c.turns) {
            // Adds the difference, so the turn starts at exactly the wanted number whatever the
            // last one left: from 151 to 100 it adds -51.
            points->AddSouls(turn.souls - points->SoulCount);
            // Albedo is never reset between cases, so each turn compares against what was held
            // just before it ended.
            const float albedo = points->AlbedoCount;
            PlayerTurnEnds();
            EXPECT_EQ(points->SoulCount, turn.soulsAfter) << c.name << " at " << turn.souls;
            EXPECT_EQ(points->AlbedoCount - albedo, turn.albedoGained) << c.name << " at " << turn.souls;
        }
    }
    // The enemy's turns cost nothing.
    points->AddSouls(40 - points->SoulCount);
    TurnArgs enemyTurn;
    enemyTurn.TurnOwner = enemy;
    EventManager::TurnEnded.Raise(enemyTurn);
    // A halving here would have left 20.
    EXPECT_EQ(points->SoulCount, 40);
}

TEST_F(DomainsWithOwnLogicTest, OraclesDiscipleGrantsHomunculusOnceAndMovesTheBaseGoldByTheRitualAura) {
    ASSERT_NE(Add("OraclesDiscipleDomain"), nullptr);
    EventManager::GameStarted.Raise(false);
    // A second start on the same domain must find the pact already held and add no other copy.
    EventManager::GameStarted.Raise(true);
    EXPECT_EQ(Registered(), std::vector<std::string>{"HomunculusSchemePact"}) << "granted once";

    Aura* ritual = scene().CreateObject("Ritual")->AddComponent<Aura>();
    Aura* other = scene().CreateObject("Other")->AddComponent<Aura>();
    // Aura::Ritual is a static pointer shared by all tests. It is cleared at the end of the body,
    // as the aura it points to belongs to this test's scene.
    Aura::Ritual = ritual;
    Piece* opus = scene().CreateObject("Opus")->AddComponent<Piece>();
    // A bare Piece gets its parameters by hand here, since the case needs nothing of it but the
    // Opus flag. The stone keeps that flag off.
    opus->Parameters = std::make_unique<PieceParameters>(opus);
    opus->Parameters->Opus = true;
    Piece* stone = scene().CreateObject("Stone")->AddComponent<Piece>();
    stone->Parameters = std::make_unique<PieceParameters>(stone);
    // Raises the aura events directly, with no real movement, so each case controls exactly when a
    // piece enters or leaves.
    auto aura = [](Aura* a, Piece* p, bool enter) {
        AuraArgs args;
        args.Aura = a;
        args.EventPiece = p;
        (enter ? EventManager::AuraEntered : EventManager::AuraExited).Raise(args);
    };
    struct Case {
        const char* name;
        std::vector<std::function<void()>> turns;  // what happens during each player turn, the last one last
        int offset;
    };
    // The offset is 6 if the Opus was inside the ritual aura at the end of at least one player
    // turn, and -2 otherwise. Entering and leaving within a turn therefore counts for nothing,
    // while leaving in a later turn takes nothing back. The cases share the same auras, and the
    // one that leaves the Opus inside comes last, so none begins with it there.
    const Case cases[] = {
        {"the Opus never in the ritual", {[] {}, [] {}}, -2},
        {"only another piece and another aura", {[&] { aura(ritual, stone, true); }, [&] { aura(other, opus, true); }},
         -2},
        {"the Opus entered and left in one turn", {[&] { aura(ritual, opus, true); aura(ritual, opus, false); }}, -2},
        {"the Opus ended the first turn inside", {[&] { aura(ritual, opus, true); }, [&] { aura(ritual, opus, false); }},
         6},
        {"the Opus ended the last turn inside", {[] {}, [&] { aura(ritual, opus, true); }}, 6},
    };
    for (const Case& c : cases) {
        // The 99 is a value no case expects, so the 0 checked after the round start shows that the
        // offset was really reset.
        points->BaseOffset = 99;
        RoundStartedArgs started;
        EventManager::RoundStarted.Raise(started);
        EXPECT_EQ(points->BaseOffset, 0) << c.name;
        for (std::size_t t = 0; t < c.turns.size(); ++t) {
            c.turns[t]();
            // Just the final turn of a case carries the last-turn flag; in the case with one turn,
            // that is the first one.
            PlayerTurnEnds(t + 1 == c.turns.size());
        }
        EXPECT_EQ(points->BaseOffset, c.offset) << c.name;
    }
    Aura::Ritual = nullptr;
}

TEST_F(DomainsWithOwnLogicTest, HellButWorseMakesEveryBaseEncounterAChallengeOneAndLeavesTheRestAsTheyAre) {
    ASSERT_NE(Add("HellButWorseDomain"), nullptr);
    // Holds a challenge encounter and two bosses but no base enemy, so nothing in it qualifies for
    // the change.
    const std::vector<Level> noBase = {
        MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Challenge", {10}),
                                     Encounter("Prefabs/Enemies/TestBossA", {20, 30})}),
        MakeLevel(GameLevel::LUST, {Encounter("Prefabs/Enemies/TestBossB", {40})})};
    manager->levels = noBase;
    EventManager::GameStarted.Raise(false);
    const std::vector<EnemyEncounter> unchanged = Flat(manager->levels), authored = Flat(noBase);
    for (std::size_t i = 0; i < authored.size(); ++i) {
        EXPECT_EQ(unchanged[i].Enemy, authored[i].Enemy) << i;
        EXPECT_EQ(unchanged[i].ScoreToAttain, authored[i].ScoreToAttain) << i;
    }

    manager->levels = {MakeLevel(GameLevel::SLOTH, {Encounter("Test/Enemies/Plain", {10}),
                                                    Encounter("Prefabs/Enemies/TestBossA", {20, 30}),
                                                    Encounter("Test/Enemies/Plain", {40})})};
    // The first half used a new run and this one a continued run: the exchange is made on both
    // kinds of start.
    EventManager::GameStarted.Raise(true);
    const std::vector<EnemyEncounter> worse = Flat(manager->levels);
    EXPECT_EQ(worse[0].Enemy, "Prefabs/Enemies/ChallengeEnemy");
    // The encounter changes its enemy but keeps its authored goal of 10.
    EXPECT_EQ(worse[0].ScoreToAttain, std::vector<std::int64_t>{10});
    EXPECT_EQ(worse[1].Enemy, "Prefabs/Enemies/TestBossA");
    EXPECT_EQ(worse[2].Enemy, "Prefabs/Enemies/ChallengeEnemy");
}

}  // namespace
