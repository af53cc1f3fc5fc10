/*
 * Parses the JSON files in the content root's Pacts folder and the description keyword table, and
 * checks their fields, values and how they fit together. PactPaths lists the files and ReadJson
 * turns one into a json value or an error text. The file test walks the raw paths and fails on a
 * broken file, while the pool test goes through LoadPacts, which drops broken files, and counts
 * what is left. DescriptionFaults scans a description's placeholders and has a test of its own on
 * samples. The tests share no changing state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Content.h"

// The authored pact files read as data alone, so a broken asset is caught here before any pact class or the
// shop sees it. The pact bench checks each description against its class's real parameters.

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::set<std::string> kRarities = {"COMMON", "RARE", "LEGENDARY", "NONE"};
const std::set<std::string> kTags = {"BURST", "BOLT", "IGNITE", "VOID", "ORDAIN", "PROJECTION", "GENERIC", "RITUAL"};
// The tags the shop rolls its two pact rows from.
const std::vector<std::string> kShopTags = {"IGNITE", "BURST", "BOLT", "VOID", "ORDAIN", "RITUAL"};
// A key outside this set fails the file test, which catches a misspelt optional field too.
// PactImage is the one field here that an asset may leave out.
const std::set<std::string> kFields = {"PactIdentifier", "DisplayName", "Rarity",           "Tags",
                                       "IsSource",       "Unlockable",  "RequiredChallenge", "PactDescription",
                                       "PactImage"};

struct PactFile {
    fs::path path;
    json data;
};

// Returns false with the reason in error, and leaves out untouched, when the file cannot be opened
// or is not valid JSON: the parse throws before the assignment.
bool ReadJson(const fs::path& path, json& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    try {
        out = json::parse(in);
    } catch (const json::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

std::vector<fs::path> PactPaths() {
    std::vector<fs::path> paths;
    const fs::path folder = fs::path(engine::Content::Root()) / "Pacts";
    // Iterating a missing folder would throw; an empty list lets the tests fail with their own
    // message instead.
    if (!fs::is_directory(folder)) return paths;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) paths.push_back(entry.path());
    // Directory order is unspecified, so sorting keeps the order of checks and failures the same
    // on each run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Only the files that parse; the file test reports the others.
std::vector<PactFile> LoadPacts() {
    std::vector<PactFile> pacts;
    for (const fs::path& path : PactPaths()) {
        PactFile file{path, {}};
        std::string error;
        if (ReadJson(path, file.data, error) && file.data.is_object()) pacts.push_back(std::move(file));
    }
    return pacts;
}

bool HasTag(const json& pact, const std::string& tag) {
    // A pact without Tags gets an empty array and so has no tag. value() returns a temporary,
    // which the const reference keeps alive to the end of the function.
    const json& tags = pact.value("Tags", json::array());
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Missing fields count as not unlockable and not legendary. A field of the wrong type makes
// value() throw.
bool OfferableWithoutUnlock(const json& pact) {
    return !pact.value("Unlockable", false) && pact.value("Rarity", "") != "LEGENDARY";
}

// What the renderer would stumble on: a brace that never closes or closes nothing, a "{...}" that is neither a
// parameter ("{1}", "{2}") nor the one level-4 block, a block without its digit and bracket, or an empty block.
std::vector<std::string> DescriptionFaults(const std::string& text) {
    std::vector<std::string> faults;
    int depth = 0;
    int blocks = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '}') {
            if (--depth < 0) {
                faults.push_back("a '}' closes nothing at " + std::to_string(i));
                // Back to zero, or a stray '}' would cancel a later unclosed '{': in "} {" the
                // count would end at zero and hide the second fault.
                depth = 0;
            }
            continue;
        }
        if (text[i] != '{') continue;
        ++depth;
        // Tested before the block check and without looking at depth, so a parameter may stand
        // inside the level-4 block. Its own '}' lowers depth again two characters later. compare
        // clips at the end of the text, so a '{' in last place is no overrun.
        if (text.compare(i, 3, "{1}") == 0 || text.compare(i, 3, "{2}") == 0) continue;
        if (text.compare(i, 2, "{[") == 0) {
            ++blocks;
            if (depth > 1) faults.push_back("a level-4 block inside braces at " + std::to_string(i));
            // From the '{' at i, the digit belongs at i + 2, the ']' at i + 3 and the block's text
            // from i + 4. In "{[4]}" that last place holds '}', so the block is empty. The cast is
            // needed because isdigit is undefined for negative char values, which bytes of UTF-8
            // text can be.
            if (i + 3 >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i + 2])) || text[i + 3] != ']')
                faults.push_back("a level-4 block without \"[digit]\" at " + std::to_string(i));
            else if (i + 4 >= text.size() || text[i + 4] == '}')
                faults.push_back("an empty level-4 block at " + std::to_string(i));
            continue;
        }
        faults.push_back("a '{' that is neither a parameter nor a level-4 block at " + std::to_string(i));
    }
    if (depth != 0) faults.push_back("unbalanced braces");
    if (blocks > 1) faults.push_back("more than one level-4 block");
    if (text.find("{2}") != std::string::npos && text.find("{1}") == std::string::npos)
        faults.push_back("a second parameter without a first");
    return faults;
}

}  // namespace

TEST(PactAssetFilesTest, DescriptionFaultsCatchWhatTheRendererCannotRender) {
    struct Case {
        const char* text;
        bool sound;
    };
    const Case cases[] = {
        {"Gain {1} Albedo.", true},
        {"Invoke {1}: fire {2} Bolts.", true},
        {"Gain {1} Souls.{[4]Also {2} Albedo.}", true},
        {"No parameters at all.", true},
        {"Gain {1 Albedo.", false},
        {"Gain 1} Albedo.", false},
        {"Gain {3} Albedo.", false},
        {"Gain {2} Albedo.", false},
        {"Gain {1}.{[4]Twice.}{[4]Thrice.}", false},
        {"Gain {1}.{[x]Twice.}", false},
        {"Gain {1}.{[4]}", false},
        {"Gain {1}.{[4]Twice.", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DescriptionFaults(c.text).empty(), c.sound) << c.text;
}

TEST(PactAssetFilesTest, EveryPactFileIsAWellFormedAsset) {
    const std::vector<fs::path> paths = PactPaths();
    ASSERT_FALSE(paths.empty()) << "no pact assets under " << engine::Content::Root() << "/Pacts";
    std::set<std::string> displayNames;
    // The ASSERT lines guard the reads that follow and end the whole test at the first failure, so
    // later files go unchecked; the EXPECT lines report and carry on.
    for (const fs::path& path : paths) {
        SCOPED_TRACE(path.filename().string());
        ASSERT_EQ(path.extension(), ".json");
        json pact;
        std::string error;
        ASSERT_TRUE(ReadJson(path, pact, error)) << error;
        ASSERT_TRUE(pact.is_object());
        for (const auto& [key, value] : pact.items()) EXPECT_TRUE(kFields.count(key)) << "unknown field " << key;

        ASSERT_TRUE(pact.contains("PactIdentifier") && pact["PactIdentifier"].is_string());
        const std::string identifier = pact["PactIdentifier"];
        EXPECT_EQ(identifier, path.stem().string()) << "the loader finds a pact by its file name";
        // The length test refuses a bare "Pact", which is four characters and would satisfy the
        // suffix.
        EXPECT_TRUE(identifier.size() > 4 && identifier.ends_with("Pact")) << identifier;

        ASSERT_TRUE(pact.contains("DisplayName") && pact["DisplayName"].is_string());
        EXPECT_FALSE(pact["DisplayName"].get<std::string>().empty());
        EXPECT_TRUE(displayNames.insert(pact["DisplayName"]).second) << "display name used twice";

        ASSERT_TRUE(pact.contains("Rarity") && pact["Rarity"].is_string());
        EXPECT_TRUE(kRarities.count(pact["Rarity"])) << pact["Rarity"];

        ASSERT_TRUE(pact.contains("Tags") && pact["Tags"].is_array());
        const json& tags = pact["Tags"];
        EXPECT_TRUE(tags.size() == 1 || tags.size() == 2) << "one tag, or two for a duo";
        // Catches a duo such as ["BURST", "BURST"], which passes the size check with two entries.
        std::set<std::string> seen;
        for (const json& tag : tags) {
            ASSERT_TRUE(tag.is_string());
            EXPECT_TRUE(kTags.count(tag)) << tag;
            EXPECT_TRUE(seen.insert(tag).second) << "tag twice: " << tag;
        }

        ASSERT_TRUE(pact.contains("IsSource") && pact["IsSource"].is_boolean());
        ASSERT_TRUE(pact.contains("Unlockable") && pact["Unlockable"].is_boolean());
        // The key must be written out even when its value is null. Without this check, operator[]
        // on the non-const pact would insert a null for a missing key and the test would take it
        // as no challenge.
        ASSERT_TRUE(pact.contains("RequiredChallenge"));
        const json& challenge = pact["RequiredChallenge"];
        if (!challenge.is_null()) {
            ASSERT_TRUE(challenge.is_string());
            EXPECT_TRUE(challenge.get<std::string>().ends_with("Challenge")) << challenge;
            // The rule runs one way here: an unlockable pact with a null challenge passes.
            EXPECT_TRUE(pact["Unlockable"].get<bool>()) << "a required challenge only locks an unlockable pact";
        }
        if (pact.contains("PactImage")) {
            EXPECT_TRUE(pact["PactImage"].is_string());
        }

        ASSERT_TRUE(pact.contains("PactDescription") && pact["PactDescription"].is_string());
        const std::string description = pact["PactDescription"];
        EXPECT_FALSE(description.empty());
        for (const std::string& fault : DescriptionFaults(description)) ADD_FAILURE() << fault << ": " << description;
    }
}

TEST(PactAssetFilesTest, ThePoolsTheShopAndTheOffersDrawFromAreFilled) {
    const std::vector<PactFile> pacts = LoadPacts();
    ASSERT_FALSE(pacts.empty());

    // A shop row draws until it holds three pacts, and a row for a tag the player's source pacts lack must open
    // with a single-tag source pact, so every shop tag needs both without any challenge completed.
    for (const std::string& tag : kShopTags) {
        // sources is a subset of offerable, so three single-tag pacts are enough when one of them
        // is a source. A pact tagged BURST and BOLT counts toward neither row.
        int sources = 0, offerable = 0;
        for (const PactFile& p : pacts) {
            // HasTag must come first: it is false for a pact without Tags, and operator[] on const
            // json may not be used with a missing key.
            if (!HasTag(p.data, tag) || p.data["Tags"].size() != 1 || !OfferableWithoutUnlock(p.data)) continue;
            ++offerable;
            if (p.data.value("IsSource", false)) ++sources;
        }
        EXPECT_GE(sources, 1) << tag << ": no single-tag source pact opens its row";
        EXPECT_GE(offerable, 3) << tag << ": its row cannot be filled";
    }

    // The endless mode's offer draws until it holds three distinct generic pacts.
    int generics = 0;
    for (const PactFile& p : pacts)
        if (HasTag(p.data, "GENERIC") && OfferableWithoutUnlock(p.data)) ++generics;
    EXPECT_GE(generics, 3);

    // Holding these three at once earns a statistic that tests their display names.
    for (const char* name : {"Simurgh", "Leviathan", "Behemoth"}) {
        bool found = std::any_of(pacts.begin(), pacts.end(),
                                 [&](const PactFile& p) { return p.data.value("DisplayName", "") == name; });
        EXPECT_TRUE(found) << name;
    }
}

TEST(PactAssetFilesTest, EveryKeywordHasAColourAndADefinition) {
    const fs::path path = fs::path(engine::Content::Root()) / "Tuning" / "DescriptionKeywords.json";
    json root;
    std::string error;
    ASSERT_TRUE(ReadJson(path, root, error)) << error;
    ASSERT_TRUE(root.contains("Keywords") && root["Keywords"].is_array());
    ASSERT_FALSE(root["Keywords"].empty());
    std::vector<std::string> keywords;
    for (const json& entry : root["Keywords"]) {
        ASSERT_TRUE(entry.is_object());
        ASSERT_TRUE(entry.contains("Keyword") && entry["Keyword"].is_string());
        const std::string keyword = entry["Keyword"];
        SCOPED_TRACE(keyword);
        EXPECT_FALSE(keyword.empty());
        ASSERT_TRUE(entry.contains("Definition") && entry["Definition"].is_string());
        EXPECT_FALSE(entry["Definition"].get<std::string>().empty());
        ASSERT_TRUE(entry.contains("Color") && entry["Color"].is_array());
        EXPECT_TRUE(entry["Color"].size() == 3 || entry["Color"].size() == 4);
        for (const json& channel : entry["Color"]) {
            ASSERT_TRUE(channel.is_number());
            // Channels are fractions of one: a colour written as [255, 128, 0] fails here.
            EXPECT_GE(channel.get<float>(), 0.0f);
            EXPECT_LE(channel.get<float>(), 1.0f);
        }
        keywords.push_back(keyword);
    }
    // A keyword inside another would be coloured again inside the longer one's colouring.
    for (const std::string& a : keywords) {
        for (const std::string& b : keywords) {
            // Comparing addresses skips only the entry itself, so a word listed twice is still
            // caught: find returns 0 for equal text. Both orders of a pair are visited, so either
            // word may be the longer one.
            if (&a != &b) {
                EXPECT_EQ(b.find(a), std::string::npos) << a << " lies inside " << b;
            }
        }
    }
}
