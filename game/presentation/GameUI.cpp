/*
 * Publishes the canvas through Instance and gathers its screens when it wakes, so other code
 * reaches them from one handle. Start depends on that search having run, because it opens the main
 * menu through a handle the search filled.
 */
#include "game/presentation/GameUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameScreen.h"
#include "game/presentation/GenericMessageScreen.h"
#include "game/presentation/Leaderboards.h"
#include "game/presentation/MainMenu.h"
#include "game/presentation/MobileScreen.h"
#include "game/presentation/MultiplayerScreen.h"
#include "game/presentation/NotificationScreen.h"
#include "game/presentation/PointsScreen.h"
#include "game/presentation/RoundEndScreen.h"
#include "game/presentation/TutorialScreen.h"
#include "game/progression/RouletteScreen.h"
#include "game/progression/ShopScreen.h"
#include "game/progression/UrnScreen.h"

namespace {

// Passing true includes inactive objects, without which a screen that starts hidden would not be
// found.
template <class T>
engine::Handle<T> FindBelow(engine::GameObject& root) {
    return engine::Handle<T>(root.GetComponentInChildren<T>(true));
}

}  // namespace

void GameUI::Awake() {
    Instance = this;
    FindScreens();
}

void GameUI::FindScreens() {
    engine::GameObject& root = *gameObject();
    // The leading :: names the class; inside GameUI the bare name means the member handle.
    Leaderboards = FindBelow<::Leaderboards>(root);
    ShopScreen = FindBelow<::ShopScreen>(root);
    EnemyScreen = FindBelow<::EnemyScreen>(root);
    UrnScreen = FindBelow<::UrnScreen>(root);
    PointsScreen = FindBelow<::PointsScreen>(root);
    RouletteScreen = FindBelow<::RouletteScreen>(root);
    GenericMessageScreen = FindBelow<::GenericMessageScreen>(root);
    RoundEndScreen = FindBelow<::RoundEndScreen>(root);
    NotificationScreen = FindBelow<::NotificationScreen>(root);
    TutorialScreen = FindBelow<::TutorialScreen>(root);
    MultiplayerScreen = FindBelow<::MultiplayerScreen>(root);
    MobileScreen = FindBelow<::MobileScreen>(root);
    MainMenu = FindBelow<::MainMenu>(root);
}

void GameUI::Start() {
    if (MainMenu) MainMenu->gameObject()->SetActive(true);
}

void GameUI::OnDestroy() {
    // Cleared only by its current owner, so an old canvas destroyed after a new one woke does not
    // wipe the new one's entry.
    if (Instance == this) Instance = nullptr;
}

// The text is kept even when there is no label to show it.
void GameUI::SetGameState(const std::string& state) {
    gameState = state;
    if (gameStateText) gameStateText->SetText(state);
}
