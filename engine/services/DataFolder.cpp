/*
 * Picks the folder for saved data and creates it when Path is first called. Path, Set and Reset
 * share one state under a mutex, while Default and Problem work without it.
 */
#include "engine/services/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"

namespace engine {
namespace {

// created belongs to the current chosen, so whatever changes chosen must clear it, or the new
// folder would never be made.
struct FolderState {
    std::mutex mutex;
    std::optional<std::filesystem::path> chosen;
    bool created = false;
};

FolderState& State() {
    static FolderState state;
    return state;
}

// Unset and empty variables both give an empty path, so callers need only test empty().
std::filesystem::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
    auto home = FromEnv("HOME");
    if (!home.empty()) return home;
    // Without HOME, the user database entry for this user id supplies the folder.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DataFolder::Default() {
    if (auto own = FromEnv("SOULSHOT_DATA_DIR"); !own.empty()) return own;
    // XDG base-directory rules say a relative XDG_DATA_HOME is to be ignored.
    if (auto xdg = FromEnv("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) return xdg / "soulshot";
    if (auto home = HomeFolder(); !home.empty()) return home / ".local" / "share" / "soulshot";
    Log::Warning("No home folder found; keeping data in ./soulshot-data");
    return std::filesystem::path("soulshot-data");
}

// With only /data existing, /data/a/b is probed as /data/a/b, /data/a and then /data, and the
// checks below apply to /data.
std::string DataFolder::Problem(const std::filesystem::path& path) {
    std::error_code ec;
    // The folder itself, or else the nearest folder above it that exists, which it would be made in.
    std::filesystem::path probe = path.empty() ? std::filesystem::path(".") : path;
    while (!std::filesystem::exists(probe, ec)) {
        const std::filesystem::path parent = probe.has_parent_path() ? probe.parent_path() : std::filesystem::path(".");
        // The root is its own parent, as "." is here, so this ends the climb.
        if (parent == probe) break;
        probe = parent;
    }
    if (!std::filesystem::is_directory(probe, ec)) {
        if (probe == path) return "is a file, not a folder";
        return probe.string() + " is a file, not a folder";
    }
    // Making an entry in a folder takes both write and search permission on it.
    if (::access(probe.c_str(), W_OK | X_OK) != 0) {
        if (probe == path) return "cannot be written";
        return "cannot be made in " + probe.string() + ", which cannot be written";
    }
    return "";
}

// The first choice is remembered, so later changes to the environment count only after Reset. When
// creation fails the path is still returned, and the next call tries again.
std::filesystem::path DataFolder::Path() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.chosen) state.chosen = Default();
    if (!state.created) {
        std::error_code ec;
        std::filesystem::create_directories(*state.chosen, ec);
        if (ec)
            Log::Error("Cannot create the data folder " + state.chosen->string() + ": " + ec.message());
        else
            state.created = true;
    }
    return *state.chosen;
}

void DataFolder::Set(const std::filesystem::path& path) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.chosen = path;
    state.created = false;
}

void DataFolder::Reset() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.chosen.reset();
    state.created = false;
}

}  // namespace engine
