#include <gtest/gtest.h>
#include <stdlib.h>

#include "TempFolder.h"
#include "engine/services/DataFolder.h"

using engine::DataFolder;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }

private:
    const char* name_;
    std::string old_;
};

TEST(DataFolder, ChoosesByPrecedenceAndCreatesOnUse) {
    TempFolder folder;
    auto home = folder.Path() / "home";
    EnvVar h("HOME", home.c_str());
    {
        EnvVar x("XDG_DATA_HOME", nullptr);
        EnvVar s("SOULSHOT_DATA_DIR", nullptr);
        EXPECT_EQ(DataFolder::Default(), home / ".local/share/soulshot");
        EnvVar relative("XDG_DATA_HOME", "relative/path");  // ignored, as the base directory rules say
        EXPECT_EQ(DataFolder::Default(), home / ".local/share/soulshot");
    }
    EnvVar x("XDG_DATA_HOME", (folder.Path() / "xdg").c_str());
    {
        EnvVar s("SOULSHOT_DATA_DIR", nullptr);
        EXPECT_EQ(DataFolder::Default(), folder.Path() / "xdg/soulshot");
    }
    EnvVar s("SOULSHOT_DATA_DIR", (folder.Path() / "env").c_str());
    DataFolder::Reset();
    EXPECT_EQ(DataFolder::Path(), folder.Path() / "env");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "env"));
    DataFolder::Set(folder.Path() / "flag");
    EXPECT_EQ(DataFolder::Path(), folder.Path() / "flag");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "flag"));
    DataFolder::Reset();
}

}  // namespace
