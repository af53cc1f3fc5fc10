/*
 * Swaps the button image's texture as this component is enabled and disabled.
 */
#include "game/presentation/Help.h"

void Help::OnEnable() {
    if (engine::Image* img = buttonImg.Get()) img->texture = back;
}

void Help::OnDisable() {
    if (engine::Image* img = buttonImg.Get()) img->texture = qMark;
}
