/*
 * Hashes bytes or text with OpenSSL's one-shot digest call and writes digests as hex. Both Hex
 * overloads go through Of and then ToHex, and the text overload of Of hashes the characters' raw
 * bytes without a terminator.
 */
#include "engine/services/Sha256.h"

#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace engine {

Sha256::Digest Sha256::Of(std::span<const std::uint8_t> bytes) {
    Digest digest{};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size())
        throw EngineError("SHA-256 failed");  // only when OpenSSL itself is broken
    return digest;
}

Sha256::Digest Sha256::Of(std::string_view text) {
    return Of(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Sha256::ToHex(const Digest& digest) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(64);
    for (auto b : digest) {
        // High four bits first, so byte 0xAF becomes "af".
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out;
}

std::string Sha256::Hex(std::span<const std::uint8_t> bytes) { return ToHex(Of(bytes)); }
std::string Sha256::Hex(std::string_view text) { return ToHex(Of(text)); }

}  // namespace engine
