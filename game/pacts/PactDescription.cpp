/*
 * Builds a pact's rich text in stages, each working on the previous one's output. Render fills in
 * the parameter values, then labels the level-4 block, then colours the keywords, and wraps the
 * result in the base colour. The order matters, because each stage searches for braces or words
 * that another stage removes or adds.
 */
#include "game/pacts/PactDescription.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "game/pacts/UpgradeableParameter.h"

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Moving past the inserted text means a replacement that contains the placeholder is not
        // expanded again, which could go on forever.
        at += to.size();
    }
}

// For each character of the text, whether it lies inside a markup tag ("<...>").
std::vector<bool> TagMask(const std::string& text) {
    std::vector<bool> inside(text.size(), false);
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') open = true;
        // Marked after the opening test and before the closing one, so both brackets count as part
        // of the tag.
        inside[i] = open;
        if (text[i] == '>') open = false;
    }
    return inside;
}

// Whether the keyword stands where the table's rule colours it: before a blank, before a full stop, or between a
// blank and a comma.
bool Qualifies(const std::string& text, const std::vector<bool>& inTag, const std::string& word) {
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        if (inTag[at]) continue;
        const std::size_t after = at + word.size();
        // The terminator stands for the end of the text and matches none of the tests, so a
        // keyword as the very last word does not qualify by that occurrence.
        const char next = after < text.size() ? text[after] : '\0';
        if (next == ' ' || next == '.') return true;
        if (next == ',' && at > 0 && text[at - 1] == ' ') return true;
    }
    return false;
}

}  // namespace

std::string PactDescription::HexColor(const glm::vec4& color) {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        // A channel outside 0..1 would need more than two digits; it is held at the nearest end.
        const float scaled = std::isfinite(color[i]) ? std::clamp(color[i], 0.0f, 1.0f) * 255.0f : 0.0f;
        char digits[3];
        // The cast drops the fraction: 0.5 gives 127.5, then 127, written as 7F.
        std::snprintf(digits, sizeof digits, "%02X", unsigned(scaled));
        out += digits;
    }
    return out;
}

std::string PactDescription::ValueGroup(const UpgradeableParameter& parameter, const Options& options) {
    const int n = options.upgradeIndex;
    std::string out = "(";
    for (int i = 0; i < UpgradeableParameter::LevelCount; ++i) {
        if (i == n) out += options.registered ? RegisteredValueColor : UnregisteredValueColor;
        // With index 1, the values 1, 2, 3 and 5 come out with 2 in the current colour and 3 in
        // the prospective one. At index 3 the next index is 4, which the loop never reaches, so no
        // next value is marked.
        if (options.prospective && i == n + 1) out += ProspectiveValueColor;
        out += parameter.GetFormattedParameter(i);
        if (i == n) out += "</color>";
        if (options.prospective && i == n + 1) out += "</color>";
        if (i != UpgradeableParameter::LevelCount - 1) out += "/";
    }
    return out + ")";
}

std::string PactDescription::RenderLevel4Block(std::string text, const glm::vec4& level4Color) {
    constexpr std::size_t npos = std::string::npos;
    std::size_t open = npos, start = npos, end = npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '[') {
            // The digit names the level, which is always 4; without one there is no block here.
            if (i + 2 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 2]))) {
                open = i;
                // Skips the four characters of the opening, one digit and its bracket included. In
                // "{[4]x2}" the opening is at 0, the block starts at 4 and ends at 6, leaving
                // "x2". A later opening replaces an earlier one.
                start = i + 4;
            }
        } else if (text[i] == '}' && start != npos) {
            end = i;
        }
    }
    // Not a whole block: nothing opened, the opening runs off the end, or nothing closes it after its opening.
    if (start == npos || end == npos || start > text.size() || end < start) return text;
    const std::string block = text.substr(start, end - start);
    const std::string shown = "<color=#" + HexColor(level4Color) + ">([Lvl. 4] " + block + ")</color>";
    text.replace(open, end - open + 1, shown);
    return text;
}

std::string PactDescription::ColourKeywords(std::string text, const std::vector<DescriptionKeyword>& keywords) {
    for (const DescriptionKeyword& keyword : keywords) {
        const std::string& word = keyword.Keyword;
        if (word.empty()) continue;
        // Built anew for each keyword, since the one before may have inserted tags and shifted
        // every position.
        std::vector<bool> inTag = TagMask(text);
        if (!Qualifies(text, inTag, word)) continue;
        const std::string coloured = "<color=#" + HexColor(keyword.Color) + ">" + word + "</color>";
        std::string out;
        std::size_t copied = 0;
        std::size_t at = text.find(word);
        while (at != std::string::npos) {
            if (inTag[at]) {
                at = text.find(word, at + 1);
                continue;
            }
            out.append(text, copied, at - copied);
            out += coloured;
            // Text is copied from here on the next append. Positions refer to the unchanged input,
            // so the mask stays valid while the output grows.
            copied = at + word.size();
            at = text.find(word, copied);
        }
        out.append(text, copied, std::string::npos);
        text = std::move(out);
    }
    return text;
}

std::string PactDescription::Render(std::string_view description,
                                    const std::vector<const UpgradeableParameter*>& parameters,
                                    const std::vector<DescriptionKeyword>& keywords, const Options& options) {
    std::string text(description);
    for (const UpgradeableParameter* parameter : parameters)
        if (parameter) ReplaceAll(text, "{" + parameter->Key + "}", ValueGroup(*parameter, options));
    // Values must be in place first: in "{[4]x} and {1}" the last closing brace would otherwise be
    // the placeholder's, and the block would swallow the words between. Keywords come last so that
    // the tag mask also covers the markup added by the earlier stages.
    text = RenderLevel4Block(std::move(text), options.level4Color);
    text = ColourKeywords(std::move(text), keywords);
    return std::string(TextColor) + text + "</color>";
}
