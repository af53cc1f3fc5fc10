/*
 * Turns a string, plain or with markup, into positioned quads for glyphs, underlines and
 * strikethroughs. Text is parsed into styled runs, decoded into one item per character, broken
 * into lines, then placed by alignment in the label's rect. Parsing and layout are both cached:
 * SetText invalidates the parse, while Layout compares a snapshot of its inputs on each call.
 * Vertices set from outside replace nothing in the quads; they are held beside them until the next
 * fresh layout drops them.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Decodes one UTF-8 character; malformed bytes come out as U+FFFD one byte at a time.
uint32_t NextCodepoint(const std::string& s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three; -1
    // marks a byte that cannot start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // The added 1 keeps a plain ASCII byte at the end of the string from counting as cut off; a
    // longer sequence must have all its bytes inside the string.
    if (extra < 0 || i + std::size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? c : 0xFFFD;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // extra bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((cc & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is decoded afresh as a
            // possible start.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += std::size_t(extra) + 1;
    return cp;
}

// Adds the run's flags to the label's own style, so an italic run in a bold label comes out bold
// italic; a run cannot take the label's bold away.
FontStyle StyleOf(FontStyle base, const TextStyle& s) {
    bool bold = s.bold || base == FontStyle::BOLD || base == FontStyle::BOLD_ITALIC;
    bool italic = s.italic || base == FontStyle::ITALIC || base == FontStyle::BOLD_ITALIC;
    return bold ? (italic ? FontStyle::BOLD_ITALIC : FontStyle::BOLD) : (italic ? FontStyle::ITALIC : FontStyle::REGULAR);
}

// One decoded character. The style points into the parsed runs, so items must not outlive the
// parse they came from.
struct Item {
    uint32_t cp;
    const TextStyle* style;
    float advance;  // canvas units
    float scale;
};

}  // namespace

// Lets the pointer through to what lies beneath, such as the button a caption sits on, unless the
// owner turns it on.
Label::Label() { raycastTarget = false; }

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    parsedValid_ = false;
}

const RichText& Label::Parsed() {
    if (!parsedValid_) {
        if (richText) {
            parsed_ = RichText::Parse(text_);
        } else {
            parsed_ = RichText{};
            // Without markup the whole text is a single run in the default style, so the layout
            // needs no separate path for it.
            parsed_.Runs.push_back(TextRun{text_, TextStyle{}});
            parsed_.PlainText = text_;
            parsed_.VisibleCharacterCount = RichText::CountCharacters(text_);
        }
        parsedValid_ = true;
    }
    return parsed_;
}

Font& Label::TheFont() {
    if (!font) font = Font::Default();
    return *font;
}

const std::string& Label::PlainText() { return Parsed().PlainText; }
int Label::CharacterCount() { return Parsed().VisibleCharacterCount; }

// A negative limit means no limit; one beyond the text's length is cut to that length.
int Label::ShownCharacterCount() {
    int n = CharacterCount();
    return maxVisibleCharacters < 0 ? n : std::min(n, maxVisibleCharacters);
}

std::string Label::ShownText() { return RichText::FirstCharacters(PlainText(), ShownCharacterCount()); }

// The width of the widest line, broken only at newlines and without regard to the rect or
// wrapping. Advances are scaled from the base size: at font size 24 the scale is 0.5, so an
// advance of 26 adds 13.
float Label::PreferredWidth() {
    Font& f = TheFont();
    float width = 0.0f, line = 0.0f;
    for (const TextRun& run : Parsed().Runs) {
        float scale = fontSize * run.style.sizeScale / float(Font::kBaseSize);
        for (std::size_t i = 0; i < run.text.size();) {
            uint32_t cp = NextCodepoint(run.text, i);
            if (cp == '\n') {
                width = std::max(width, line);
                line = 0.0f;
                continue;
            }
            line += f.GetGlyph(cp, StyleOf(fontStyle, run.style)).advance * scale;
        }
    }
    // The last line has no newline to close it, so it is compared here.
    return std::max(width, line);
}

// The colour is not compared, since quads without a colour of their own carry a marker instead and
// stay valid when the label's colour changes.
bool Label::LayoutInputs::Matches(const Label& label, glm::vec2 min, glm::vec2 max) const {
    return fontSize == label.fontSize && rectMin == min && rectMax == max && alignment == label.alignment &&
           wordWrap == label.wordWrap && fontStyle == label.fontStyle && lineSpacing == label.lineSpacing &&
           maxVisibleCharacters == label.maxVisibleCharacters && richText == label.richText && text == label.text_;
}

// Returns the cached quads while the inputs match. The reference points at the label's own vector,
// whose contents the next fresh layout replaces.
const std::vector<Label::Quad>& Label::Layout() {
    UIRect rect = Rect().LocalRect();
    if (laidOutFor_ && laidOutFor_->Matches(*this, rect.min, rect.max)) return quads_;
    laidOutFor_ = LayoutInputs{text_,    fontSize,  rect.min,    rect.max,           alignment,
                               wordWrap, fontStyle, lineSpacing, maxVisibleCharacters, richText};
    quads_.clear();
    // Moved vertices belong to the old quads and would no longer match the new ones.
    moved_.clear();

    Font& f = TheFont();
    const RichText& parsed = Parsed();
    std::vector<Item> items;
    for (const TextRun& run : parsed.Runs) {
        float scale = fontSize * run.style.sizeScale / float(Font::kBaseSize);
        for (std::size_t i = 0; i < run.text.size();) {
            uint32_t cp = NextCodepoint(run.text, i);
            // A newline takes no width and needs no glyph, but stays an item so that it counts in
            // the character numbering.
            float adv = cp == '\n' ? 0.0f : f.GetGlyph(cp, StyleOf(fontStyle, run.style)).advance * scale;
            items.push_back(Item{cp, &run.style, adv, scale});
        }
    }

    // Break into lines: at newlines, and (with wrapping) at the last space before the rect's width runs out.
    float maxWidth = rect.Size().x;
    std::vector<std::pair<std::size_t, std::size_t>> lines;  // [begin, end) into items
    std::size_t begin = 0;
    float width = 0.0f;
    std::size_t lastSpace = std::size_t(-1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].cp == '\n') {
            lines.emplace_back(begin, i);
            begin = i + 1;
            width = 0.0f;
            lastSpace = std::size_t(-1);
            continue;
        }
        if (items[i].cp == ' ') lastSpace = i;
        width += items[i].advance;
        // Requiring i > begin leaves at least one character on each wrapped line, so a rect
        // narrower than a single glyph still makes progress.
        if (wordWrap && width > maxWidth && i > begin) {
            // With advances of 10 and a width of 30, "ab cd" overflows at 'c' (40). The cut falls
            // on the space, giving the line "ab", and the next begins at 'c' with width 10. With
            // no space to use, the cut falls before the overflowing character.
            std::size_t cut = lastSpace != std::size_t(-1) && lastSpace > begin ? lastSpace : i;
            lines.emplace_back(begin, cut);
            begin = items[cut].cp == ' ' ? cut + 1 : cut;
            width = 0.0f;
            // Measures again what was carried over to the new line, up to and including the
            // current character.
            for (std::size_t k = begin; k <= i; ++k) width += items[k].advance;
            lastSpace = std::size_t(-1);
        }
    }
    // Closes the last line, so empty text still has one line and a trailing newline adds an empty
    // one.
    lines.emplace_back(begin, items.size());

    float unit = fontSize / float(Font::kBaseSize);
    float lineHeight = f.LineHeight() * unit * lineSpacing;
    float blockHeight = lineHeight * float(lines.size());
    // The alignment value is row times 3 plus column, rows from the top and columns from the left:
    // 5 gives row 1 and column 2, middle right.
    int row = int(alignment) / 3, col = int(alignment) % 3;
    // The y axis points up, so a centred block 40 high around y 0 starts at 20 and its lines go
    // down from there.
    float top = row == 0 ? rect.max.y : row == 1 ? rect.Center().y + blockHeight * 0.5f : rect.min.y + blockHeight;

    // Characters are numbered in text order; line breaks that swallowed a space still count it.
    int shownLimit = maxVisibleCharacters < 0 ? int(items.size()) + 1 : maxVisibleCharacters;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        auto [b, e] = lines[li];
        float lineWidth = 0.0f;
        // Counts characters beyond the shown limit too, so a centred or right-aligned line does
        // not shift as more of it is revealed.
        for (std::size_t i = b; i < e; ++i) lineWidth += items[i].advance;
        float x = col == 0 ? rect.min.x : col == 1 ? rect.Center().x - lineWidth * 0.5f : rect.max.x - lineWidth;
        float baseline = top - lineHeight * float(li) - f.Ascender() * unit;
        for (std::size_t i = b; i < e; ++i) {
            const Item& it = items[i];
            // Leaves only this line; later lines start at higher indices, so they stop at their
            // first character.
            if (int(i) >= shownLimit) break;
            const TextStyle& st = *it.style;
            glm::vec4 c = st.hasColor ? st.color : glm::vec4(-1.0f);  // −1: the label's own colour
            const Glyph& g = f.GetGlyph(it.cp, StyleOf(fontStyle, st));
            // Spaces and glyphs without a bitmap make no quad, but still get their underline and
            // advance below.
            if (g.width > 0 && g.height > 0) {
                Quad q;
                // bearingY reaches from the baseline up to the bitmap's top, so subtracting the
                // height gives its bottom: 35 - 45 at scale 0.5 puts it 5 units below the
                // baseline.
                q.min = glm::vec2(x + g.bearingX * it.scale, baseline + (g.bearingY - g.height) * it.scale);
                q.max = q.min + glm::vec2(g.width, g.height) * it.scale;
                q.uv0 = glm::vec2(g.u0, g.v0);
                q.uv1 = glm::vec2(g.u1, g.v1);
                q.color = c;
                q.italic = st.italic;  // drawn with the oblique face; kept for readers of the layout
                quads_.push_back(q);
            }
            // At least 1 unit thick: size 24 gives 1.44, while size 10 would give 0.6 and is
            // raised to 1.
            float thick = std::max(1.0f, fontSize * st.sizeScale * 0.06f);
            if (st.underline) {
                float y = baseline - fontSize * st.sizeScale * 0.12f;
                // Both texture corners are (0, 0), the solid texel the font keeps in its atlas, so
                // the line is drawn with the same texture as the glyphs.
                quads_.push_back(Quad{{x, y - thick}, {x + it.advance, y}, {0, 0}, {0, 0}, c, false});
            }
            if (st.strikethrough) {
                float y = baseline + fontSize * st.sizeScale * 0.3f;
                quads_.push_back(Quad{{x, y - thick * 0.5f}, {x + it.advance, y + thick * 0.5f}, {0, 0}, {0, 0}, c, false});
            }
            x += it.advance;
        }
    }
    return quads_;
}

// Four corners per quad, counter-clockwise from the bottom left, in the order of Layout, lines
// under and through the text included. They are the laid-out positions, not those given to
// SetMeshVertices.
std::vector<glm::vec3> Label::MeshVertices() {
    std::vector<glm::vec3> out;
    const auto& quads = Layout();
    out.reserve(quads.size() * 4);
    for (const Quad& q : quads) {
        out.emplace_back(q.min.x, q.min.y, 0.0f);
        out.emplace_back(q.max.x, q.min.y, 0.0f);
        out.emplace_back(q.max.x, q.max.y, 0.0f);
        out.emplace_back(q.min.x, q.max.y, 0.0f);
    }
    return out;
}

void Label::SetMeshVertices(std::vector<glm::vec3> vertices) {
    Layout();  // lay out first, so the layout this frame would make does not undo the move
    moved_ = std::move(vertices);
}

const std::vector<glm::vec3>& Label::MovedVertices() {
    // Laying out first drops vertices that belong to an outdated layout; an empty result means
    // none are set.
    Layout();
    return moved_;
}

// Goes through canvas space, then the canvas's world matrix, or the label's own transform when it
// has no canvas. The z value skips the rect step unchanged.
glm::vec3 Label::LocalToWorld(const glm::vec3& local) {
    glm::vec3 onCanvas(Rect().LocalToCanvas(glm::vec2(local)), local.z);
    Canvas* canvas = Rect().GetCanvas();
    const Transform& frame = canvas ? canvas->transform() : transform();
    return glm::vec3(frame.LocalToWorldMatrix() * glm::vec4(onCanvas, 1.0f));
}

// Undoes LocalToWorld in reverse order, so both must choose the same frame.
glm::vec3 Label::WorldToLocal(const glm::vec3& world) {
    Canvas* canvas = Rect().GetCanvas();
    const Transform& frame = canvas ? canvas->transform() : transform();
    glm::vec3 onCanvas = frame.InverseTransformPoint(world);
    return glm::vec3(Rect().CanvasToLocal(glm::vec2(onCanvas)), onCanvas.z);
}

}  // namespace engine
