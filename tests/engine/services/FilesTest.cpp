/*
 * Exercises Files on a real temporary folder: whole-file reads and writes, replacing a file
 * without losing the old one, and refusing to read what is not a regular file within the size
 * limit. A read that fails gives an empty optional, and TryRead also tells the reason.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "TempFolder.h"
#include "engine/services/Files.h"

using engine::Files;

namespace {

TEST(Files, BytesRoundTripAndDelete) {
    TempFolder folder;
    auto path = folder.Path() / "data.bin";
    // Zero, line feed and carriage return would expose text translation or a stop at the first
    // zero.
    std::vector<std::uint8_t> bytes = {0, 255, 10, 13, 0, 7};
    ASSERT_TRUE(Files::WriteBytes(path, bytes));
    EXPECT_EQ(Files::ReadBytes(path), bytes);
    // The new content is shorter than the 6 bytes before it, so leftovers of the old file would
    // show in the read below.
    ASSERT_TRUE(Files::Replace(path, std::string_view("new")));
    EXPECT_EQ(Files::ReadText(path), "new");
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(path));  // already gone is fine
    EXPECT_FALSE(Files::ReadText(path).has_value());
}

// Directory order is unspecified, so the names are sorted before they are compared. Dot files are
// listed too, so a hidden temporary would be seen.
std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, FailedReplaceKeepsTheOldFileAndLeavesNoTemporary) {
    TempFolder folder;
    auto save = folder.Path() / "run.save";
    // Replace also creates a file that does not exist yet.
    ASSERT_TRUE(Files::Replace(save, std::string_view("old")));

    // The target is a folder: the rename fails after the temporary file was written.
    auto blocked = folder.Path() / "blocked";
    std::filesystem::create_directory(blocked);
    EXPECT_FALSE(Files::Replace(blocked, std::string_view("new")));
    EXPECT_TRUE(std::filesystem::is_directory(blocked));
    EXPECT_EQ(Listing(folder.Path()), (std::vector<std::string>{"blocked", "run.save"}));

    // A read-only folder (root ignores permissions, so only where they hold).
    if (geteuid() != 0) {
        // Without write permission no new file can be made in the folder; read and execute stay so
        // that it can still be entered.
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_exec);
        EXPECT_FALSE(Files::Replace(save, std::string_view("new")));
        // Given back at once, since removing the folder's contents later needs write permission.
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(Files::ReadText(save), "old");
    EXPECT_EQ(Listing(folder.Path()), (std::vector<std::string>{"blocked", "run.save"}));
}

TEST(Files, ReadsOnlyRegularFilesOfABoundedSize) {
    TempFolder folder;
    const auto f = folder.Path() / "x";
    struct Case {
        const char* name;
        std::function<void()> make;
        engine::ReadFault want;
    };
    // A device such as /dev/zero reports a size of 0, so a size check alone would let it through;
    // the kind of file has to be checked as well. The large file has 5 bytes against a limit of 4.
    const Case cases[] = {
        {"missing", [] {}, engine::ReadFault::MISSING},
        {"folder", [&] { std::filesystem::create_directory(f); }, engine::ReadFault::NOT_A_FILE},
        {"FIFO (would block)", [&] { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, engine::ReadFault::NOT_A_FILE},
        {"link to /dev/zero (endless)", [&] { std::filesystem::create_symlink("/dev/zero", f); },
         engine::ReadFault::NOT_A_FILE},
        {"too large", [&] { ASSERT_TRUE(Files::WriteText(f, "12345")); }, engine::ReadFault::TOO_LARGE},
        {"below a file", [&] { ASSERT_TRUE(Files::WriteText(folder.Path() / "y", "")); },
         engine::ReadFault::MISSING},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes a link itself and not what it points to.
        std::filesystem::remove_all(f);
        c.make();
        // Here a regular file stands where a folder is needed. The system reports that differently
        // from an absent name, yet it must count as MISSING.
        const auto target = std::string(c.name) == "below a file" ? folder.Path() / "y" / "z" : f;
        EXPECT_EQ(Files::TryRead(target, 4).fault, c.want);
        EXPECT_FALSE(Files::ReadText(target, 4).has_value());
        EXPECT_FALSE(Files::ReadBytes(target, 4).has_value());
    }
    ASSERT_TRUE(Files::WriteText(f, "1234"));
    EXPECT_EQ(Files::ReadText(f, 4), "1234");  // the limit itself is allowed
}

}  // namespace
