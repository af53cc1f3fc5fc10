#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/presentation/GameInteractable.h"

// The scroll lying on the table: a click unrolls it and, a moment later, opens the interface's scroll.
class TableScroll : public GameInteractable {
public:
    static inline engine::Handle<TableScroll> Instance;
    static constexpr float OpenDelay = 0.5f;  // from the click to the interface scroll opening, seconds

    // The table scroll's own animation state: "Open" and the "Bump" and "Impact" triggers, counted.
    bool Opened = false;
    int Bumps = 0;
    int Impacts = 0;

    void Awake() override;
    void OnDestroy() override;
    void Interacted() override;
    void Impact() { ++Impacts; }

private:
    engine::Routine OpenInterfaceScroll();
};
