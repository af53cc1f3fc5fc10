#pragma once
#include <filesystem>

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
};

}  // namespace engine
