#include "game/presentation/PauseTag.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of a well-formed tag starting at i, or 0.
std::size_t MatchTag(std::string_view s, std::size_t i) {
    if (i >= s.size() || s[i] != '{') return 0;
    std::size_t j = i + 1;
    std::size_t digits = 0;
    while (j < s.size() && IsDigit(s[j])) ++j, ++digits;
    if (digits == 0) return 0;
    if (j < s.size() && s[j] == '.') {
        std::size_t k = j + 1, fraction = 0;
        while (k < s.size() && IsDigit(s[k])) ++k, ++fraction;
        if (fraction == 0) return 0;
        j = k;
    }
    if (j >= s.size() || s[j] != '}') return 0;
    return j + 1 - i;
}

}  // namespace

std::string PauseTag::Strip(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (std::size_t i = 0; i < message.size();) {
        if (std::size_t n = MatchTag(message, i)) {
            i += n;
            continue;
        }
        out += message[i++];
    }
    return out;
}

PauseTag PauseTag::Read(std::string_view message, std::size_t openIndex) {
    PauseTag tag;
    std::size_t begin = openIndex + 1;
    std::size_t close = message.find('}', begin);
    std::string_view number;
    if (close == std::string_view::npos) {
        engine::Log::Warning("Parsing error, no '}' detected.");
        tag.End = message.size();
        number = begin < message.size() ? message.substr(begin) : std::string_view();
    } else {
        tag.End = close + 1;
        number = message.substr(begin, close - begin);
    }
    // A tag that is not a number must not stop the line: the conversation would never close and every later one
    // would wait on it. It pauses for nothing instead.
    float seconds = 0.0f;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), seconds,
                                        std::chars_format::fixed);
    if (number.empty() || error != std::errc() || end != number.data() + number.size() || !std::isfinite(seconds) ||
        seconds < 0.0f) {
        engine::Log::Warning("Pause tag is not a number: \"" + std::string(number) + "\"; pausing 0 s.");
        seconds = 0.0f;
    }
    tag.Seconds = seconds;
    return tag;
}
