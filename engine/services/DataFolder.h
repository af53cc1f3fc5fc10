#pragma once
#include <filesystem>
#include <string>

namespace engine {

// The folder that keeps what outlives a run of the program (settings, the saved run).
// Chosen, first match wins: Set(path) (the program's --data-dir), $SOULSHOT_DATA_DIR, $XDG_DATA_HOME/soulshot,
// ~/.local/share/soulshot. Created on first use.
class DataFolder {
public:
    static std::filesystem::path Path();
    static void Set(const std::filesystem::path& path);
    // Forgets Set() so the environment decides again (tests).
    static void Reset();
    // The folder the environment alone picks; does not create it.
    static std::filesystem::path Default();
    // Why nothing could be kept in that folder ("is a file", "cannot be written"), or empty when it can be used
    // (also when it does not exist yet but can be made). Looks only; creates nothing.
    static std::string Problem(const std::filesystem::path& path);
};

}  // namespace engine
