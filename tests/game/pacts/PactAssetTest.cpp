// Reading pact assets and the description keyword table from their bytes: what is taken, and what is refused
// with the file and the key at fault in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/DescriptionKeywordTable.h"
#include "game/pacts/PactAsset.h"

namespace {

// Carries a rarity of NONE and a pair of tags, and leaves out PactImage, which a valid asset may
// do.
const char* kGood = R"({"PactIdentifier": "BonfirePact", "DisplayName": "Bonfire", "Rarity": "NONE",
  "Tags": ["IGNITE", "PROJECTION"], "IsSource": true, "Unlockable": true, "RequiredChallenge": "BonfireChallenge",
  "PactDescription": "Every 5th ignition summons {1}."})";

// The warnings and errors logged while it lives.
class LogLines {
public:
    // The callback captures this, so the object must stay where it was built for as long as it is
    // registered. Echo is off meanwhile, as the tests provoke these messages.
    LogLines() {
        engine::Log::SetEcho(false);
        id = engine::Log::AddCallback([this](engine::LogLevel level, const std::string& line, const std::string&) {
            if (level == engine::LogLevel::Warning || level == engine::LogLevel::Error) lines.push_back(line);
        });
    }
    // Unregistering keeps the log from calling into a dead object. Echo is switched on rather than
    // put back to its earlier setting, so two of these should not overlap.
    ~LogLines() {
        engine::Log::RemoveCallback(id);
        engine::Log::SetEcho(true);
    }
    std::string All() const {
        std::string out;
        for (const auto& line : lines) out += line + "\n";
        return out;
    }
    std::vector<std::string> lines;

private:
    int id = 0;
};

}  // namespace

TEST(PactAsset, ReadsEveryField) {
    LogLines log;
    const auto asset = PactAsset::Parse("Pacts/BonfirePact.json", kGood);
    ASSERT_TRUE(asset) << log.All();
    EXPECT_TRUE(log.lines.empty());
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

TEST(PactAsset, RefusesDamagedBytesNamingTheFileAndTheKey) {
    // The fragments join into one sound object: head ends in a comma and neither has outer braces,
    // so a case can swap or omit a part.
    const std::string rest = R"("Tags": ["BURST"], "IsSource": true, "Unlockable": false, "RequiredChallenge": null,
        "PactDescription": "d")";
    const std::string head = R"("PactIdentifier": "A", "DisplayName": "A", "Rarity": "RARE", )";
    struct Case {
        std::string bytes;
        const char* key;  // named in the log
    };
    // Text that is no JSON object is refused under the word JSON; a bad array element is named
    // with its index, as in Tags[0]. Types are strict: 1 is no boolean for IsSource, and
    // RequiredChallenge may be null but not 5.
    const Case cases[] = {
        {"", "JSON"},
        {"[1, 2]", "JSON"},
        {R"({"PactIdentifier": "A", "DisplayName": "A")", "JSON"},
        {"{" + rest + "}", "PactIdentifier"},
        {R"({"PactIdentifier": "", "DisplayName": "A", "Rarity": "RARE", )" + rest + "}", "PactIdentifier"},
        {R"({"PactIdentifier": "A", "DisplayName": 3, "Rarity": "RARE", )" + rest + "}", "DisplayName"},
        {R"({"PactIdentifier": "A", "DisplayName": "A", "Rarity": "EPIC", )" + rest + "}", "Rarity"},
        {"{" + head + R"("Tags": "BURST", "IsSource": true, "Unlockable": false, "RequiredChallenge": null,
            "PactDescription": "d"})", "Tags"},
        {"{" + head + R"("Tags": ["SUMMON"], "IsSource": true, "Unlockable": false, "RequiredChallenge": null,
            "PactDescription": "d"})", "Tags[0]"},
        {"{" + head + R"("Tags": ["BURST"], "IsSource": 1, "Unlockable": false, "RequiredChallenge": null,
            "PactDescription": "d"})", "IsSource"},
        {"{" + head + R"("Tags": ["BURST"], "IsSource": true, "Unlockable": false, "RequiredChallenge": 5,
            "PactDescription": "d"})", "RequiredChallenge"},
        {"{" + head + R"("Tags": ["BURST"], "IsSource": true, "Unlockable": false, "RequiredChallenge": null})",
         "PactDescription"},
        {"{" + head + rest + R"(, "PactImage": 4})", "PactImage"},
    };
    for (const Case& c : cases) {
        // A fresh collector for each case, so a message from one case cannot satisfy the check of
        // the next.
        LogLines log;
        EXPECT_FALSE(PactAsset::Parse("Pacts/Damaged.json", c.bytes)) << c.bytes;
        EXPECT_NE(log.All().find("Pacts/Damaged.json"), std::string::npos) << c.bytes << " -> " << log.All();
        EXPECT_NE(log.All().find(c.key), std::string::npos) << c.bytes << " -> " << log.All();
    }
    // The unspoiled fragments must parse, which shows that the refusals above come from the damage
    // and not from head or rest.
    LogLines log;
    EXPECT_TRUE(PactAsset::Parse("Pacts/Fine.json", "{" + head + rest + "}")) << log.All();
}

TEST(DescriptionKeywordTable, KeepsTheAuthoredOrderAndSkipsBadEntries) {
    LogLines log;
    // Souls is sound and the other four entries are flawed. The two without a word, the third and
    // the last, are dropped, which leaves three keywords. Albedo stays without a colour, and Void
    // keeps its colour but gets no definition, which leaves two definitions.
    const auto table = DescriptionKeywordTable::Parse("Tuning/DescriptionKeywords.json", R"({"Keywords": [
        {"Keyword": "Souls", "Color": [0.5, 1, 0], "Definition": "Paid per piece."},
        {"Keyword": "Albedo", "Definition": "A multiplier."},
        {"Definition": "No word."},
        {"Keyword": "Void", "Color": [1, 0, 1, 0.5], "Definition": 7},
        "nonsense"]})");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->Keywords.size(), 3u);
    EXPECT_EQ(table->Keywords[0].Keyword, "Souls");
    // Three channels get an alpha of 1. The channel values used are exact in float, so comparing
    // with == holds.
    EXPECT_EQ(table->Keywords[0].Color, glm::vec4(0.5f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(table->Keywords[1].Keyword, "Albedo");
    EXPECT_EQ(table->Keywords[1].Color, glm::vec4(1.0f)) << "no colour: white";
    EXPECT_EQ(table->Keywords[2].Color, glm::vec4(1.0f, 0.0f, 1.0f, 0.5f));
    const std::vector<std::pair<std::string, std::string>> definitions = {{"Souls", "Paid per piece."},
                                                                          {"Albedo", "A multiplier."}};
    EXPECT_EQ(table->Definitions, definitions);
    // One line for each of the four flawed entries. The count is taken before the two refused
    // parses below, whose own messages could add to it.
    EXPECT_EQ(log.lines.size(), 4u) << log.All();
    EXPECT_FALSE(DescriptionKeywordTable::Parse("k.json", "{\"Keywords\": 3}"));
    EXPECT_FALSE(DescriptionKeywordTable::Parse("k.json", "not json"));
}
