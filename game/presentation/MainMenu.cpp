/*
 * Switches the menu's panels and hands control to the run manager. A new run goes through the
 * gamemode chooser or the overwrite prompt to EnterGame, a saved one through LoadGame, and
 * Reactivate brings the menu back. Whether a saved run is held decides both the first branch and
 * the state of Continue.
 */
#include "game/presentation/MainMenu.h"

#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "engine/services/SystemBrowser.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/presentation/GameUI.h"
#include "game/progression/UrnScreen.h"

void MainMenu::Awake() { Instance = this; }

void MainMenu::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MainMenu::Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void MainMenu::EnterButtonPressed() {
    if (GameResources::CurrentGameState) Show(overwriteMenu, true);
    else Show(chooseGamemode, true);
}

void MainMenu::EnterGame(const GamemodeAsset* gamemode, bool multiplayer) {
    Show(content, false);
    // The root is hidden, but its panels are still reset, so the menu reopens on the main buttons
    // and not on the chooser.
    Show(main, true);
    Show(chooseGamemode, false);
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) {
        engine::Log::Error("There is no run manager; the run cannot start.");
        return;
    }
    // The gamemode is set first, so it is in place when the run starts.
    manager->SetGamemode(gamemode);
    manager->StartGame(false, multiplayer);
}

void MainMenu::LoadGame() {
    // A run that ended since the menu last showed has deleted the saved one.
    if (!GameResources::CurrentGameState) {
        engine::Log::Warning("There is no saved run to continue.");
        // Brings the button back in step, since it could still be pressed without a saved run.
        RefreshLoadButton();
        return;
    }
    Show(content, false);
    Show(main, true);
    Show(chooseGamemode, false);
    // The second argument is fixed, so a continued run is never multiplayer.
    if (GameManager* manager = GameManager::Instance.Get()) manager->StartGame(true, false);
}

void MainMenu::Reactivate() {
    // Stops the manager's routines before the menu shows, so none of them carries on behind it.
    if (GameManager* manager = GameManager::Instance.Get()) manager->StopAllRoutines();
    if (GameUI::Instance)
        if (UrnScreen* urn = GameUI::Instance->UrnScreen.Get(); urn && urn->ScreenEnabled()) urn->DisableInstantly();
    Show(content, true);
    Show(main, true);
    // The saved run may have appeared or gone while the menu was hidden.
    RefreshLoadButton();
}

void MainMenu::RefreshLoadButton() {
    if (loadButton) loadButton->interactable = GameResources::CurrentGameState != nullptr;
}

void MainMenu::Quit() { engine::Application::Quit(); }

void MainMenu::OpenUrl(const std::string& url) { engine::SystemBrowser::OpenUrl(url); }
