#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 named layers objects sit on. Layer 0 is "Default"; the game names the rest.
class Layers {
public:
    static constexpr int kCount = 32;
    static void SetName(int layer, std::string_view name);
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // A bit mask of the named layers; unknown names are logged and add nothing.
    static unsigned GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
