/*
 * Checks the tooltip placement arithmetic with plain numbers, without starting a scene. The
 * pointer's x picks a side, and that side and the pointer's height then give the panel offsets.
 */
#include <gtest/gtest.h>

#include "game/presentation/TooltipPlacement.h"

TEST(TooltipPlacementTest, SideFlipsAtTheMiddleOfTheScreen) {
    EXPECT_EQ(TooltipPlacement::CalculateDirection(0.0f, 1920.0f), 1.0f);
    EXPECT_EQ(TooltipPlacement::CalculateDirection(959.0f, 1920.0f), 1.0f);
    // The exact middle, 960 of 1920, already counts as the right half.
    EXPECT_EQ(TooltipPlacement::CalculateDirection(960.0f, 1920.0f), -1.0f);
    EXPECT_EQ(TooltipPlacement::CalculateDirection(1919.0f, 1920.0f), -1.0f);
}

TEST(TooltipPlacementTest, TooltipPanelsOnBothSidesAndNearTheEdges) {
    struct Case {
        const char* name;
        float y;  // pointer height, pixels of a 1000-high screen
        float dir;
        bool descriptionOnly;
        float mainX, mainY, extraX, extraY;
    };
    // The sides do not mirror about zero: 265 and -205 are both 235 away from 30, and 220 and -160
    // are both 190 away from it.
    const Case cases[] = {
        {"middle, left half", 500, 1, false, 265, 0, 265, -140},
        {"middle, right half", 500, -1, false, -205, 0, -205, -140},
        {"top band edge", 850, 1, false, 265, 0, 265, -140},
        {"near the top", 851, 1, false, 265, -65, 265, -205},
        {"bottom band edge", 150, -1, false, -205, 0, -205, -140},
        {"near the bottom", 149, -1, false, -205, 65, -205, 215},
        {"description only, left", 500, 1, true, 0, 0, 220, 0},
        {"description only, right, top", 900, -1, true, 0, 0, -160, -65},
        {"description only, bottom", 10, 1, true, 0, 0, 220, 65},
    };
    for (const Case& c : cases) {
        auto l = TooltipPlacement::Tooltip(c.y, 1000.0f, c.dir, c.descriptionOnly);
        // Description-only rows hold filler zeros for the main panel, so they are not compared.
        if (!c.descriptionOnly) {
            EXPECT_FLOAT_EQ(l.Main.x, c.mainX) << c.name;
            EXPECT_FLOAT_EQ(l.Main.y, c.mainY) << c.name;
        }
        EXPECT_FLOAT_EQ(l.Extra.x, c.extraX) << c.name;
        EXPECT_FLOAT_EQ(l.Extra.y, c.extraY) << c.name;
    }
}

TEST(TooltipPlacementTest, MiniTooltipHasItsOwnNarrowerEdges) {
    struct Case {
        float y, dir, wantX, wantY;
    };
    // Heights 100 and 950 stay unshifted here, though the larger tooltip would shift at both.
    const Case cases[] = {
        {500, 1, 110, 0}, {100, -1, -110, 0}, {950, 1, 110, 0}, {951, 1, 110, -65}, {49, -1, -110, 65},
    };
    for (const Case& c : cases) {
        glm::vec2 p = TooltipPlacement::MiniTooltip(c.y, 1000.0f, c.dir);
        EXPECT_FLOAT_EQ(p.x, c.wantX) << c.y;
        EXPECT_FLOAT_EQ(p.y, c.wantY) << c.y;
    }
}
