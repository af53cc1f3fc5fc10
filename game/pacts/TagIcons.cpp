#include "game/pacts/TagIcons.h"

#include <map>

#include "engine/render/Texture.h"

namespace TagIcons {

std::string PathOf(AbilityTag tag) { return std::string(Folder) + std::string(AbilityTagName(tag)); }

std::shared_ptr<engine::Texture> Sprite(const std::string& path) {
    // A miss is kept too, so a missing picture is looked for (and reported) once.
    static std::map<std::string, std::shared_ptr<engine::Texture>> loaded;
    auto it = loaded.find(path);
    if (it == loaded.end()) it = loaded.emplace(path, engine::Texture::Load(path)).first;
    return it->second;
}

}  // namespace TagIcons
