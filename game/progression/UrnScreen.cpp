#include "game/progression/UrnScreen.h"

#include "engine/core/Engine.h"
#include "game/core/EventManager.h"

void UrnScreen::DisableInstantly() {
    if (quitConfirmation) quitConfirmation->SetActive(false);
    if (desktopQuitConfirmation) desktopQuitConfirmation->SetActive(false);
    GameScreen::DisableInstantly();
}

void UrnScreen::QuitToMainMenu() {
    EventManager::ClearListeners();
    if (engine::Engine* e = engine::Engine::Instance()) e->LoadScene("Main");
}
