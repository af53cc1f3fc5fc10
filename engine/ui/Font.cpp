/*
 * Loads up to four FreeType faces and renders their glyphs on demand into one shared RGBA atlas.
 * Open fills the faces and line metrics; GetGlyph then looks in the cache, renders what is
 * missing, packs it at the pen position and stores the result. The pen moves left to right in rows
 * and never goes back, so atlas space is not reclaimed. When FreeType or a face is missing,
 * default metrics keep text measurable.
 */
#include "engine/ui/Font.h"

#include <filesystem>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"
#include "engine/platform/Content.h"

namespace engine {

// The faces are indexed by the value of FontStyle, so the file order in Open must match that enum.
struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face faces[4] = {nullptr, nullptr, nullptr, nullptr};
};

Font::Font() : impl_(std::make_unique<Impl>()) {
    std::vector<uint8_t> px(std::size_t(kAtlasSize) * kAtlasSize * 4, 0);
    // White everywhere; glyph coverage goes into alpha. A solid texel at (0,0) serves untextured quads.
    for (std::size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
    // Packing starts at pen (1,1) and fills from the last stored row downwards, so no glyph
    // overwrites this texel.
    px[3] = 255;
    atlas_ = std::make_shared<Texture>(kAtlasSize, kAtlasSize, std::move(px));
}

// Faces go before the library that owns them; FT_Done_FreeType frees its remaining faces, and
// releasing one after that would touch freed memory.
Font::~Font() {
    for (FT_Face f : impl_->faces)
        if (f) FT_Done_Face(f);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

std::shared_ptr<Font> Font::Open(const std::string& regular, const std::string& bold, const std::string& italic,
                                 const std::string& boldItalic) {
    std::shared_ptr<Font> font(new Font());
    Impl& im = *font->impl_;
    if (FT_Init_FreeType(&im.library) != 0) {
        Log::Error("Font: FreeType did not start; text is measured but not drawn");
        return font;
    }
    const std::string* files[4] = {&regular, &bold, &italic, &boldItalic};
    for (int i = 0; i < 4; ++i) {
        if (files[i]->empty() || FT_New_Face(im.library, files[i]->c_str(), 0, &im.faces[i]) != 0) {
            // A null face is what GetGlyph and the destructor test for. Only a missing regular
            // face is logged, since the other styles fall back to it.
            im.faces[i] = nullptr;
            if (i == 0) Log::Error("Font: cannot open '" + regular + "'; text is measured but not drawn");
            continue;
        }
        FT_Set_Pixel_Sizes(im.faces[i], 0, kBaseSize);
    }
    if (im.faces[0]) {
        // FreeType gives these in 1/64 pixel, so 3600 means 56.25 pixels. Without a regular face
        // the defaults of 57.6 and 45.6 stay.
        font->lineHeight_ = float(im.faces[0]->size->metrics.height) / 64.0f;
        font->ascender_ = float(im.faces[0]->size->metrics.ascender) / 64.0f;
    }
    return font;
}

std::shared_ptr<Font> Font::Default() {
    // Opened on the first call and shared from then on. A name found in neither place gives an
    // empty path, which Open treats as a missing face.
    static std::shared_ptr<Font> font = [] {
        auto pick = [](const char* name) {
            std::string shipped = Content::Find(std::string("Fonts/") + name, {".ttf"});
            if (!shipped.empty()) return shipped;
            std::string system = std::string("/usr/share/fonts/truetype/dejavu/") + name + ".ttf";
            return std::filesystem::exists(system) ? system : std::string();
        };
        return Open(pick("DejaVuSans"), pick("DejaVuSans-Bold"), pick("DejaVuSans-Oblique"),
                    pick("DejaVuSans-BoldOblique"));
    }();
    return font;
}

const Glyph& Font::GetGlyph(uint32_t codepoint, FontStyle style) {
    // The style sits above the 32 bits of the code point, so bold 'A' (65) and regular 'A' have
    // separate entries.
    uint64_t key = (uint64_t(style) << 32) | codepoint;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    Glyph g;
    // Used when no face can render the character: 26.4 pixels.
    g.advance = kBaseSize * 0.55f;
    FT_Face face = impl_->faces[int(style)] ? impl_->faces[int(style)] : impl_->faces[0];
    if (face && FT_Load_Char(face, codepoint, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        g.advance = float(slot->advance.x) / 64.0f;
        g.bearingX = float(slot->bitmap_left);
        g.bearingY = float(slot->bitmap_top);
        g.width = float(bm.width);
        g.height = float(bm.rows);
        if (bm.width > 0 && bm.rows > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            int w = int(bm.width), h = int(bm.rows);
            // Starts a new row when the glyph and its one-texel gap do not fit. At penX_ 1000 a
            // glyph 30 wide gives 1031, so the pen returns to 1 and drops by the tallest glyph of
            // the row plus 1.
            if (penX_ + w + 1 >= kAtlasSize) {
                penX_ = 1;
                penY_ += rowHeight_ + 1;
                rowHeight_ = 0;
            }
            if (penY_ + h + 1 < kAtlasSize) {
                std::vector<uint8_t>& px = atlas_->MutablePixels();
                // The atlas is stored bottom row first, as GL reads it; FreeType's rows run top down.
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        // Pen row 1 lands in stored row 1022, whose upper edge is v = 1023/1024,
                        // matching v1 below.
                        int ay = kAtlasSize - 1 - (penY_ + y);
                        px[(std::size_t(ay) * kAtlasSize + std::size_t(penX_ + x)) * 4 + 3] =
                            bm.buffer[std::size_t(y) * std::size_t(std::abs(bm.pitch)) + std::size_t(x)];
                    }
                atlas_->MarkChanged();
                g.u0 = float(penX_) / kAtlasSize;
                g.u1 = float(penX_ + w) / kAtlasSize;
                g.v1 = float(kAtlasSize - penY_) / kAtlasSize;      // top of the glyph
                g.v0 = float(kAtlasSize - penY_ - h) / kAtlasSize;  // bottom
                penX_ += w + 1;
                rowHeight_ = std::max(rowHeight_, h);
            } else {
                g.width = g.height = 0;  // the atlas is full: the glyph keeps its advance but is not drawn
            }
        }
    }
    // Failed and undrawn glyphs are cached too, so they are not tried again. The returned
    // reference survives later insertions, as unordered_map does not move its elements.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
