#pragma once
#include <memory>
#include <string>

#include "game/pacts/AbilityTag.h"

namespace engine {
class Texture;
}

// The tag pictures under "TagIcons/": one per tag, named after the tag's member name, and the locked picture.
// Loaded once each and shared, since the codex asks for them again at every keystroke of its search.
namespace TagIcons {

inline constexpr const char* Folder = "TagIcons/";
inline constexpr const char* LockedPath = "TagIcons/LOCKED";

// "TagIcons/BURST" for BURST.
std::string PathOf(AbilityTag tag);
// The picture at a resource path; none (logged once by the loader) when the content has no such picture.
std::shared_ptr<engine::Texture> Sprite(const std::string& path);
inline std::shared_ptr<engine::Texture> Sprite(AbilityTag tag) { return Sprite(PathOf(tag)); }

}  // namespace TagIcons
