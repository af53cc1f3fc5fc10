/*
 * Resolves content names to paths on disk beneath one process-wide root. The root is chosen lazily
 * on the first request and kept in a mutex-guarded global, and lookups take a copy of it through
 * Root(). Because that mutex is not recursive, Root() must not be called while it is held.
 */
#include "engine/platform/Content.h"

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace engine {
namespace {

std::mutex gMutex;
std::string gRoot;

}  // namespace

std::string Content::Root() {
    std::lock_guard lock(gMutex);
    // An empty gRoot means "not chosen yet", so SetRoot("") makes the next call choose again. A
    // variable that is set but empty counts as unset.
    if (gRoot.empty()) {
        const char* env = std::getenv("SOULSHOT_CONTENT");
#ifdef SOULSHOT_CONTENT_DIR
        gRoot = (env && *env) ? env : SOULSHOT_CONTENT_DIR;
#else
        gRoot = (env && *env) ? env : "content";
#endif
    }
    return gRoot;
}

void Content::SetRoot(std::string root) {
    std::lock_guard lock(gMutex);
    gRoot = std::move(root);
}

std::string Content::Find(std::string_view resourcePath, std::initializer_list<const char*> extensions) {
    std::filesystem::path rel(resourcePath);
    // Joining an absolute path with operator/ would discard the root, so it is refused before the
    // join.
    if (resourcePath.empty() || rel.is_absolute()) return {};
    for (const auto& part : rel)
        if (part == "..") return {};
    std::filesystem::path base = std::filesystem::path(Root()) / rel;
    std::error_code ec;
    // The order of the list is the priority; the name exactly as written is tried last.
    for (const char* ext : extensions) {
        std::filesystem::path file = base;
        file += ext;
        if (std::filesystem::is_regular_file(file, ec)) return file.string();
    }
    if (std::filesystem::is_regular_file(base, ec)) return base.string();
    return {};
}

std::vector<std::filesystem::path> Content::JsonFiles(std::string_view folder) {
    return JsonFilesAt(std::filesystem::path(Root()) / folder);
}

std::vector<std::filesystem::path> Content::JsonFilesAt(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace engine
