/*
 * Replaces the text of both labels at start, skipping a label that is not set.
 */
#include "game/presentation/QuitToDesktop.h"

void QuitToDesktop::Start() {
    if (engine::Label* label = t.Get()) label->SetText("Quit to Home");
    if (engine::Label* label = areYouSureText.Get()) label->SetText("Are you sure you want to quit to home?");
}
