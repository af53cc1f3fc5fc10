#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class Texture;

// How a surface is shaded.
enum class Shading {
    LIT,    // colour × (ambient + lights), plus "_EmissionColor" × "_EmissionIntensity"
    UNLIT,  // colour as it is, × "_Intensity" when set
    // What is already drawn behind the surface, in square cells: "_Resolution" cells across the camera's width
    // (fewer is coarser), tinted by the colour. Drawn in the transparent pass.
    PIXELATE,
};

// Surface parameters by name. The shaders read "_Color", "_MainTex", "_Intensity", "_EmissionColor",
// "_EmissionIntensity" and a dissolve (by default "_FadeIn": 1 fully shown, 0 gone); any other name is kept for the
// game to read back, so effects and screens can drive their own parameters.
class Material {
public:
    explicit Material(Shading shading = Shading::LIT, glm::vec4 color = glm::vec4(1.0f));
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    Shading shading;
    // Drawn after every opaque object, back to front, blended by alpha.
    bool transparent = false;
    // Drawn over everything (no depth test), as effects drawn "on top" are.
    bool overlay = false;
    // The float that drives the dissolve, and whether it counts the other way (1 gone, 0 fully shown), for a
    // surface whose content fades it out by its own parameter.
    std::string dissolveParameter = "_FadeIn";
    bool dissolveInverted = false;

    // How much of the surface shows: 1 all of it, 0 none.
    float Shown() const {
        const float v = GetFloat(dissolveParameter, dissolveInverted ? 0.0f : 1.0f);
        return dissolveInverted ? 1.0f - v : v;
    }

    glm::vec4 Color() const { return GetColor("_Color"); }
    void SetColor(glm::vec4 c) { SetColor("_Color", c); }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;
    void SetColor(std::string_view name, glm::vec4 value);
    glm::vec4 GetColor(std::string_view name, glm::vec4 fallback = glm::vec4(1.0f)) const;
    bool HasColor(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
};

}  // namespace engine
