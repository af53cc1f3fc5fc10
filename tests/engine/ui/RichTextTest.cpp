/*
 * Checks the rich text parser by table. The parsed runs and the expected runs are different types,
 * so two Describe overloads turn both into lines of text, which are compared as lists and print
 * readably on a mismatch. The second test covers the count of visible characters and the cutting
 * of a prefix, both in characters rather than bytes.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::RichText;

namespace {

// A run written compactly: text, colour as 0xRRGGBBAA (0 = none), size scale, and the flags "bisu" that are on.
struct WantRun {
    std::string text;
    unsigned rgba;
    float size;
    std::string flags;
};

struct Case {
    const char* name;
    const char* markup;
    std::vector<WantRun> runs;
};

// Flags are added in the fixed order b, i, s, u, and the comparison is by text, so a table row
// must spell bold italic as "bi".
std::string Describe(const engine::TextRun& r) {
    std::string flags;
    if (r.style.bold) flags += 'b';
    if (r.style.italic) flags += 'i';
    if (r.style.strikethrough) flags += 's';
    if (r.style.underline) flags += 'u';
    unsigned rgba = 0;
    if (r.style.hasColor) {
        // The cast cuts off the fraction, so half is added to round to the nearest value: a
        // channel of 165 that comes back as 164.9999 would otherwise turn into 164.
        auto c = r.style.color * 255.0f + 0.5f;
        rgba = (unsigned(c.r) << 24) | (unsigned(c.g) << 16) | (unsigned(c.b) << 8) | unsigned(c.a);
    }
    char buf[64];
    // Four decimals hide tiny float errors and still tell sizes apart: 112.5% prints as 1.1250.
    std::snprintf(buf, sizeof buf, "%08X %.4f ", rgba, r.style.sizeScale);
    return "[" + r.text + "] " + buf + flags;
}

// Must keep the same layout as the overload above, or equal runs would compare as different. An
// orange b gives "[b] FFA500FF 1.0000 " in both.
std::string Describe(const WantRun& w) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%08X %.4f ", w.rgba, w.size);
    return "[" + w.text + "] " + buf + w.flags;
}

}  // namespace

TEST(RichText, ParsesTheMarkupSubset) {
    // A tag that is unknown or malformed stays in the text as written, while a stray closing tag
    // of a known kind vanishes without splitting the run: "a</b>b" gives one run "ab". Tags with
    // nothing between them give no run at all.
    const Case cases[] = {
        {"plain", "Souls 12", {{"Souls 12", 0, 1, ""}}},
        {"named colour", "a<color=orange>b</color>c", {{"a", 0, 1, ""}, {"b", 0xFFA500FF, 1, ""}, {"c", 0, 1, ""}}},
        {"named colour any case", "<color=White>w", {{"w", 0xFFFFFFFF, 1, ""}}},
        {"hex rgb", "<color=#fffdbf>x</color>", {{"x", 0xFFFDBFFF, 1, ""}}},
        {"hex rgba", "<color=#A9A9A980>x", {{"x", 0xA9A9A980, 1, ""}}},
        {"quoted colour", "<color=\"red\">x", {{"x", 0xFF0000FF, 1, ""}}},
        {"nested colours pop", "<color=red>r<color=blue>b</color>r</color>n",
         {{"r", 0xFF0000FF, 1, ""}, {"b", 0x0000FFFF, 1, ""}, {"r", 0xFF0000FF, 1, ""}, {"n", 0, 1, ""}}},
        {"fractional size", "<size=112.5%>big</size>", {{"big", 0, 1.125f, ""}}},
        {"styles", "<b>B<i>BI</i></b><s>S</s><u>U</u>",
         {{"B", 0, 1, "b"}, {"BI", 0, 1, "bi"}, {"S", 0, 1, "s"}, {"U", 0, 1, "u"}}},
        {"tag names any case", "<B>x</B>", {{"x", 0, 1, "b"}}},
        {"unclosed runs to the end", "a<s>struck to the end", {{"a", 0, 1, ""}, {"struck to the end", 0, 1, "s"}}},
        {"stray closing tag is dropped", "a</b>b", {{"ab", 0, 1, ""}}},
        {"unknown tag is literal", "<wave>hi</wave>", {{"<wave>hi</wave>", 0, 1, ""}}},
        {"bad colour is literal", "<color=nope>x", {{"<color=nope>x", 0, 1, ""}}},
        {"short hex is literal", "<color=#fff>x", {{"<color=#fff>x", 0, 1, ""}}},
        {"size without percent is literal", "<size=12>x", {{"<size=12>x", 0, 1, ""}}},
        {"bold with a value is literal", "<b=1>x", {{"<b=1>x", 0, 1, ""}}},
        {"lone brackets are text", "1 < 2 > 0", {{"1 < 2 > 0", 0, 1, ""}}},
        {"unterminated tag is text", "x <color=red", {{"x <color=red", 0, 1, ""}}},
        {"bracket before a tag", "<<b>x", {{"<", 0, 1, ""}, {"x", 0, 1, "b"}}},
        {"empty", "", {}},
        {"only tags", "<b></b>", {}},
    };
    for (const Case& c : cases) {
        RichText t = RichText::Parse(c.markup);
        std::vector<std::string> got, want;
        for (auto& r : t.Runs) got.push_back(Describe(r));
        for (auto& r : c.runs) want.push_back(Describe(r));
        EXPECT_EQ(got, want) << c.name;
        // The plain text is the runs joined, so the table needs no column for it: the nested
        // colours row gives "rbrn".
        std::string plain;
        for (auto& r : c.runs) plain += r.text;
        EXPECT_EQ(t.PlainText, plain) << c.name;
    }
}

// Spaces count as visible here: "a", the space and "b" make 3 in the size row.
TEST(RichText, VisibleCharactersCountGlyphsNotTags) {
    struct VCase {
        const char* markup;
        int want;
    } cases[] = {
        {"abc", 3},
        {"<color=red>ab</color>c", 3},
        {"<size=50%>a</size> <b>b</b>", 3},
        {"<wave>", 6},          // literal, so every character shows
        {"h\xC3\xA9llo", 5},    // a two-byte character counts once
        {"", 0},
    };
    for (auto& c : cases) EXPECT_EQ(RichText::Parse(c.markup).VisibleCharacterCount, c.want) << c.markup;
    // Two characters are three bytes here, as the second takes two; cutting by bytes would split
    // it. A limit past the end returns the whole text.
    EXPECT_EQ(RichText::FirstCharacters("h\xC3\xA9llo", 2), "h\xC3\xA9");
    EXPECT_EQ(RichText::FirstCharacters("abc", 0), "");
    EXPECT_EQ(RichText::FirstCharacters("abc", 10), "abc");
}
