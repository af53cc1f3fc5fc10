/*
 * Handles a click on the table's scroll: it records the animation state at once and opens the
 * interface's scroll from a delayed routine.
 */
#include "game/presentation/TableScroll.h"

#include "game/presentation/UIScroll.h"

void TableScroll::Awake() { Instance = this; }

void TableScroll::OnDestroy() {
    // Leaves the handle alone if another scroll has since taken it.
    if (Instance == this) Instance = nullptr;
}

void TableScroll::Interacted() {
    GameInteractable::Interacted();
    Opened = true;
    ++Bumps;
    StartRoutine(OpenInterfaceScroll());
}

engine::Routine TableScroll::OpenInterfaceScroll() {
    co_await engine::WaitForSeconds(OpenDelay);
    if (UIScroll* scroll = UIScroll::Instance.Get()) scroll->SetOpen(true);
}
