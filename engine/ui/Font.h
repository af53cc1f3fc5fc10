#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

// A glyph's place in the atlas and its metrics, in pixels at the font's base size.
struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, 0..1
    float width = 0, height = 0;
    float bearingX = 0, bearingY = 0;  // from the pen to the bitmap's left and top
    float advance = 0;
};

enum class FontStyle { REGULAR = 0, BOLD = 1, ITALIC = 2, BOLD_ITALIC = 3 };

// A font family drawn from one glyph atlas (FreeType). Glyphs are rendered on first use at kBaseSize and scaled
// when drawn. Headless it still measures text; with no font file it measures with a fixed advance.
class Font {
public:
    // DejaVu Sans from content/Fonts, or the system's copy.
    static std::shared_ptr<Font> Default();
    // Regular, bold, italic and bold-italic faces; missing ones fall back to the regular face.
    static std::shared_ptr<Font> Open(const std::string& regular, const std::string& bold, const std::string& italic,
                                      const std::string& boldItalic);
    ~Font();

    const Glyph& GetGlyph(uint32_t codepoint, FontStyle style);
    float LineHeight() const { return lineHeight_; }  // pixels at kBaseSize
    float Ascender() const { return ascender_; }
    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

    static constexpr int kBaseSize = 48;    // pixels: the size glyphs are rendered at
    static constexpr int kAtlasSize = 1024; // pixels per side

    struct Impl;

private:
    Font();
    std::unique_ptr<Impl> impl_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::shared_ptr<Texture> atlas_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0;
    float lineHeight_ = kBaseSize * 1.2f;
    float ascender_ = kBaseSize * 0.95f;
};

}  // namespace engine
