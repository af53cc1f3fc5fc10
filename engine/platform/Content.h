#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where authored data lives: the content folder of the source tree unless SOULSHOT_CONTENT (environment) or
// SetRoot says otherwise.
class Content {
public:
    static std::string Root();
    static void SetRoot(std::string root);
    // The file for a resource path ("SFX/UIClick") with the first extension that exists; empty when none does.
    // Paths that climb out of the content folder are refused.
    static std::string Find(std::string_view resourcePath, std::initializer_list<const char*> extensions);
    // The ".json" files of a content folder ("Abilities/Gamemodes"), by file name; none when it is no folder.
    static std::vector<std::filesystem::path> JsonFiles(std::string_view folder);
    // The same for a folder given by its path on disk.
    static std::vector<std::filesystem::path> JsonFilesAt(const std::filesystem::path& folder);
};

}  // namespace engine
