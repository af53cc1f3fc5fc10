/*
 * Checks which folder DataFolder picks and what it says about a folder it cannot use.
 * SOULSHOT_DATA_DIR wins over XDG_DATA_HOME, which wins over HOME, and a folder given to Set wins
 * over all three. The environment and the chosen folder belong to the whole process, so EnvVar
 * scopes the first and Reset clears the second.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "TempFolder.h"
#include "engine/services/DataFolder.h"

using engine::DataFolder;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may not survive the setenv that
        // follows.
        if (const char* old = getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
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
        // Locals are destroyed in reverse order, so this one puts back the unset state that x made
        // before x restores the outer value.
        EnvVar relative("XDG_DATA_HOME", "relative/path");  // ignored, as the base directory rules say
        EXPECT_EQ(DataFolder::Default(), home / ".local/share/soulshot");
    }
    EnvVar x("XDG_DATA_HOME", (folder.Path() / "xdg").c_str());
    {
        EnvVar s("SOULSHOT_DATA_DIR", nullptr);
        EXPECT_EQ(DataFolder::Default(), folder.Path() / "xdg/soulshot");
    }
    EnvVar s("SOULSHOT_DATA_DIR", (folder.Path() / "env").c_str());
    // Forgets any folder chosen earlier, so that Path looks at the environment again.
    DataFolder::Reset();
    EXPECT_EQ(DataFolder::Path(), folder.Path() / "env");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "env"));
    DataFolder::Set(folder.Path() / "flag");
    // The variable is still set here, so this shows that Set takes precedence.
    EXPECT_EQ(DataFolder::Path(), folder.Path() / "flag");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "flag"));
    // Keeps later tests from being left with a path inside the temporary folder, which is about to
    // go.
    DataFolder::Reset();
}

TEST(DataFolder, TellsWhyAFolderCannotKeepAnything) {
    TempFolder folder;
    const auto file = folder.Path() / "file";
    { std::ofstream(file) << "x"; }
    const auto locked = folder.Path() / "locked";
    std::filesystem::create_directory(locked);
    std::filesystem::permissions(locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool root = ::geteuid() == 0;  // root writes through any permission
    struct Case {
        const char* name;
        std::filesystem::path path;
        const char* want;  // a part of the reason; empty when the folder can be used
    };
    // A path that does not exist yet is judged by what is above it: "sub" under the file reports
    // the file, and "sub" in the locked folder reports the missing write permission.
    const Case cases[] = {
        {"an existing folder", folder.Path(), ""},
        {"a folder yet to be made", folder.Path() / "new" / "deeper", ""},
        {"a file", file, "is a file"},
        {"a folder under a file", file / "sub", "is a file"},
        {"a locked folder", locked, root ? "" : "cannot be written"},
        {"a folder to be made in a locked one", locked / "sub", root ? "" : "cannot be written"},
    };
    for (const Case& c : cases) {
        const std::string problem = DataFolder::Problem(c.path);
        // A usable folder must give an exactly empty reason; for the others a part of the text is
        // enough.
        if (*c.want == '\0') EXPECT_EQ(problem, "") << c.name;
        else EXPECT_NE(problem.find(c.want), std::string::npos) << c.name << ": " << problem;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "new")) << "it only looks";
}

}  // namespace
