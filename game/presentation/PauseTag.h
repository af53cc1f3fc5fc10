#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// A pause in a wrath line: seconds in braces ("{1.5}") hold the typewriter before the rest of the line.
struct PauseTag {
    float Seconds = 0.0f;  // seconds
    std::size_t End = 0;   // byte index just past the tag (past its "}", or the message's end when it has none)

    // The message with every well-formed tag (braces around digits with an optional fraction) removed.
    static std::string Strip(std::string_view message);
    // The tag whose "{" is at openIndex. Reading it never fails: a tag with no "}" runs to the end of the
    // message, and one that does not hold a number pauses 0 s; both log a warning.
    static PauseTag Read(std::string_view message, std::size_t openIndex);
};
