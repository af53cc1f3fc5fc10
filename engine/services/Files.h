#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file reads and writes. Failures are logged and reported through the result; nothing throws.
class Files {
public:
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);
    // Plain writes: truncate and write in place. Use Replace for anything a crash must not lose.
    static bool WriteText(const std::filesystem::path& path, std::string_view text);
    static bool WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    // Atomic replace: a temporary file in the same folder is written, flushed, synced and renamed over the target,
    // so readers see the old contents or the new, never a part. On failure the old file is left as it was.
    static bool Replace(const std::filesystem::path& path, std::string_view data);
    static bool Replace(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static bool Exists(const std::filesystem::path& path);
    // True when the file is gone afterwards (also when it was never there).
    static bool Delete(const std::filesystem::path& path);
};

}  // namespace engine
