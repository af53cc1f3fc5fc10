#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/presentation/GameScreen.h"

// The in-run menu behind the urn.
class UrnScreen : public GameScreen {
public:
    // The two quit confirmations (to the main menu, to the desktop).
    engine::Handle<engine::GameObject> quitConfirmation;
    engine::Handle<engine::GameObject> desktopQuitConfirmation;

    void EnableScreen() override;
    void DisableScreen() override;
    void DisableInstantly() override;

    // Leaves the run for the main menu: saves the run when no round is on the board, the bus forgets every
    // listener, the music is clear again and the scene "Main" is loaded afresh.
    void QuitToMainMenu();

private:
    void HideConfirmations();
    void RestoreDialogue();
    bool hidDialogue = false;  // opening minimised a conversation's box, which closing brings back
};
