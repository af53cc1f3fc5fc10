#include "game/presentation/GameUI.h"

#include "engine/core/GameObject.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameScreen.h"
#include "game/presentation/GenericMessageScreen.h"
#include "game/presentation/MobileScreen.h"
#include "game/presentation/MainMenu.h"
#include "game/presentation/RoundEndScreen.h"
#include "game/presentation/TutorialScreen.h"
#include "game/progression/ShopScreen.h"
#include "game/progression/UrnScreen.h"

namespace {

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
    ShopScreen = FindBelow<::ShopScreen>(root);
    EnemyScreen = FindBelow<::EnemyScreen>(root);
    UrnScreen = FindBelow<::UrnScreen>(root);
    GenericMessageScreen = FindBelow<::GenericMessageScreen>(root);
    MobileScreen = FindBelow<::MobileScreen>(root);
    MainMenu = FindBelow<::MainMenu>(root);
    RoundEndScreen = FindBelow<::RoundEndScreen>(root);
    TutorialScreen = FindBelow<::TutorialScreen>(root);
}

void GameUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameUI::SetGameState(const std::string& state) { gameState = state; }
