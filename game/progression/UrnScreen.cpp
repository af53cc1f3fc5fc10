#include "game/progression/UrnScreen.h"

#include "engine/core/Engine.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/RoundEndScreen.h"
#include "game/presentation/Tooltip.h"
#include "game/save/GameState.h"

namespace {

EnemyScreen* DialogueBox() { return GameUI::Instance ? GameUI::Instance->EnemyScreen.Get() : nullptr; }

void CompressAudio(bool b) {
    if (MusicManager* music = MusicManager::Instance.Get()) music->CompressAudio(b);
}

bool RoundEndShown() {
    RoundEndScreen* tally = GameUI::Instance ? GameUI::Instance->RoundEndScreen.Get() : nullptr;
    return tally && tally->ScreenEnabled();
}

}  // namespace

void UrnScreen::HideConfirmations() {
    if (quitConfirmation) quitConfirmation->SetActive(false);
    if (desktopQuitConfirmation) desktopQuitConfirmation->SetActive(false);
}

void UrnScreen::EnableScreen() {
    if (RoundEndShown()) return;
    if (!ScreenEnabled())
        if (EnemyScreen* box = DialogueBox(); box && box->DisplayingMessage()) {
            box->DisableInstantly();
            hidDialogue = true;
        }
    GameScreen::EnableScreen();
    CompressAudio(true);
}

void UrnScreen::DisableScreen() {
    bool wasEnabled = ScreenEnabled();
    HideConfirmations();
    if (Tooltip::Instance) Tooltip::Instance->HideInfo(nullptr, true);
    CompressAudio(false);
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
    HideConfirmations();
    CompressAudio(false);
    GameScreen::DisableInstantly();
    // Whoever closes the menu at once (the round's end) hides the box too; nothing is brought back.
    hidDialogue = false;
}

void UrnScreen::QuitToMainMenu() {
    // A round on the board is not saved: the saved run keeps what its last save point wrote.
    if (!Game::Instance || !Game::Instance->GameActive()) GameState::SaveCurrentGameState();
    EventManager::ClearListeners();
    if (MusicManager* music = MusicManager::Instance.Get()) music->ResetCompression();
    if (engine::Engine* e = engine::Engine::Instance()) e->LoadScene("Main");
}
