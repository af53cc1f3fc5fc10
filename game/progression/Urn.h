#pragma once
#include "engine/core/Handle.h"
#include "game/presentation/GameInteractable.h"

// The urn on the table that opens the in-run menu.
class Urn : public GameInteractable {
public:
    static inline engine::Handle<Urn> Instance;
    // While false the in-run menu cannot be opened (while an enemy appears, while a modal message shows).
    static inline bool MenuEnabled = true;

    Urn() { MenuEnabled = true; }

    void Awake() override;
    void OnDestroy() override;
    void Interacted() override;
};
