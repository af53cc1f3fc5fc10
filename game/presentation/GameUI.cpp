#include "game/presentation/GameUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/EventManager.h"
#include "game/core/PointManager.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameScreen.h"
#include "game/presentation/GenericMessageScreen.h"
#include "game/presentation/Leaderboards.h"
#include "game/presentation/MainMenu.h"
#include "game/presentation/MobileScreen.h"
#include "game/presentation/MultiplayerScreen.h"
#include "game/presentation/NotificationScreen.h"
#include "game/presentation/PointText.h"
#include "game/presentation/PointsScreen.h"
#include "game/presentation/RoundEndScreen.h"
#include "game/presentation/TutorialScreen.h"
#include "game/progression/RouletteScreen.h"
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
    for (auto* changed : {&EventManager::SoulsChanged, &EventManager::AlbedoChanged, &EventManager::RubedoChanged,
                          &EventManager::GoldChanged})
        changed->Unsubscribe(this, &GameUI::CountersChanged);
    if (Instance == this) Instance = nullptr;
}

void GameUI::SetGameState(const std::string& state) {
    gameState = state;
    if (gameStateText) gameStateText->SetText(state);
}

namespace {

void Show(const engine::Handle<PointText>& label, float amount, bool displayAsInt) {
    if (label) label->SetAmount(amount, displayAsInt);
}

}  // namespace

void GameUI::SetCoinAmount(int amount) {
    coinAmount = amount;
    Show(coinText, float(amount), true);
}

void GameUI::SetSoulAmount(float amount) {
    soulAmount = amount;
    Show(soulText, amount, true);
    ShowProduct();
}

void GameUI::SetAlbedoAmount(float amount) {
    albedoAmount = amount;
    Show(albedoText, amount, true);
    ShowProduct();
}

void GameUI::SetRubedoAmount(float amount) {
    rubedoAmount = amount;
    Show(rubedoText, amount, true);
    ShowProduct();
}

void GameUI::SetScoreNeeded(float f) {
    scoreNeededAmount = f;
    Show(scoreNeeded, f, false);
}

void GameUI::ShowProduct() {
    if (!productText) return;
    const std::int64_t score = PointManager::Instance ? PointManager::Instance->GetFinalScore() : 0;
    productText->SetAmount(float(score), true);
}
