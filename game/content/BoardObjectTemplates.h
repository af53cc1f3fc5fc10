#pragma once

// Registers the board obstacles' templates under "Prefabs/BoardObjects/" (the brimstone fragment, the pustule, the
// salt pillar and the pentagram with its five sections) and the trail's, "Prefabs/Trail" with its
// "Prefabs/TrailSegment". Their sizes and looks are read from "Prefabs/BoardObjects" in the content folder; a missing
// or bad file is logged and leaves plain defaults. Safe to call more than once.
class BoardObjectTemplates {
public:
    static constexpr const char* ContentPath = "Prefabs/BoardObjects";
    static constexpr int PentagramPoints = 5;

    static void Register();
};
