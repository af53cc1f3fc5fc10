#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// RGBA8 pixels, rows bottom up as GL reads them. The GPU copy is made by the renderer when it is first drawn.
class Texture {
public:
    Texture(int width, int height, std::vector<uint8_t> rgba);
    virtual ~Texture() = default;
    // A PNG or JPEG by resource path ("Textures/Logo"); none (logged once) when missing.
    static std::shared_ptr<Texture> Load(std::string_view resourcePath);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }
    void SetPixels(std::vector<uint8_t> rgba);
    // For writers that change a few texels in place; call MarkChanged after.
    std::vector<uint8_t>& MutablePixels() { return pixels_; }
    void MarkChanged() { ++version_; }
    uint64_t Version() const { return version_; }

    // The renderer's side.
    unsigned glTexture = 0;
    uint64_t glVersion = 0;

protected:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

// A texture a camera draws into (a second camera's view shown on a plane).
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height) : Texture(width, height, {}) {}
    unsigned glFramebuffer = 0;
    unsigned glDepth = 0;
};

}  // namespace engine
