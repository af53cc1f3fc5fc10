#include <gtest/gtest.h>
#include <unistd.h>

#include "TempFolder.h"
#include "engine/services/Files.h"

using engine::Files;

namespace {

TEST(Files, BytesRoundTripAndDelete) {
    TempFolder folder;
    auto path = folder.Path() / "data.bin";
    std::vector<std::uint8_t> bytes = {0, 255, 10, 13, 0, 7};
    ASSERT_TRUE(Files::WriteBytes(path, bytes));
    EXPECT_EQ(Files::ReadBytes(path), bytes);
    ASSERT_TRUE(Files::Replace(path, std::string_view("new")));
    EXPECT_EQ(Files::ReadText(path), "new");
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(path));  // already gone is fine
    EXPECT_FALSE(Files::ReadText(path).has_value());
}

std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, FailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
    TempFolder folder;
    auto save = folder.Path() / "run.save";
    ASSERT_TRUE(Files::Replace(save, std::string_view("old")));

    // The target is a folder: the rename fails after the temporary file was written.
    auto blocked = folder.Path() / "blocked";
    std::filesystem::create_directory(blocked);
    EXPECT_FALSE(Files::Replace(blocked, std::string_view("new")));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(Listing(folder.Path()), (std::vector<std::string>{"blocked", "run.save"}));

    // A read-only folder (root ignores permissions, so only where they hold).
    if (geteuid() != 0) {
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_exec);
        EXPECT_FALSE(Files::Replace(save, std::string_view("new")));
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(Files::ReadText(save), "old");
    EXPECT_EQ(Listing(folder.Path()), (std::vector<std::string>{"blocked", "run.save"}));
}

}  // namespace
