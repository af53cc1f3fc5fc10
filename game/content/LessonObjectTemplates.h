#pragma once

// Registers the tutorial imps' lesson objects under "Prefabs/LessonObjects/", one per data file of that folder: a
// wall set (the border, the bumper, the goal, the net, the crokinole and circle walls), which may bring pieces of
// the enemy along at its "Pieces" spots, or, with "Kind": "Bottle", the bottle: one wall-tagged box whose look
// spins on its animator's trigger "Away". A bad file is logged and skipped. Safe to call more than once.
class LessonObjectTemplates {
public:
    static constexpr const char* Folder = "Prefabs/LessonObjects";

    static void Register();
};
