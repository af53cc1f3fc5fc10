/*
 * Stores a material's named floats, colours and textures in three separate maps, so one name can
 * hold a value of each kind. Setters add or overwrite, and getters return a fallback for a missing
 * name without adding it.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace engine {

// Writes "_Color" at once, so HasColor("_Color") is true from construction on.
Material::Material(Shading s, glm::vec4 color) : shading(s) { SetColor(color); }

void Material::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    // The maps compare with std::less<>, so find takes the view directly and a string is built
    // only for a new name.
    if (it == floats_.end()) floats_.emplace(std::string(name), value);
    else it->second = value;
}

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

bool Material::HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

void Material::SetColor(std::string_view name, glm::vec4 value) {
    auto it = colors_.find(name);
    if (it == colors_.end()) colors_.emplace(std::string(name), value);
    else it->second = value;
}

glm::vec4 Material::GetColor(std::string_view name, glm::vec4 fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

bool Material::HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }

// A null texture is stored like any other, and GetTexture then returns the same null as for an
// unset name.
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    textures_[std::string(name)] = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
