#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"

using engine::Files;
using engine::Settings;

namespace {

class SettingsTest : public testing::Test {
protected:
    void SetUp() override { Settings::Open(folder.Path()); }
    void TearDown() override { Settings::Close(); }
    std::filesystem::path File() const { return folder.Path() / Settings::FILE_NAME; }
    TempFolder folder;
};

TEST_F(SettingsTest, ValuesSurviveReopen) {
    Settings::SetInt("Settings-FPS", 144);
    Settings::SetFloat("Settings-ScreenShake", 0.3f);
    Settings::SetString("Name", "caf\xc3\xa9 \"quoted\"");
    Settings::SetInt("Gone", 1);
    Settings::DeleteKey("Gone");

    Settings::Close();
    Settings::Open(folder.Path());
    EXPECT_EQ(Settings::GetInt("Settings-FPS", 60), 144);
    EXPECT_EQ(Settings::GetFloat("Settings-ScreenShake", 1.0f), 0.3f);  // exact, not just close
    EXPECT_EQ(Settings::GetString("Name"), "caf\xc3\xa9 \"quoted\"");
    EXPECT_FALSE(Settings::HasKey("Gone"));
    EXPECT_TRUE(Settings::HasKey("Settings-FPS"));
    // A key holds one type: reading it as another gives the default.
    EXPECT_EQ(Settings::GetFloat("Settings-FPS", -1.0f), -1.0f);
    EXPECT_EQ(Settings::GetInt("Missing", 7), 7);

    Settings::DeleteAll();
    Settings::Close();
    Settings::Open(folder.Path());
    EXPECT_FALSE(Settings::HasKey("Settings-FPS"));
}

TEST_F(SettingsTest, NonFiniteFloatIsRefusedAndFileStaysReadable) {
    Settings::SetFloat("Volume", 0.5f);
    Settings::SetFloat("Volume", std::numeric_limits<float>::quiet_NaN());
    Settings::SetFloat("Other", std::numeric_limits<float>::infinity());
    Settings::Close();
    Settings::Open(folder.Path());
    EXPECT_EQ(Settings::GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(Settings::HasKey("Other"));
    EXPECT_FALSE(Files::Exists(folder.Path() / "settings.json.corrupt"));
}

TEST_F(SettingsTest, DamagedFileGivesDefaultsAndIsKeptAside) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"garbage", "\x01\x02 not json at all"},
        {"truncated", "{\"ints\":{\"Settings-FPS\":14"},
        {"empty", ""},
        {"not an object", "[1,2,3]"},
        {"string where int", "{\"ints\":{\"Settings-FPS\":\"144\"}}"},
        {"float where int", "{\"ints\":{\"Settings-FPS\":1.5}}"},
        {"int out of range", "{\"ints\":{\"Settings-FPS\":9999999999}}"},
        {"number where string", "{\"strings\":{\"Name\":3}}"},
        {"section not object", "{\"floats\":7}"},
        {"unknown section", "{\"bools\":{\"a\":true}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::Close();
        std::filesystem::remove(folder.Path() / "settings.json.corrupt");
        ASSERT_TRUE(Files::WriteText(File(), c.text));
        int errors = 0;
        int id = engine::Log::AddCallback([&](engine::LogLevel level, const std::string&, const std::string&) {
            if (level == engine::LogLevel::Error) ++errors;
        });
        Settings::Open(folder.Path());
        EXPECT_EQ(Settings::GetInt("Settings-FPS", 60), 60);
        EXPECT_FALSE(Settings::HasKey("Name"));
        engine::Log::RemoveCallback(id);
        EXPECT_GE(errors, 1);
        EXPECT_EQ(Files::ReadText(folder.Path() / "settings.json.corrupt"), std::string(c.text));
        // The game goes on storing settings in a fresh file.
        Settings::SetInt("Settings-FPS", 30);
        Settings::Close();
        Settings::Open(folder.Path());
        EXPECT_EQ(Settings::GetInt("Settings-FPS", 60), 30);
    }
}

}  // namespace
