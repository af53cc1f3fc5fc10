// Every test process keeps its settings and saved runs in a folder of its own, never in the user's, and every test
// starts with that folder empty and no settings held in memory: the scenes that play runs or quit to the menu save
// the run and the settings as the game does, and a saved run one test leaves would turn the next one's Continue on,
// its finished tutorials and met Lords would change the next one's run.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "engine/services/Settings.h"
#include "tests/engine/services/TempFolder.h"

namespace {

class TestDataFolder : public ::testing::Environment {
public:
    void SetUp() override { setenv("SOULSHOT_DATA_DIR", folder.Path().c_str(), 1); }

private:
    TempFolder folder;
};

class EmptyDataFolderPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        engine::Settings::Close();  // read again, from the emptied folder, when next asked
        const char* path = std::getenv("SOULSHOT_DATA_DIR");
        if (!path || !*path) return;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            std::filesystem::remove_all(it->path(), ec);
    }
};

// Both are owned by gtest from here on.
[[maybe_unused]] const bool kDataFolder = [] {
    ::testing::AddGlobalTestEnvironment(new TestDataFolder);
    ::testing::UnitTest::GetInstance()->listeners().Append(new EmptyDataFolderPerTest);
    return true;
}();

}  // namespace
