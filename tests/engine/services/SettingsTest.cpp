/*
 * Checks the settings store on real files: values that must survive a reopen, and files that are
 * damaged, huge, unreadable or not regular files. The store is static, so a test closes it,
 * prepares the file by hand and opens it again to load. Two outcomes are kept apart: a file with
 * unusable content is moved to a .corrupt name and a fresh one takes its place, while a file that
 * cannot be read stays where it is and is not saved over. Some checks run the store in a forked
 * child, and the parent then inspects the folder.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/services/Files.h"
#include "engine/services/Settings.h"

using engine::Files;
using engine::Settings;

namespace {

// Each test gets a new fixture and so a new folder. TearDown() runs before the members are
// destroyed, so the store is closed while its folder still exists.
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

    // Reopening makes the reads below come from the file and not from values still in memory.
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
    // JSON has no form for NaN or infinity, so storing one would spoil the file for the next
    // start. The refused NaN leaves the earlier 0.5 in place, and the refused infinity creates no
    // key.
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
    // The rows fail at different depths: text that is not JSON, JSON of the wrong shape, and one
    // bad value in a good section, such as 9999999999, which is above the int limit of 2147483647.
    // In each case the file is set aside as a whole.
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
        // Without this, the copy from the previous row would keep its name, the new one would get
        // a number, and the text comparison below would read the wrong file.
        std::filesystem::remove(folder.Path() / "settings.json.corrupt");
        ASSERT_TRUE(Files::WriteText(File(), c.text));
        int errors = 0;
        int id = engine::Log::AddCallback([&](engine::LogLevel level, const std::string&, const std::string&) {
            if (level == engine::LogLevel::Error) ++errors;
        });
        Settings::Open(folder.Path());
        EXPECT_EQ(Settings::GetInt("Settings-FPS", 60), 60);
        EXPECT_FALSE(Settings::HasKey("Name"));
        // The callback holds a reference to this turn's errors counter, so it has to go before the
        // counter does.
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

// Sorted because a directory is read in no fixed order. Hidden names are included, so comparing
// the whole list also shows stray temporary files.
std::vector<std::string> Listing(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `check` as a user the file permissions hold for (root reads and writes anything), in a child process;
// true when every check held there.
bool AsUnprivileged(const std::function<bool()>& check) {
    // An ordinary user is already bound by the permissions, so the check runs in this process and
    // any change it makes to the store stays.
    if (geteuid() != 0) return check();
    pid_t child = fork();
    if (child == 0) {
        // The group goes first: once setuid has given up root, setgid would be refused. If either
        // fails, the check is skipped and the child reports failure.
        bool ok = setgid(65534) == 0 && setuid(65534) == 0 && check();
        // Leaves at once, as a child that returned would run the rest of the test and remove the
        // folder the parent is still using.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that died from a signal has no exit code and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(SettingsTest, FilesThatAreNotSettingsAreRefusedWithoutBlockingAndLeftAlone) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* said;
    };
    // Opening a FIFO for reading waits for a writer, and /dev/zero has no end, so a store that
    // simply read the path would hang on these rows.
    const Case cases[] = {
        {"a folder", [](auto& f) { std::filesystem::create_directory(f); }, "is a folder"},
        {"a FIFO", [](auto& f) { ASSERT_EQ(mkfifo(f.c_str(), 0644), 0); }, "is a pipe"},
        {"a link to /dev/zero", [](auto& f) { std::filesystem::create_symlink("/dev/zero", f); }, "is a device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings::Close();
        // Handles the folder left by the first row as well as a plain entry, and removes a link
        // without touching its target.
        std::filesystem::remove_all(File());
        c.make(File());
        LogCapture log;
        Settings::Open(folder.Path());
        EXPECT_EQ(Settings::GetInt("Settings-FPS", 60), 60);
        Settings::SetInt("Settings-FPS", 30);  // kept for the session, not written over the player's file
        EXPECT_EQ(Settings::GetInt("Settings-FPS", 60), 30);
        EXPECT_FALSE(Settings::Save());
        // One matching error for the open, the set and the failed save together, so the message is
        // not repeated with each write.
        EXPECT_EQ(log.Errors({File().string(), "cannot be read", c.said, "left as it is", "not saved"}), 1)
            << log.All();
        EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"settings.json"});
    }
}

TEST_F(SettingsTest, HugeFileIsKeptAsideWithoutBeingRead) {
    Settings::Close();
    {
        // The inner block closes the stream, leaving an empty file to be resized.
        std::ofstream out(File());
    }
    std::filesystem::resize_file(File(), 165 * 1024 * 1024);  // sparse: no disk, but stat says 165 MB
    LogCapture log;
    Settings::Open(folder.Path());
    EXPECT_EQ(Settings::GetInt("Settings-FPS", 60), 60);
    EXPECT_EQ(log.Errors({"is damaged", "larger than"}), 1) << log.All();
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "settings.json.corrupt"), 165u * 1024 * 1024);
    // The file was moved, not copied, and opening the store does not create a new one by itself.
    EXPECT_FALSE(Files::Exists(File()));
}

TEST_F(SettingsTest, KeptAsideCases) {
    // A second damaged file keeps the first copy: copies are numbered.
    for (const char* text : {"first", "second", "third"}) {
        Settings::Close();
        ASSERT_TRUE(Files::WriteText(File(), text));
        LogCapture log;
        Settings::Open(folder.Path());
        EXPECT_EQ(log.Errors({"is damaged", "kept as"}), 1) << log.All();
    }
    EXPECT_EQ(Files::ReadText(folder.Path() / "settings.json.corrupt"), "first");
    EXPECT_EQ(Files::ReadText(folder.Path() / "settings.json.corrupt.2"), "second");
    EXPECT_EQ(Files::ReadText(folder.Path() / "settings.json.corrupt.3"), "third");

    // Temporary files of killed writes go when the store opens; other hidden files stay.
    Settings::Close();
    // The first two end in six characters after "tmp-" and are cleared. The third has five and the
    // last has another base name, so both stay.
    for (const char* name : {".settings.json.tmp-a1B2c3", ".settings.json.tmp-zzzzzz", ".settings.json.tmp-short",
                             ".other.json.tmp-a1B2c3"})
        ASSERT_TRUE(Files::WriteText(folder.Path() / name, "{}"));
    Settings::Open(folder.Path());
    // The third damaged file was moved away above, so this write is what puts settings.json back
    // in the listing.
    Settings::SetInt("Settings-FPS", 30);
    EXPECT_EQ(Listing(folder.Path()),
              (std::vector<std::string>{".other.json.tmp-a1B2c3", ".settings.json.tmp-short", "settings.json",
                                        "settings.json.corrupt", "settings.json.corrupt.2",
                                        "settings.json.corrupt.3"}));
}

TEST_F(SettingsTest, UnreadableFileIsNotCalledDamagedAndIsNeverReplaced) {
    Settings::Close();
    ASSERT_TRUE(Files::WriteText(File(), "{\"ints\":{\"Settings-FPS\":144}}"));
    std::filesystem::permissions(File(), std::filesystem::perms::none);
    // With the folder open to everyone, the file's own mode is the one obstacle: a store that
    // tried to replace the file would succeed and be caught below.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::all);
    const auto where = folder.Path();
    EXPECT_TRUE(AsUnprivileged([where] {
        LogCapture log;
        Settings::Open(where);
        // If this 30 reached the disk, the stored 144 would be lost; the file is read back at the
        // end to rule that out.
        Settings::SetInt("Settings-FPS", 30);
        const bool said = log.Errors({"cannot be read", "Permission denied", "left as it is"}) == 1 &&
                          log.Errors({"damaged"}) == 0;
        // Closing is the last chance to write, so it belongs inside the check, before the folder
        // is inspected.
        Settings::Close();
        return said;
    }));
    std::filesystem::permissions(File(), std::filesystem::perms::owner_all);
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"settings.json"});
    Settings::Open(folder.Path());
    EXPECT_EQ(Settings::GetInt("Settings-FPS", 60), 144);
}

TEST_F(SettingsTest, DamagedFileInAReadOnlyFolderSaysItStayed) {
    Settings::Close();
    ASSERT_TRUE(Files::WriteText(File(), "not json"));
    // Renaming needs write permission on the folder, so the file can be read but not moved. The
    // rights for others matter when the check runs as another user, those for the owner when it
    // does not.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                    std::filesystem::perms::others_read |
                                                    std::filesystem::perms::others_exec);
    const auto where = folder.Path();
    EXPECT_TRUE(AsUnprivileged([where] {
        LogCapture log;
        Settings::Open(where);
        Settings::SetInt("Settings-FPS", 30);
        const bool said = log.Errors({"is damaged", "cannot be moved aside", "left as it is"}) == 1 &&
                          log.Errors({"kept as"}) == 0;
        Settings::Close();
        return said;
    }));
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(Files::ReadText(File()), "not json");
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"settings.json"});
}

TEST_F(SettingsTest, KilledWritesLeaveNeitherADamagedFileNorATemporary) {
    Settings::Close();
    // The fixed seed repeats the same pauses in each run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 random(16);
    int cutShort = 0;  // kills that left a temporary file behind, for the next start to clear
    for (int round = 0; round < 300; ++round) {
        pid_t child = fork();
        if (child == 0) {
            // Writes as fast as it can until it is killed somewhere inside one.
            Settings::Open(folder.Path());
            // The length runs from 0 to 4095 and starts over, so each write differs from the one
            // before. The loop has no end, which keeps the child out of the parent's code below.
            for (int i = 0;; ++i) Settings::SetString("Counter", std::string(std::size_t(i % 4096), 'x'));
        }
        // Between 200 and 3199 microseconds, to spread the kills over opening and writing.
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the folder is listed, or it could still be changing it.
        waitpid(child, &status, 0);
        for (const auto& name : Listing(folder.Path())) cutShort += name.rfind(".settings.json.tmp-", 0) == 0;
    }
    EXPECT_GT(cutShort, 0);  // else the loop never killed a write and shows nothing
    LogCapture log;
    Settings::Open(folder.Path());
    // A kill may lose the newest value, but the file must still hold an earlier complete one.
    EXPECT_TRUE(Settings::HasKey("Counter"));
    EXPECT_EQ(log.Errors(), 0) << log.All();
    EXPECT_EQ(Listing(folder.Path()), std::vector<std::string>{"settings.json"});
}

}  // namespace
