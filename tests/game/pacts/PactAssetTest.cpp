// Reading pact assets and the description keyword table from their bytes: what is taken, and what is refused
// with the key at fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/content/DescriptionKeywordTable.h"
#include "game/pacts/PactAsset.h"

namespace {

const char* kGood = R"({"PactIdentifier": "BonfirePact", "DisplayName": "Bonfire", "Rarity": "NONE",
  "Tags": ["IGNITE", "PROJECTION"], "IsSource": true, "Unlockable": true, "RequiredChallenge": "BonfireChallenge",
  "PactDescription": "Every 5th ignition summons {1}."})";

}  // namespace

TEST(PactAsset, ReadsEveryField) {
    std::string error;
    const auto asset = PactAsset::Parse(kGood, error);
    ASSERT_TRUE(asset) << error;
    EXPECT_EQ(asset->PactIdentifier, "BonfirePact");
    EXPECT_EQ(asset->DisplayName, "Bonfire");
    EXPECT_EQ(asset->Rarity, Rarity::RARE) << "NONE is RARE's value";
    EXPECT_EQ(asset->Tags, (std::vector<AbilityTag>{AbilityTag::IGNITE, AbilityTag::PROJECTION}));
    EXPECT_TRUE(asset->IsDuo());
    EXPECT_TRUE(asset->IsSource);
    EXPECT_TRUE(asset->Unlockable);
    EXPECT_EQ(asset->RequiredChallenge, "BonfireChallenge");
    EXPECT_EQ(asset->PactDescription, "Every 5th ignition summons {1}.");
}

TEST(PactAsset, RefusesDamagedBytesNamingTheKey) {
    struct Case {
        const char* bytes;
        const char* key;  // named in the error
    };
    const Case cases[] = {
        {"", "JSON"},
        {"[1, 2]", "JSON"},
        {R"({"PactIdentifier": "A", "DisplayName": "A")", "JSON"},
        {R"({"DisplayName": "A"})", "PactIdentifier"},
        {R"({"PactIdentifier": "", "DisplayName": "A"})", "PactIdentifier"},
        {R"({"PactIdentifier": "A", "DisplayName": 3})", "DisplayName"},
        {R"({"PactIdentifier": "A", "DisplayName": "A", "Rarity": "EPIC"})", "Rarity"},
        {R"({"PactIdentifier": "A", "DisplayName": "A", "Rarity": "RARE", "Tags": "BURST"})", "Tags"},
        {R"({"PactIdentifier": "A", "DisplayName": "A", "Rarity": "RARE", "Tags": ["SUMMON"]})", "Tags"},
        {R"({"PactIdentifier": "A", "DisplayName": "A", "Rarity": "RARE", "Tags": [3]})", "Tags"},
        {R"({"PactIdentifier": "A", "DisplayName": "A", "Rarity": "RARE", "Tags": [], "IsSource": 1})", "IsSource"},
        {R"({"PactIdentifier": "A", "DisplayName": "A", "Rarity": "RARE", "Tags": [], "IsSource": true,
            "Unlockable": false, "RequiredChallenge": 5})", "RequiredChallenge"},
        {R"({"PactIdentifier": "A", "DisplayName": "A", "Rarity": "RARE", "Tags": [], "IsSource": true,
            "Unlockable": false, "RequiredChallenge": null})", "PactDescription"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PactAsset::Parse(c.bytes, error)) << c.bytes;
        EXPECT_NE(error.find(c.key), std::string::npos) << c.bytes << " -> " << error;
    }
}

TEST(DescriptionKeywordTable, KeepsTheAuthoredOrderAndSkipsBadEntries) {
    std::vector<std::string> problems;
    const auto table = DescriptionKeywordTable::Parse(R"({"Keywords": [
        {"Keyword": "Souls", "Color": [0.5, 1, 0], "Definition": "Paid per piece."},
        {"Keyword": "Albedo", "Definition": "A multiplier."},
        {"Definition": "No word."},
        {"Keyword": "Void", "Color": [1, 0, 1, 0.5], "Definition": 7},
        "nonsense"]})",
                                                      problems);
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Keywords.size(), 3u);
    EXPECT_EQ(table->Keywords[0].Keyword, "Souls");
    EXPECT_EQ(table->Keywords[0].Color, glm::vec4(0.5f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(table->Keywords[1].Keyword, "Albedo");
    EXPECT_EQ(table->Keywords[1].Color, glm::vec4(1.0f)) << "no colour: white";
    EXPECT_EQ(table->Keywords[2].Color, glm::vec4(1.0f, 0.0f, 1.0f, 0.5f));
    const std::vector<std::pair<std::string, std::string>> definitions = {{"Souls", "Paid per piece."},
                                                                          {"Albedo", "A multiplier."}};
    EXPECT_EQ(table->Definitions, definitions);
    EXPECT_EQ(problems.size(), 4u);
    EXPECT_FALSE(DescriptionKeywordTable::Parse("{\"Keywords\": 3}", problems));
    EXPECT_FALSE(DescriptionKeywordTable::Parse("not json", problems));
}
