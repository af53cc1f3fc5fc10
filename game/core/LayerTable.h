#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/platform/ContentReader.h"

// The tuning's table of layers: "Layers" ({"8": "Piece", ...}, layer numbers 1 to 31, as layer 0 is the engine's
// "Default") and "IgnoredLayerPairs" ([["Ethereal", "Piece"], ...]). An entry of the wrong shape is logged with its
// file and key and left out.
class LayerTable {
public:
    struct Pair {
        std::string first;
        std::string second;
        engine::ContentReader where;  // for a message when a name turns out to be unknown
    };

    std::map<int, std::string> Names;
    std::vector<Pair> IgnoredPairs;

    static LayerTable Read(const engine::ContentReader& tuning);
};
