#pragma once
#include <glm/vec2.hpp>

namespace engine {
class RectTransform;
}

// Where the hover panels sit next to the pointer, in canvas units relative to the pointer.
class TooltipPlacement {
public:
    // The side of the pointer the panels go on: -1 (to the left) when the pointer is on the right half, else +1.
    static float CalculateDirection(float pointerX, float screenWidth);

    // The tooltip's main panel and keyword panel (the keyword panel alone in description-only mode).
    struct TooltipLayout {
        glm::vec2 Main{0.0f};   // unused in description-only mode
        glm::vec2 Extra{0.0f};
    };
    static TooltipLayout Tooltip(float pointerY, float screenHeight, float directionMultiplier, bool descriptionOnly);

    // The one-line tooltip's panel.
    static glm::vec2 MiniTooltip(float pointerY, float screenHeight, float directionMultiplier);

    // Puts a hover panel's root on the pointer: the pointer in its parent's units (overlay canvas), as its anchored
    // position, so the root is meant to be anchored at its parent's pivot.
    static void MoveToPointer(engine::RectTransform& root);

    // Near the top or bottom of the screen the panels move this far towards the middle, canvas units.
    static constexpr float EdgeOffset = 65.0f;
    // Tooltip: the band of pointer heights (fractions of the screen height) where it sits level with the pointer.
    static constexpr float EdgeLow = 0.15f;
    static constexpr float EdgeHigh = 0.85f;
    // Mini tooltip: its band, fractions of the screen height.
    static constexpr float MiniEdgeLow = 0.05f;
    static constexpr float MiniEdgeHigh = 0.95f;
    // Sideways distance from the pointer, canvas units: main panel, keyword panel alone, one-line panel; plus the
    // shift every tooltip panel gets towards the right.
    static constexpr float MainX = 235.0f;
    static constexpr float DescriptionOnlyX = 190.0f;
    static constexpr float MiniX = 110.0f;
    static constexpr float RightShift = 30.0f;
    // The keyword panel below the main one, or above it near the bottom of the screen, canvas units.
    static constexpr float ExtraBelow = -140.0f;
    static constexpr float ExtraAbove = 150.0f;
};
