/*
 * Holds texture pixels on the CPU and loads them from image files. Each accepted change raises a
 * version number, which starts at 1 while glVersion starts at 0, so a new texture already differs
 * from its GPU copy.
 */
#include "engine/render/Texture.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/ReportedOnce.h"
#include "engine/platform/Content.h"

#include <stb/stb_image.h>

namespace engine {

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {
    // Empty pixels stay empty, as RenderTexture needs; any other wrong size becomes opaque white.
    if (!pixels_.empty() && pixels_.size() != std::size_t(width) * height * 4) pixels_.assign(std::size_t(width) * height * 4, 255);
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != std::size_t(width_) * height_ * 4) {
        Log::Error("Texture::SetPixels: wrong pixel count");
        return;
    }
    pixels_ = std::move(rgba);
    ++version_;
}

std::shared_ptr<Texture> Texture::Load(std::string_view resourcePath) {
    static ReportedOnce reported;
    std::string file = Content::Find(resourcePath, {".png", ".jpg"});
    int w = 0, h = 0, n = 0;
    // stb's flip flag is global, so it is set before every load to get bottom-up rows.
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data = file.empty() ? nullptr : stbi_load(file.c_str(), &w, &h, &n, 4);
    if (!data) {
        if (reported.First(std::string(resourcePath)))
            Log::Warning("Texture: no image for '" + std::string(resourcePath) + "'");
        return nullptr;
    }
    std::vector<uint8_t> px(data, data + std::size_t(w) * h * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(px));
}

}  // namespace engine
