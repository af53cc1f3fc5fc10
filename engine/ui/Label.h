#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class TextAlignment {
    UPPER_LEFT, UPPER_CENTER, UPPER_RIGHT,
    MIDDLE_LEFT, MIDDLE_CENTER, MIDDLE_RIGHT,
    LOWER_LEFT, LOWER_CENTER, LOWER_RIGHT
};

// Text in its rect, with rich-text markup and a limit on how many characters show (for typewriters).
class Label : public Graphic {
public:
    Label();
    explicit Label(std::string text) : Label() { SetText(std::move(text)); }

    void SetText(std::string text);
    const std::string& Text() const { return text_; }
    // The text without its markup, and how many characters it has.
    const std::string& PlainText();
    int CharacterCount();
    // The characters that show under maxVisibleCharacters, and their count.
    std::string ShownText();
    int ShownCharacterCount();

    float fontSize = 36.0f;  // canvas units, the height of a line's em
    TextAlignment alignment = TextAlignment::MIDDLE_CENTER;
    bool richText = true;
    bool wordWrap = true;
    FontStyle fontStyle = FontStyle::REGULAR;
    float lineSpacing = 1.0f;        // × the font's line height
    int maxVisibleCharacters = -1;   // −1: all
    std::shared_ptr<Font> font;      // none: the default font

    // A quad of the laid-out text, in the label's local units (relative to its pivot).
    struct Quad {
        glm::vec2 min, max;
        glm::vec2 uv0, uv1;  // both 0: a solid bar (underline, strikethrough)
        glm::vec4 color;     // before the label's own alpha
        bool italic = false;
    };
    const std::vector<Quad>& Layout();
    // The width the text needs on one line, in canvas units.
    float PreferredWidth();

    // The laid-out text as a mesh: four corners per quad (in the order the renderer draws them), in the label's
    // local units with z off the rect's plane. These are where the layout puts them, not where they were moved.
    std::vector<glm::vec3> MeshVertices();
    // Draws the mesh's vertices at these positions instead, until the text is laid out again (a new layout puts
    // every vertex back). Entries past the mesh's count are ignored; vertices past the list's stay put.
    void SetMeshVertices(std::vector<glm::vec3> vertices);
    const std::vector<glm::vec3>& MovedVertices();
    // A point of the label's local space in the world and back, through its canvas's transform.
    glm::vec3 LocalToWorld(const glm::vec3& local);
    glm::vec3 WorldToLocal(const glm::vec3& world);

private:
    const RichText& Parsed();
    Font& TheFont();

    std::string text_;
    RichText parsed_;
    bool parsedValid_ = false;
    std::vector<Quad> quads_;
    std::vector<glm::vec3> moved_;
    // What the quads were laid out for: a new layout only when one of these changed.
    struct LayoutInputs {
        std::string text;
        float fontSize;
        glm::vec2 rectMin, rectMax;
        TextAlignment alignment;
        bool wordWrap;
        FontStyle fontStyle;
        float lineSpacing;
        int maxVisibleCharacters;
        bool richText;
        bool Matches(const Label& label, glm::vec2 min, glm::vec2 max) const;
    };
    std::optional<LayoutInputs> laidOutFor_;
};

}  // namespace engine
