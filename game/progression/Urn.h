#pragma once
#include "engine/core/Handle.h"
#include "game/presentation/GameInteractable.h"

// The urn on the table that opens the in-run menu; Escape or Tab opens and closes it too.
class Urn : public GameInteractable {
public:
    static inline engine::Handle<Urn> Instance;
    // While false the in-run menu cannot be opened (while an enemy appears, while a modal message shows).
    static inline bool MenuEnabled = true;

    Urn() { MenuEnabled = true; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Interacted() override;

    // Closes the menu when it is shown, else opens it.
    void ToggleUrn();
    // Only while the main menu is not up and MenuEnabled holds.
    void OpenUrn();
};
