#include "game/presentation/GameUI.h"

#include "engine/core/GameObject.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameScreen.h"
#include "game/presentation/GenericMessageScreen.h"
#include "game/presentation/MobileScreen.h"
#include "game/presentation/MainMenu.h"
#include "game/presentation/RoundEndScreen.h"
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
    for (auto* changed : {&EventManager::SoulsChanged, &EventManager::AlbedoChanged, &EventManager::RubedoChanged,
                          &EventManager::GoldChanged})
        changed->Subscribe(this, &GameUI::CountersChanged);
}

void GameUI::CountersChanged(PointArgs&) {
    const PointManager* points = PointManager::Instance.Get();
    if (!points) return;
    SetSoulAmount(points->SoulCount);
    SetAlbedoAmount(points->AlbedoCount);
    SetRubedoAmount(points->RubedoCount);
    SetCoinAmount(points->CoinCount);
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
}

void GameUI::OnDestroy() {
    for (auto* changed : {&EventManager::SoulsChanged, &EventManager::AlbedoChanged, &EventManager::RubedoChanged,
                          &EventManager::GoldChanged})
        changed->Unsubscribe(this, &GameUI::CountersChanged);
    if (Instance == this) Instance = nullptr;
}

void GameUI::SetGameState(const std::string& state) { gameState = state; }
