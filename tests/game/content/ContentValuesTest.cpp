// Authored numbers and tables that are out of range or of the wrong shape: each is logged with its file and key,
// and the game goes on with the default.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Layers.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Time.h"
#include "engine/platform/Content.h"
#include "engine/services/Files.h"
#include "game/core/GameResources.h"
#include "game/core/PointManager.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/engine/services/TempFolder.h"

namespace {

// The content root is shared by the whole process, so the fixture remembers it when constructed
// and puts it back after each test, whether or not the test moved it.
class ContentValuesTest : public CoreFixture {
protected:
    void TearDown() override {
        // Googletest runs this even after a failed ASSERT, so a test that stops halfway still does
        // not leave later tests reading from its temporary folder.
        engine::Content::SetRoot(realRoot);
        CoreFixture::TearDown();
    }
    const std::string realRoot = engine::Content::Root();
    TempFolder folder;
};

TEST_F(ContentValuesTest, BadTuningValuesAreLoggedAndTheDefaultsStay) {
    struct Case {
        const char* name;
        const char* json;  // the whole tuning file
        // Tells whether the default survived. Cases that simply return true have no value to
        // compare and rest on the logged message alone.
        std::function<bool(const GameResources&)> kept;
        const char* said;
    };
    // Each row breaks one key. The keys "x", 40 and 0 are all refused with the same message, and
    // layer 0 must also keep its name. The time scales probe both ends: 1e30 and 1e5 are too
    // large, 0 and -1 too small, and each must leave 1. The expected text shows numbers as the log
    // prints them, so 1e5 appears as 100000.
    const Case cases[] = {
        {"a layer keyed by a word", R"({"Layers": {"x": "Piece"}})", [](auto&) { return true; }, "\"Layers.x\" is not keyed"},
        {"a layer keyed past 31", R"({"Layers": {"40": "Piece"}})", [](auto&) { return true; }, "\"Layers.40\" is not keyed"},
        {"layer 0 renamed", R"({"Layers": {"0": "Piece"}})",
         [](auto&) { return engine::Layers::LayerToName(0) == "Default"; }, "\"Layers.0\" is not keyed"},
        {"a layer name that is a number", R"({"Layers": {"8": 5}})", [](auto&) { return true; }, "\"Layers.8\" is 5, not a string"},
        {"layers not a table", R"({"Layers": [1, 2]})", [](auto&) { return true; }, "\"Layers\" is an array, not an object"},
        {"a pair of one", R"({"IgnoredLayerPairs": [["Piece"]]})", [](auto&) { return true; },
         "\"IgnoredLayerPairs[0]\" is not a pair"},
        {"a pair of numbers", R"({"IgnoredLayerPairs": [[1, 2]]})", [](auto&) { return true; },
         "\"IgnoredLayerPairs[0]\" is not a pair"},
        {"a pair that is a word", R"({"IgnoredLayerPairs": ["Piece"]})", [](auto&) { return true; },
         "\"IgnoredLayerPairs[0]\" is not a pair"},
        {"time scale 1e30", R"({"TimeScale": 1e30})", [](auto& r) { return r.TimeScale == 1.0f; }, "\"TimeScale\" is 1e+30"},
        {"time scale 1e5", R"({"TimeScale": 1e5})", [](auto& r) { return r.TimeScale == 1.0f; }, "\"TimeScale\" is 100000"},
        {"time scale 0", R"({"TimeScale": 0})", [](auto& r) { return r.TimeScale == 1.0f; }, "\"TimeScale\" is 0"},
        {"time scale -1", R"({"TimeScale": -1})", [](auto& r) { return r.TimeScale == 1.0f; }, "\"TimeScale\" is -1"},
        // Against what the object read from the authored file when it woke:
        {"a chance above 1", R"({"SecondLegendaryFruitChance": 3})",
         [](auto& r) { return r.SecondLegendaryFruitChance == 0.1f; }, "outside [0, 1]"},
        {"a rarity past COMMON", R"({"RarityCosts": {"7": 4}})", [](auto& r) { return r.RarityCosts.size() == 4u; },
         "\"RarityCosts.7\" is not keyed by a rarity"},
        {"a colour of words", R"({"Level4Color": ["red"]})",
         [](auto& r) { return r.Level4Color == glm::vec4(1.0f, 0.84f, 0.0f, 1.0f); }, "\"Level4Color\" is not a colour"},
        {"a curve of numbers", R"({"EaseCurve": [1, 2]})", [](auto& r) { return r.EaseCurve.Keys().size() == 2u; },
         "\"EaseCurve\" has a key 0 without"},
    };
    const auto file = folder.Path() / "Tuning.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(engine::Files::WriteText(file, c.json));
        // A new object for each case, so a value wrongly accepted in one row cannot carry over
        // into the next.
        auto* resources = scene().CreateObject("Resources")->AddComponent<GameResources>();
        // Opened after the component has woken, so that only messages from the explicit load below
        // are counted.
        LogCapture log;
        resources->LoadTuning(file.string());
        EXPECT_TRUE(c.kept(*resources));
        // Exactly one error must name both the file and the key: a silent fallback fails, and so
        // does a message logged twice.
        EXPECT_EQ(log.Errors({file.string(), c.said}), 1) << log.All();
        scene().Destroy(resources->gameObject());
    }
}

TEST_F(ContentValuesTest, BadPointTuningIsLoggedAndTheDefaultsStay) {
    std::filesystem::create_directories(folder.Path() / "Tuning");
    // This loader is given a name relative to the content root and without extension, so the root
    // has to point at the temporary folder for "Tuning/Points" to reach the file written below.
    engine::Content::SetRoot(folder.Path().string());
    struct Case {
        const char* json;
        const char* said;
    };
    // 1e300 is a valid JSON number but far above the limit of 1000000, and -3 lies below 0. A
    // fraction is refused rather than rounded, and the string "10" is refused rather than
    // converted. Two components are too few for a colour.
    const Case cases[] = {
        {R"({"InitialAlbedo": 1e300})", "\"InitialAlbedo\" is 1e+300, outside [0, 1000000]"},
        {R"({"InitialAlbedo": -3})", "\"InitialAlbedo\" is -3, outside"},
        {R"({"InitialGold": 2.5})", "\"InitialGold\" is 2.5, not a whole number"},
        {R"({"InitialSouls": "10"})", "\"InitialSouls\" is \"10\", not a whole number"},
        {R"({"soulColor": [0.5, 0.5]})", "\"soulColor\" is not a colour"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        ASSERT_TRUE(engine::Files::WriteText(folder.Path() / "Tuning" / "Points.json", c.json));
        auto* points = scene().CreateObject("Points")->AddComponent<PointManager>();
        // Constructed directly and never attached to an object or loaded, so it holds the plain
        // initial values of the class to compare against.
        const PointManager defaults;
        LogCapture log;
        points->LoadTuning("Tuning/Points");
        // All four fields are compared in every case, so a bad value for one key must not disturb
        // the others either.
        EXPECT_EQ(points->InitialAlbedo, defaults.InitialAlbedo);
        EXPECT_EQ(points->InitialGold, defaults.InitialGold);
        EXPECT_EQ(points->InitialSouls, defaults.InitialSouls);
        EXPECT_EQ(points->soulColor, defaults.soulColor);
        EXPECT_EQ(log.Errors({"Points.json", c.said}), 1) << log.All();
        scene().Destroy(points->gameObject());
    }
}

}  // namespace
