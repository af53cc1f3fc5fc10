/*
 * Maps the 32 layer numbers to names and back, and builds bit masks from names, all on one
 * process-wide table that starts with five names set.
 */
#include "engine/core/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

}  // namespace

void Layers::SetName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("Layer index out of range: " + std::to_string(layer));
        return;
    }
    Names()[layer] = std::string(name);
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this check an empty name would match the
    // first of them, layer 3 at the start.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

unsigned Layers::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("Unknown layer: " + std::string(name));
            continue;
        }
        // With the initial names, "Default" and "UI" give 1 | 32 = 33. The unsigned 1 keeps the
        // shift to bit 31 defined.
        mask |= 1u << layer;
    }
    return mask;
}

}  // namespace engine
