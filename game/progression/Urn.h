#pragma once
#include "engine/core/Handle.h"
#include "game/presentation/GameInteractable.h"

namespace engine {
class Animator;
}

// The urn on the table that opens the in-run menu; Escape or Tab opens and closes it too.
class Urn : public GameInteractable {
public:
    static inline engine::Handle<Urn> Instance;
    // While false the in-run menu cannot be opened from the urn (while an enemy appears, while a modal message
    // shows); the menu's tabs and a pact selection open it regardless.
    static inline bool MenuEnabled = true;

    engine::Handle<engine::Animator> anim;  // plays "Click" when the urn opens; none plays nothing

    Urn() { MenuEnabled = true; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Interacted() override;

    // Closes the menu when it is shown, else opens it.
    void ToggleUrn();
    // The pacts page with every rarity, only while the main menu is not up and MenuEnabled holds.
    void OpenUrn();
};
