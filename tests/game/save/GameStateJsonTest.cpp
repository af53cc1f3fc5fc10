/*
 * Tests the JSON text of a saved run in both directions. Sample builds a filled state, Write turns
 * it into text, and ReadText passes text back to Read, which yields either a state or an error.
 * The tests fix the member order of the text, compare a state before and after the trip, and then
 * spoil a good text one place at a time to see which values are refused, which are clamped and
 * which are let through. Texts to be edited are parsed as ordered_json, which keeps the members in
 * their written order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/save/GameStateJson.h"

namespace {

// The gamemodes Read accepts in these tests. A text that names another one, such as "Mystery"
// below, is refused.
const std::vector<std::string> kModes = {"Campaign"};

// The span looks at the string's own bytes without copying them, so the text has to live until
// Read returns. A temporary passed as the argument does.
GameStateJson::ReadResult ReadText(const std::string& text) {
    return GameStateJson::Read(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), kModes);
}

// Several values sit at edges: the domain bytes include 0 and 255, one domain has no bytes at all,
// and both scores are too large for 32 bits. Both pact levels, 3 and 1, lie in the accepted range,
// so a test that changes one member gets a refusal for that member alone.
GameState Sample() {
    GameState s;
    s.Pacts = {{"BonfirePact", 3}, {"AlmsPact", 1}};
    s.Artifacts = {{"FruitOfLifeArtifact"}};
    s.Domains = {{"IwazaruDomain", {0, 0, 0, 1, 255}}, {"EmptyDomain", {}}};
    s.ShopState.ShopUpgraded = true;
    s.ShopState.CanPurchasePact = true;
    s.ShopState.Tag1 = static_cast<AbilityTag>(2);
    s.ShopState.Tag2 = static_cast<AbilityTag>(7);
    s.ShopState.PactAssets1 = {{"HellspawnPact", 0}};
    s.ShopState.UpgradeAssets = {{"SharpenUpgrade"}};
    s.ShopState.CanPurchase3 = true;
    s.ShopState.OverridePactCost = 12.5f;
    s.Gamemode.GamemodeIdentifier = "Campaign";
    s.Gold = 250;
    s.GoldSpent = 40;
    s.UnlimitedSpins = true;
    s.RouletteTriesLeft = 2;
    s.AggregatedIndex = 3;
    s.AggregatedPhasedIndex = 5;
    s.LevelIndex = 1;
    s.EnemyIndex = 1;
    s.EndlessMode = true;
    s.EndlessScore = 12'500'000'000;
    s.DidivCondition = true;
    s.TopScore = 9'999'999'999;
    return s;
}

// Takes ordered_json because nlohmann's plain json sorts its keys, which would hide a wrong order.
std::vector<std::string> Keys(const nlohmann::ordered_json& o) {
    std::vector<std::string> keys;
    for (auto it = o.begin(); it != o.end(); ++it) keys.push_back(it.key());
    return keys;
}

}  // namespace

TEST(GameStateJsonTest, TheTextListsTheMembersInTheRecordsOrderOnOneLine) {
    const std::string text = GameStateJson::Write(Sample());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const auto o = nlohmann::ordered_json::parse(text);
    EXPECT_EQ(Keys(o), (std::vector<std::string>{"Pacts", "Artifacts", "Domains", "ShopState", "Gamemode", "Gold",
                                                 "GoldSpent", "UnlimitedSpins", "RouletteTriesLeft", "AggregatedIndex",
                                                 "AggregatedPhasedIndex", "LevelIndex", "EnemyIndex", "EndlessMode",
                                                 "EndlessScore", "DidivCondition", "TopScore"}));
    EXPECT_EQ(Keys(o["ShopState"]),
              (std::vector<std::string>{"ShopUpgraded", "EnteredShopThisRound", "CanPurchasePact", "ShopLocked",
                                        "ShopFree", "Tag1", "Tag2", "PactAssets1", "PactAssets2", "UpgradeAssets",
                                        "CanPurchase1", "CanPurchase2", "CanPurchase3", "CanPurchase4",
                                        "OverridePactCost"}));
    EXPECT_EQ(Keys(o["Pacts"][0]), (std::vector<std::string>{"PactIdentifier", "Level"}));
    EXPECT_EQ(Keys(o["Domains"][0]), (std::vector<std::string>{"DomainIdentifier", "DomainData"}));
    // Sample sets 12.5 here, yet the text holds 0: the cost is not carried through a save.
    EXPECT_EQ(o["ShopState"]["OverridePactCost"], 0);
    EXPECT_EQ(o["Domains"][0]["DomainData"], nlohmann::json({0, 0, 0, 1, 255}));
}

TEST(GameStateJsonTest, WhatIsWrittenReadsBackTheSame) {
    const GameState in = Sample();
    const auto read = ReadText(GameStateJson::Write(in));
    // An assertion rather than an expectation, because the next line dereferences the state.
    ASSERT_TRUE(read.state) << read.error;
    const GameState& out = *read.state;
    ASSERT_EQ(out.Pacts.size(), 2u);
    EXPECT_EQ(out.Pacts[0].PactIdentifier, "BonfirePact");
    EXPECT_EQ(out.Pacts[0].Level, 3);
    EXPECT_EQ(out.Artifacts[0].ArtifactIdentifier, "FruitOfLifeArtifact");
    ASSERT_EQ(out.Domains.size(), 2u);
    EXPECT_EQ(out.Domains[0].DomainData, in.Domains[0].DomainData);
    EXPECT_TRUE(out.Domains[1].DomainData.empty());
    EXPECT_TRUE(out.ShopState.ShopUpgraded);
    EXPECT_EQ(static_cast<int>(out.ShopState.Tag2), 7);
    EXPECT_EQ(out.ShopState.PactAssets1[0].PactIdentifier, "HellspawnPact");
    EXPECT_EQ(out.ShopState.UpgradeAssets[0].UpgradeIdentifier, "SharpenUpgrade");
    EXPECT_TRUE(out.ShopState.CanPurchase3);
    EXPECT_EQ(out.Gold, 250);
    EXPECT_EQ(out.GoldSpent, 40);
    EXPECT_EQ(out.RouletteTriesLeft, 2);
    EXPECT_EQ(out.AggregatedPhasedIndex, 5);
    EXPECT_EQ(out.EnemyIndex, 1);
    EXPECT_TRUE(out.EndlessMode);
    EXPECT_EQ(out.EndlessScore, 12'500'000'000);
    EXPECT_EQ(out.TopScore, 9'999'999'999);
    // Comparing whole texts also covers members not checked one by one above, such as
    // DidivCondition and AggregatedIndex. The cost is set to 0 in the copy because that is what
    // the text holds for it.
    EXPECT_EQ(GameStateJson::Write(out), GameStateJson::Write([&] {
                  GameState again = in;
                  again.ShopState.OverridePactCost = 0.0f;
                  return again;
              }()));
}

// Every damaged file reads as no saved run with a reason, never as half a run.
TEST(GameStateJsonTest, DamagedFilesAreRefusedWithAReason) {
    const std::string good = GameStateJson::Write(Sample());
    // Parses the good text afresh on each call, so changes never pile up from row to row. The
    // pointer picks one place: "/Pacts/0/Level" is the level of the first pact.
    auto with = [&](const char* pointer, nlohmann::json value) {
        auto o = nlohmann::ordered_json::parse(good);
        o[nlohmann::json::json_pointer(pointer)] = value;
        return o.dump();
    };
    struct Case {
        const char* name;
        std::string text;
    };
    // The bad UTF-8 row writes back the same gamemode, so its text matches the good one and the
    // offset found in the good text fits. Levels 0, 5 and 99 fail on range, while "3" fails on
    // type. Gold of 5,000,000,000 fails because it does not fit an int; gold that fits but is out
    // of range is clamped, as the next test shows.
    const Case cases[] = {
        {"empty file", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"not an object", "[1,2,3]"},
        {"bad UTF-8", with("/Gamemode/GamemodeIdentifier", "Campaign").replace(good.find("Campaign"), 1, "\xff")},
        {"gold as text", with("/Gold", "ten")},
        {"gold past int", with("/Gold", 5'000'000'000)},
        {"pacts as an object", with("/Pacts", nlohmann::json::object())},
        {"level as text", with("/Pacts/0/Level", "3")},
        {"level 0", with("/Pacts/0/Level", 0)},
        {"level 5", with("/Pacts/0/Level", 5)},
        {"level 99", with("/Pacts/0/Level", 99)},
        {"identifier as a number", with("/Pacts/0/PactIdentifier", 7)},
        {"endless flag as 1", with("/EndlessMode", 1)},
        {"a byte of 256", with("/Domains/0/DomainData/1", 256)},
        {"a negative byte", with("/Domains/0/DomainData/1", -1)},
        {"bytes as text", with("/Domains/0/DomainData", "AAAB")},
        {"shop as a list", with("/ShopState", nlohmann::json::array())},
        {"unknown gamemode", with("/Gamemode/GamemodeIdentifier", "Mystery")},
        {"no gamemode", with("/Gamemode", nlohmann::json::object())},
        {"negative encounter", with("/EnemyIndex", -1)},
        {"negative level index", with("/LevelIndex", -3)},
        {"score as a float", with("/TopScore", 1.5)},
    };
    for (const Case& c : cases) {
        const auto read = ReadText(c.text);
        // Both halves matter: no state may come back, and the error must say something.
        EXPECT_FALSE(read.state) << c.name;
        EXPECT_FALSE(read.error.empty()) << c.name;
    }
}

TEST(GameStateJsonTest, GoldIsHeldWithinItsRangeAndUnknownMembersAreIgnored) {
    const std::string good = GameStateJson::Write(Sample());
    struct Case {
        long long gold;
        int want;
    };
    // Gold is clamped to 0 through 1,000,000 instead of refused: -5 becomes 0 and 2,000,000
    // becomes 1,000,000, while the limit itself and 250 pass unchanged.
    for (const Case c : {Case{-5, 0}, Case{2'000'000, 1'000'000}, Case{1'000'000, 1'000'000}, Case{250, 250}}) {
        auto o = nlohmann::ordered_json::parse(good);
        o["Gold"] = c.gold;
        // A member the reader does not know must not cost the player the run.
        o["SomethingNew"] = {1, 2};
        const auto read = ReadText(o.dump());
        ASSERT_TRUE(read.state) << read.error;
        EXPECT_EQ(read.state->Gold, c.want) << c.gold;
    }
}

// A shop tag that names no tag does not cost the run: the shop rolls new tags when it is applied.
TEST(GameStateJsonTest, ShopTagsOutsideTheTagsAreReadAsTheyStand) {
    auto o = nlohmann::ordered_json::parse(GameStateJson::Write(Sample()));
    // 8 and -3 are whole numbers, so they come through the cast to AbilityTag unchanged. Text in
    // the same place is a wrong type and still refuses the file.
    o["ShopState"]["Tag1"] = 8;
    o["ShopState"]["Tag2"] = -3;
    const auto read = ReadText(o.dump());
    ASSERT_TRUE(read.state) << read.error;
    EXPECT_EQ(static_cast<int>(read.state->ShopState.Tag1), 8);
    EXPECT_EQ(static_cast<int>(read.state->ShopState.Tag2), -3);
    o["ShopState"]["Tag1"] = "BURST";
    EXPECT_FALSE(ReadText(o.dump()).state) << "a tag that is not a whole number is still refused";
}
