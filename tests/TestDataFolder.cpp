// Every test process keeps its settings and saved runs in a folder of its own, never in the user's: the scenes that
// play whole runs save and delete the saved run as the game does.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "tests/engine/services/TempFolder.h"

namespace {

class TestDataFolder : public ::testing::Environment {
public:
    void SetUp() override { setenv("SOULSHOT_DATA_DIR", folder.Path().c_str(), 1); }

private:
    TempFolder folder;
};

[[maybe_unused]] ::testing::Environment* const kDataFolder =
    ::testing::AddGlobalTestEnvironment(new TestDataFolder);

}  // namespace
