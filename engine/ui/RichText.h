#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The look of a stretch of text after its tags are applied.
struct TextStyle {
    glm::vec4 color{1.0f};
    bool hasColor = false;    // false: the label's own colour shows
    float sizeScale = 1.0f;   // relative to the label's font size
    bool bold = false;
    bool italic = false;
    bool strikethrough = false;
    bool underline = false;
    bool operator==(const TextStyle&) const = default;
};

// A run of visible text in one style (UTF-8).
struct TextRun {
    std::string text;
    TextStyle style;
};

// Markup for labels: <color=name|#RRGGBB|#RRGGBBAA>, <size=N%>, <b>, <i>, <s>, <u> and their closing tags.
// Anything else that looks like a tag is shown as written; a tag left open runs to the end of the text.
class RichText {
public:
    static RichText Parse(std::string_view markup);

    // A named or hex colour as the color tag reads it; false when the text is neither.
    static bool ParseColor(std::string_view text, glm::vec4& out);
    // Code points in a UTF-8 string.
    static int CountCharacters(std::string_view utf8);
    // The first `count` characters of a UTF-8 string.
    static std::string FirstCharacters(std::string_view utf8, int count);

    std::vector<TextRun> Runs;
    std::string PlainText;          // the text without its tags
    int VisibleCharacterCount = 0;  // characters a typewriter reveals; tags count none
};

}  // namespace engine
