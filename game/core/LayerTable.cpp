/*
 * Turns the tuning's layer section into a number-to-name map and a list of name pairs. Names in a
 * pair are not checked against the map here, so each pair keeps its reader for a later message.
 */
#include "game/core/LayerTable.h"

#include <charconv>

#include "engine/core/Layers.h"

namespace {

// The number a table is keyed by ("8"), within [min, max]; -1, logged, otherwise.
int NumberKey(const std::string& key, const engine::ContentReader& value, int min, int max) {
    int n = -1;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), n);
    // Parsing stops at the first character that is not a digit, so the end is tested too: "8a"
    // yields 8 but is refused, as is an empty key.
    if (ec != std::errc() || end != key.data() + key.size() || n < min || n > max) {
        value.Error("is not keyed by a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
                    "; left out");
        return -1;
    }
    return n;
}

}  // namespace

LayerTable LayerTable::Read(const engine::ContentReader& tuning) {
    LayerTable table;
    for (const auto& [key, name] : tuning["Layers"].Members()) {
        const int layer = NumberKey(key, name, 1, engine::Layers::kCount - 1);
        if (layer < 0) continue;
        std::string text = name.AsString("");
        if (!name.IsString()) continue;  // logged by the read
        if (text.empty()) {
            name.Error("is an empty name; left out");
            continue;
        }
        // Keys that parse to the same number, such as "8" and "08", share one entry, and the later
        // one replaces the earlier.
        table.Names[layer] = std::move(text);
    }
    for (const auto& pair : tuning["IgnoredLayerPairs"].Elements()) {
        const auto names = pair.Elements();
        if (names.size() != 2 || !names[0].IsString() || !names[1].IsString()) {
            pair.Error("is not a pair of two layer names; left out");
            continue;
        }
        table.IgnoredPairs.push_back({names[0].AsString(""), names[1].AsString(""), pair});
    }
    return table;
}
