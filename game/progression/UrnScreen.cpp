#include "game/progression/UrnScreen.h"

#include "engine/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/GameResources.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"

namespace {

EnemyScreen* DialogueBox() { return GameUI::Instance ? GameUI::Instance->EnemyScreen.Get() : nullptr; }

}  // namespace

void UrnScreen::EnableScreen() {
    if (!ScreenEnabled())
        if (EnemyScreen* box = DialogueBox(); box && box->DisplayingMessage()) {
            box->DisableInstantly();
            hidDialogue = true;
        }
    GameScreen::EnableScreen();
}

void UrnScreen::DisableScreen() {
    bool wasEnabled = ScreenEnabled();
    GameScreen::DisableScreen();
    if (wasEnabled) RestoreDialogue();
}

void UrnScreen::RestoreDialogue() {
    if (!hidDialogue) return;
    hidDialogue = false;
    if (EnemyScreen* box = DialogueBox()) {
        box->EnableScreen();
        box->ShowGraphics(true);
    }
}

void UrnScreen::DisableInstantly() {
    if (quitConfirmation) quitConfirmation->SetActive(false);
    if (desktopQuitConfirmation) desktopQuitConfirmation->SetActive(false);
    GameScreen::DisableInstantly();
    // Whoever closes the menu at once (the round's end) hides the box too; nothing is brought back.
    hidDialogue = false;
}

void UrnScreen::QuitToMainMenu() {
    // A round on the board is not saved: the saved run keeps what its last save point wrote.
    if (!Game::Instance || !Game::Instance->GameActive()) GameResources::SaveCurrentGameState();
    EventManager::ClearListeners();
    if (engine::Engine* e = engine::Engine::Instance()) e->LoadScene("Main");
}
