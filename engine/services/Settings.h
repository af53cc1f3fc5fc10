#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Stored settings: int, float and string values by key, kept as JSON in the data folder.
// Every change is written through at once (atomically), so a crash never loses or half-writes a setting.
// A damaged file is logged, kept aside as "<name>.corrupt", and the store starts empty.
// A key holds one type; reading it as another type gives the default.
class Settings {
public:
    static constexpr const char* FILE_NAME = "settings.json";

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
