#include "game/presentation/GameUI.h"

#include "engine/core/GameObject.h"
#include "game/core/PointManager.h"
#include "game/presentation/EnemyScreen.h"
#include "game/presentation/GameScreen.h"
#include "game/presentation/GenericMessageScreen.h"
#include "game/presentation/MobileScreen.h"
#include "game/presentation/MainMenu.h"
#include "game/presentation/PointText.h"
#include "game/presentation/PointsScreen.h"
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
    PointsScreen = FindBelow<::PointsScreen>(root);
}

void GameUI::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameUI::SetGameState(const std::string& state) { gameState = state; }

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
