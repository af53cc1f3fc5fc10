/*
 * Works out panel offsets from the pointer's position as a fraction of the screen, and moves a
 * panel's root onto the pointer. The offset functions keep no state; the caller passes in the side
 * that CalculateDirection gave.
 */
#include "game/presentation/TooltipPlacement.h"

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

// Heights grow upwards: near the top the offset is negative, which moves the panel down.
float VerticalOffset(float v, float low, float high) {
    if (v > high) return -TooltipPlacement::EdgeOffset;
    if (v < low) return TooltipPlacement::EdgeOffset;
    return 0.0f;
}

// A screen without a size counts as having the pointer in the middle, which avoids dividing by
// zero.
float Fraction(float value, float size) { return size > 0.0f ? value / size : 0.5f; }

}  // namespace

float TooltipPlacement::CalculateDirection(float pointerX, float screenWidth) {
    return Fraction(pointerX, screenWidth) >= 0.5f ? -1.0f : 1.0f;
}

TooltipPlacement::TooltipLayout TooltipPlacement::Tooltip(float pointerY, float screenHeight,
                                                          float directionMultiplier, bool descriptionOnly) {
    float v = Fraction(pointerY, screenHeight);
    float y = VerticalOffset(v, EdgeLow, EdgeHigh);
    TooltipLayout layout;
    if (descriptionOnly) {
        layout.Extra = glm::vec2(DescriptionOnlyX * directionMultiplier + RightShift, y);
        return layout;
    }
    layout.Main = glm::vec2(MainX * directionMultiplier + RightShift, y);
    // With the pointer at 108 of 1080, v is 0.1, so the main panel sits at y 65 and the keyword
    // panel at 215. At mid-height they sit at 0 and -140.
    layout.Extra = glm::vec2(layout.Main.x, layout.Main.y + (v < EdgeLow ? ExtraAbove : ExtraBelow));
    return layout;
}

glm::vec2 TooltipPlacement::MiniTooltip(float pointerY, float screenHeight, float directionMultiplier) {
    float v = Fraction(pointerY, screenHeight);
    return glm::vec2(MiniX * directionMultiplier, VerticalOffset(v, MiniEdgeLow, MiniEdgeHigh));
}

void TooltipPlacement::MoveToPointer(engine::RectTransform& root) {
    engine::Canvas* canvas = root.GetCanvas();
    glm::vec2 point = engine::Input::MousePosition();
    // If the conversion fails the root stays where it was; without a canvas the raw screen point
    // is used.
    if (canvas && !canvas->ScreenToCanvasPoint(point, point)) return;
    engine::RectTransform* parent = root.ParentRect();
    root.anchoredPosition = parent ? parent->CanvasToLocal(point) : point;
}
