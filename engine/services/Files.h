#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Why a read gave nothing.
enum class ReadFault { NONE, MISSING, NOT_A_FILE, TOO_LARGE, UNREADABLE };

// What a read found: the bytes, or the fault and a reason to put in a log line.
struct FileRead {
    std::string data;
    ReadFault fault = ReadFault::NONE;
    std::string reason;  // "is a directory", "is larger than 67108864 bytes", "Permission denied", ...
    explicit operator bool() const { return fault == ReadFault::NONE; }
};

// Whole-file reads and writes. Failures are logged and reported through the result; nothing throws.
// Reads take only regular files of at most maxBytes: a folder, a FIFO or a device (a link to /dev/zero) is refused
// without blocking, and a huge file is refused before any of it is read.
class Files {
public:
    static constexpr std::uintmax_t MAX_READ_BYTES = 64 * 1024 * 1024;  // bytes; far above any file the game writes

    static std::optional<std::string> ReadText(const std::filesystem::path& path,
                                               std::uintmax_t maxBytes = MAX_READ_BYTES);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path,
                                                              std::uintmax_t maxBytes = MAX_READ_BYTES);
    // The same without logging, for callers that explain the fault themselves.
    static FileRead TryRead(const std::filesystem::path& path, std::uintmax_t maxBytes = MAX_READ_BYTES);
    // Plain writes: truncate and write in place. Use Replace for anything a crash must not lose.
    static bool WriteText(const std::filesystem::path& path, std::string_view text);
    static bool WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // Atomic replace: a temporary file in the same folder is written, flushed, synced and renamed over the target,
    // so readers see the old contents or the new, never a part. On failure the old file is left as it was.
    static bool Replace(const std::filesystem::path& path, std::string_view data);
    static bool Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // Removes what Replace left of `path` when the program was killed mid-write (its hidden temporary files).
    // Call it before the first write, while nothing else writes that file; returns how many were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    // True when the file is gone afterwards (also when it was never there).
    static bool Delete(const std::filesystem::path& path);
};

}  // namespace engine
