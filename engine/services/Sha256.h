/*
 * Declares stateless SHA-256 helpers: a digest is a plain 32-byte array returned by value, and a
 * failed hash throws instead of returning one.
 */
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;
    static Digest Of(std::span<const std::uint8_t> bytes);
    static Digest Of(std::string_view text);
    // Lower-case hex, 64 characters.
    static std::string Hex(std::span<const std::uint8_t> bytes);
    static std::string Hex(std::string_view text);
    static std::string ToHex(const Digest& digest);
};

}  // namespace engine
