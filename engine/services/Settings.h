#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Stored settings: int, float and string values by key, kept as JSON in the data folder.
// Every change is written through at once (atomically), so a crash never loses or half-writes a setting.
// A damaged file is logged, kept aside as "<name>.corrupt" (then ".corrupt.2", ...: earlier copies are kept), and the
// store starts empty. A file that cannot be read at all (no permission, a folder, a pipe) or cannot be moved aside
// is left as it is: the store starts empty and keeps this session's changes in memory only, so the player's file
// is never replaced by defaults. Temporary files of writes cut short by a kill are removed when the store opens.
// A key holds one type; reading it as another type gives the default.
class Settings {
public:
    static constexpr const char* FILE_NAME = "settings.json";
    static constexpr std::uintmax_t MAX_FILE_BYTES = 1024 * 1024;  // bytes; a real file holds a few dozen keys

    // Points the store at a folder (tests use a temporary one). Without a call, the first use opens
    // DataFolder::Path() / FILE_NAME.
    static void Open(const std::filesystem::path& folder, const std::string& fileName = FILE_NAME);
    // Drops the current store without writing; the next use opens the default one again.
    static void Close();
    static std::filesystem::path FilePath();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store now; false (and logged) when the write failed.
    static bool Save();
};

}  // namespace engine
