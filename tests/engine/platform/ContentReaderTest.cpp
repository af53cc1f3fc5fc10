/*
 * Parses JSON from memory and from disk through ContentReader and checks how it treats bad input:
 * the caller's default comes back and the log gets one error naming the file and key. The first
 * two tests use Parse, so the file name is only a label there; the third puts real entries on disk
 * for OpenFile and Open. A LogCapture has to be alive before the reader is made or read, since its
 * contents are what the tests count.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "engine/core/LogCapture.h"
#include "engine/platform/Content.h"
#include "engine/platform/ContentReader.h"
#include "engine/services/Files.h"
#include "tests/engine/services/TempFolder.h"

using engine::ContentReader;

namespace {

// One value "v" in a file; each read is checked for its result and for the error it logs (none when empty).
TEST(ContentReader, TypedReadsGiveTheDefaultAndNameTheFileAndKey) {
    struct Case {
        const char* name;
        const char* json;  // the value of "v"
        // Every result is turned into a double so one table can hold all the types: a bool becomes
        // 1 or 0, a string its length.
        std::function<double(const ContentReader&)> read;
        double want;
        const char* said;  // part of the error, "" for none
    };
    // The default 1.5 lies inside the range and differs from the 2.5 in the file, so a string
    // "2.5" that was converted by mistake would show.
    auto f = [](const ContentReader& r) { return r.Float("v", 1.5f, 0.0f, 10.0f); };
    auto i = [](const ContentReader& r) { return r.Int("v", 7, 1, 100); };
    // The upper bound 10^15 is below 2^53, so the cast to double loses nothing.
    auto l = [](const ContentReader& r) { return double(r.Long("v", 50, 1, 1'000'000'000'000'000)); };
    // With true as the default, a real false gives 0 while the rejected number 0 gives 1.
    auto b = [](const ContentReader& r) { return r.Bool("v", true) ? 1.0 : 0.0; };
    auto s = [](const ContentReader& r) { return double(r.String("v", "dflt").size()); };
    // An absent key is silent, but a key that is present with null is an error. Whole numbers are
    // judged by value, not spelling: 1e1 reads as 10, 4.5 is refused. 9223372036854775808 is one
    // more than a signed 64-bit integer can hold and must be reported, not wrapped.
    const Case cases[] = {
        {"float read", "2.5", f, 2.5, ""},
        {"float absent", "null", [](const ContentReader& r) { return r.Float("w", 1.5f); }, 1.5, ""},
        {"float as string", "\"2.5\"", f, 1.5, "not a number"},
        {"float too high", "1e300", f, 1.5, "outside [0, 10]"},
        {"float negative", "-1", f, 1.5, "outside [0, 10]"},
        {"float null", "null", f, 1.5, "not a number"},
        {"int read", "42", i, 42, ""},
        {"int from 1e1", "1e1", i, 10, ""},
        {"int fraction", "4.5", i, 7, "not a whole number"},
        {"int out of range", "0", i, 7, "outside [1, 100]"},
        {"int beyond 64 bits", "99999999999999999999", i, 7, "outside"},
        {"long read", "1000000", l, 1e6, ""},
        {"goal 1e30", "1e30", l, 50, "outside"},
        {"goal 2^63 as integer", "9223372036854775808", l, 50, "outside"},
        {"goal -1", "-1", l, 50, "outside"},
        {"goal as object", "{\"a\":1}", l, 50, "an object, not a whole number"},
        {"bool read", "false", b, 0, ""},
        {"bool as number", "0", b, 1, "not true or false"},
        {"string read", "\"abc\"", s, 3, ""},
        {"string as array", "[1]", s, 4, "an array, not a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the count of one from including errors of earlier
        // rows.
        LogCapture log;
        const ContentReader r = ContentReader::Parse("Tuning/Test.json", std::string("{\"v\":") + c.json + "}");
        // A wrong type in a member does not make the file unloaded; it is found only when that
        // member is read.
        ASSERT_TRUE(r.Loaded());
        // This read is what logs, so it has to run before the log and the error count are looked
        // at.
        EXPECT_DOUBLE_EQ(c.read(r), c.want);
        if (*c.said) {
            EXPECT_EQ(log.Errors({"Tuning/Test.json", "\"v\"", c.said, "using"}), 1) << log.All();
            EXPECT_EQ(r.Errors(), 1);
        } else {
            EXPECT_EQ(log.lines.size(), 0u) << log.All();
        }
    }
}

TEST(ContentReader, NestedKeysColoursAndCurves) {
    LogCapture log;
    // "Good" leaves out alpha, "Bright" has four numbers but one of them is 2, and "Short" has too
    // few. In "Ease" the last key has no "out", which is accepted.
    const ContentReader r = ContentReader::Parse("Campaign.json", R"({
        "Levels": [{"Encounters": [{"ScoreToAttain": [50, 1e30]}]}],
        "Good": [0.5, 0.25, 1], "Bright": [2, 0, 0, 1], "Short": [1, 1],
        "Ease": [{"time":0,"value":0,"in":0,"out":0.5},{"time":2,"value":1,"in":0.5}],
        "NoTime": [{"value":1}], "BadTime": [{"time":"a","value":1}], "Huge": [{"time":0,"value":1e300}],
        "Layers": {"8": "Piece"}
    })");
    // Each element keeps the whole path that led to it, which lets the error below name
    // ScoreToAttain[1].
    const auto goals = r["Levels"][0]["Encounters"][0]["ScoreToAttain"].Elements();
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_EQ(goals[0].AsLong(0, 1, 1'000'000), 50);
    // The default 0 is outside the range 1 to 1,000,000 and is still returned as given: the range
    // applies to the file's value only.
    EXPECT_EQ(goals[1].AsLong(0, 1, 1'000'000), 0);
    EXPECT_EQ(log.Errors({"\"Levels[0].Encounters[0].ScoreToAttain[1]\" is 1e+30"}), 1) << log.All();

    EXPECT_EQ(r.Color("Good", glm::vec4(0)), glm::vec4(0.5f, 0.25f, 1.0f, 1.0f));
    for (const char* bad : {"Bright", "Short", "Ease"}) {
        EXPECT_EQ(r.Color(bad, glm::vec4(0.1f)), glm::vec4(0.1f)) << bad;
        EXPECT_EQ(log.Errors({std::string("\"") + bad + "\" is not a colour"}), 1) << bad;
    }
    // A single key makes the curve 9 at any time, a value none of the curves in the file reaches.
    const engine::AnimationCurve flat({{0, 9, 0, 0}});
    // Both tangents equal the slope (1 - 0) / (2 - 0) = 0.5, so the curve is a straight line and
    // gives 0.25 at time 0.5.
    EXPECT_NEAR(r.Curve("Ease", flat).Evaluate(0.5f), 0.25f, 1e-6f);
    for (const char* bad : {"NoTime", "BadTime", "Huge", "Good", "Layers"}) {
        EXPECT_EQ(r.Curve(bad, flat).Evaluate(0.5f), 9.0f) << bad;
        // This counts every error with the key, so "Good" must not have failed before this loop;
        // its failing member lookup comes afterwards for that reason.
        EXPECT_EQ(log.Errors({std::string("\"") + bad + "\""}), 1) << bad << log.All();
    }
    // A member of something that is not an object, an element past the end: defaults.
    EXPECT_EQ(r["Good"]["x"].AsInt(3), 3);
    EXPECT_EQ(log.Errors({"\"Good\" is an array, not an object"}), 1);
    EXPECT_FALSE(r["Levels"][5].Exists());
    const auto members = r["Layers"].Members();
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].first, "8");
    EXPECT_EQ(members[0].second.Key(), "Layers.8");
}

TEST(ContentReader, BadFilesAreLoggedWithTheirPathAndReadAsEmpty) {
    TempFolder folder;
    const auto file = folder.Path() / "Bad.json";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* said;
    };
    // The FIFO has no writer, so a plain blocking open for reading would hang here. The large file
    // is made by stretching an empty one to a single byte over the limit, after the inner block
    // has closed the stream.
    const Case cases[] = {
        {"missing", [] {}, "is missing"},
        {"not JSON", [&] { ASSERT_TRUE(engine::Files::WriteText(file, "{\"a\":")); }, "is not valid JSON"},
        {"an array", [&] { ASSERT_TRUE(engine::Files::WriteText(file, "[1,2]")); }, "is not a JSON object"},
        {"a folder", [&] { std::filesystem::create_directory(file); }, "cannot be read (is a folder"},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }, "cannot be read (is a pipe"},
        {"too large", [&] {
             { std::ofstream out(file); }
             std::filesystem::resize_file(file, ContentReader::MAX_FILE_BYTES + 1);
         }, "cannot be read (is larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, and remove_all clears a folder as well as a file.
        std::filesystem::remove_all(file);
        c.make();
        LogCapture log;
        const ContentReader r = ContentReader::OpenFile(file);
        EXPECT_FALSE(r.Loaded());
        EXPECT_EQ(r.Float("a", 2.0f), 2.0f);
        // Lookups can be chained on a reader that holds nothing; they end in an empty list.
        EXPECT_TRUE(r["a"]["b"].Elements().empty());
        EXPECT_EQ(log.Errors({file.string(), c.said, "using defaults"}), 1) << log.All();
        // Counted after the reads above: the failed open is logged once and the reads that follow
        // add nothing.
        EXPECT_EQ(log.lines.size(), 1u) << log.All();
    }
    LogCapture log;
    // Open takes a name without its extension; the logged path shows ".json" added.
    EXPECT_FALSE(ContentReader::Open("Tuning/NoSuchFile").Loaded());
    EXPECT_EQ(log.Errors({"Tuning/NoSuchFile.json", "is missing"}), 1) << log.All();
    EXPECT_TRUE(ContentReader::Open("Tuning/Board").Loaded());
}

}  // namespace
