/*
 * Turns label markup into styled runs and plain text in one pass. Parse() looks for '<', reads up
 * to '>', and either changes the open styles or appends the tag as ordinary text. Colours and
 * sizes are kept as stacks and the four on/off styles as counters, so closing an inner tag brings
 * back the outer one's style. The value parsers return false on bad input, and that is what leaves
 * a malformed tag visible.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace engine {
namespace {

struct NamedColor {
    const char* name;
    unsigned rgb;
};

// Names are in lower case because ParseColor() lowers its input before comparing. Values are
// 0xRRGGBB; a named colour gets alpha 1.
constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00FFFF},   {"black", 0x000000},  {"blue", 0x0000FF},      {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},   {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},   {"gray", 0x808080},   {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080},     {"olive", 0x808000},
    {"orange", 0xFFA500}, {"purple", 0x800080}, {"red", 0xFF0000},       {"silver", 0xC0C0C0},
    {"teal", 0x008080},   {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for most negative values, which a plain char holding a UTF-8 byte can
    // have.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Quotes are removed only as a matching pair; a lone or mixed quote stays in the value.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

bool ParseHex(std::string_view s, unsigned& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out, 16);
    // The whole string must be hex digits: "12G456" stops at the G and fails.
    return ec == std::errc() && p == s.data() + s.size();
}

// "<size=N%>" with a fractional N allowed; anything else is not a size this markup knows.
bool ParsePercent(std::string_view s, float& out) {
    s = Trim(s);
    if (s.size() < 2 || s.back() != '%') return false;
    std::string number(s.substr(0, s.size() - 1));
    if (number.empty()) return false;
    char* end = nullptr;
    float v = std::strtof(number.c_str(), &end);
    // The end check rejects trailing junk, the negated comparison also catches NaN, and the upper
    // bound catches infinity. "150%" passes and gives 1.5.
    if (end != number.c_str() + number.size() || !(v >= 0.0f) || v > 1e6f) return false;
    out = v / 100.0f;
    return true;
}

enum class Tag { NONE, COLOR, SIZE, BOLD, ITALIC, STRIKE, UNDERLINE };

Tag TagOf(const std::string& name) {
    if (name == "color") return Tag::COLOR;
    if (name == "size") return Tag::SIZE;
    if (name == "b") return Tag::BOLD;
    if (name == "i") return Tag::ITALIC;
    if (name == "s") return Tag::STRIKE;
    if (name == "u") return Tag::UNDERLINE;
    return Tag::NONE;
}

}  // namespace

bool RichText::ParseColor(std::string_view text, glm::vec4& out) {
    text = Unquote(text);
    if (!text.empty() && text.front() == '#') {
        std::string_view hex = text.substr(1);
        unsigned v = 0;
        if ((hex.size() != 6 && hex.size() != 8) || !ParseHex(hex, v)) return false;
        // Six digits get an opaque alpha byte so that both forms unpack alike: FF8000 becomes
        // FF8000FF.
        if (hex.size() == 6) v = (v << 8) | 0xFFu;
        out = glm::vec4(float((v >> 24) & 0xFF), float((v >> 16) & 0xFF), float((v >> 8) & 0xFF), float(v & 0xFF)) / 255.0f;
        return true;
    }
    std::string name = Lower(text);
    for (const NamedColor& c : kNamedColors) {
        if (name == c.name) {
            out = glm::vec4(float((c.rgb >> 16) & 0xFF) / 255.0f, float((c.rgb >> 8) & 0xFF) / 255.0f,
                            float(c.rgb & 0xFF) / 255.0f, 1.0f);
            return true;
        }
    }
    return false;
}

int RichText::CountCharacters(std::string_view utf8) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx; counting the other bytes counts each code
    // point once.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string RichText::FirstCharacters(std::string_view utf8, int count) {
    if (count <= 0) return {};
    int seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            // The cut falls before the lead byte of the next character, so no character is split:
            // for "aéb" and count 2 it is at byte 3, after both bytes of é.
            if (seen == count) return std::string(utf8.substr(0, i));
            ++seen;
        }
    }
    return std::string(utf8);
}

RichText RichText::Parse(std::string_view markup) {
    RichText result;
    std::vector<glm::vec4> colors;
    std::vector<float> sizes;
    int bold = 0, italic = 0, strike = 0, underline = 0;

    auto style = [&] {
        TextStyle s;
        if (!colors.empty()) {
            s.color = colors.back();
            s.hasColor = true;
        }
        if (!sizes.empty()) s.sizeScale = sizes.back();
        s.bold = bold > 0;
        s.italic = italic > 0;
        s.strikethrough = strike > 0;
        s.underline = underline > 0;
        return s;
    };
    auto append = [&](std::string_view text) {
        if (text.empty()) return;
        TextStyle s = style();
        // A new run starts only when the style differs, so text split by an empty pair of b tags
        // stays one run. The runs' texts joined together give PlainText.
        if (result.Runs.empty() || !(result.Runs.back().style == s)) result.Runs.push_back({std::string(), s});
        result.Runs.back().text.append(text);
        result.PlainText.append(text);
    };

    std::size_t i = 0;
    while (i < markup.size()) {
        std::size_t open = markup.find('<', i);
        if (open == std::string_view::npos) {
            append(markup.substr(i));
            break;
        }
        append(markup.substr(i, open - i));
        std::size_t close = markup.find('>', open + 1);
        std::size_t nextOpen = markup.find('<', open + 1);
        // No closing bracket before the next '<': this '<' is a plain character.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            append(markup.substr(open, 1));
            // Resuming just past this '<' lets the next one still open a real tag.
            i = open + 1;
            continue;
        }
        std::string_view body = markup.substr(open + 1, close - open - 1);
        bool closing = !body.empty() && body.front() == '/';
        if (closing) body.remove_prefix(1);
        std::size_t eq = body.find('=');
        // Without an '=' eq is npos, and substr then takes the whole body as the name.
        std::string name = Lower(Trim(body.substr(0, eq)));
        std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
        Tag tag = TagOf(name);

        bool understood = false;
        if (tag != Tag::NONE) {
            if (closing) {
                // A closing tag with nothing open has nothing to undo; it is still markup, not text.
                understood = eq == std::string_view::npos;
                if (understood) {
                    // A closing tag undoes the latest open one of its own kind, whatever the
                    // nesting: with b then i opened and b closed first, i stays on. Stopping at
                    // zero keeps a stray closing b from cancelling a later opening one.
                    switch (tag) {
                        case Tag::COLOR: if (!colors.empty()) colors.pop_back(); break;
                        case Tag::SIZE: if (!sizes.empty()) sizes.pop_back(); break;
                        case Tag::BOLD: bold = std::max(0, bold - 1); break;
                        case Tag::ITALIC: italic = std::max(0, italic - 1); break;
                        case Tag::STRIKE: strike = std::max(0, strike - 1); break;
                        case Tag::UNDERLINE: underline = std::max(0, underline - 1); break;
                        case Tag::NONE: break;
                    }
                }
            } else if (tag == Tag::COLOR) {
                glm::vec4 c;
                understood = eq != std::string_view::npos && ParseColor(value, c);
                if (understood) colors.push_back(c);
            } else if (tag == Tag::SIZE) {
                float f = 1.0f;
                understood = eq != std::string_view::npos && ParsePercent(Unquote(value), f);
                // Sizes replace each other rather than multiply: 50% inside 200% gives 0.5, not 1.
                if (understood) sizes.push_back(f);
            } else if (eq == std::string_view::npos) {
                // These four take no value, so a b tag with an '=' in it is shown as written.
                understood = true;
                if (tag == Tag::BOLD) ++bold;
                if (tag == Tag::ITALIC) ++italic;
                if (tag == Tag::STRIKE) ++strike;
                if (tag == Tag::UNDERLINE) ++underline;
            }
        }
        // The tag goes back in with its brackets, in the style open at that point, and its
        // characters count as visible.
        if (!understood) append(markup.substr(open, close - open + 1));
        i = close + 1;
    }
    result.VisibleCharacterCount = CountCharacters(result.PlainText);
    return result;
}

}  // namespace engine
