#include "app/RunScene.h"

#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/Application.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/GameBoard.h"
#include "game/core/GameBoardGenerator.h"
#include "game/core/GeneratorTemplates.h"
#include "game/core/GameManager.h"
#include "game/core/GamemodeAsset.h"
#include "game/core/LoadManager.h"
#include "game/core/Main.h"
#include "game/core/Player.h"
#include "game/core/PointManager.h"
#include "game/core/RunContent.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/MainMenu.h"
#include "game/progression/Map.h"
#include "game/progression/Roulette.h"
#include "game/progression/Shop.h"
#include "game/progression/ShopScreen.h"

namespace {

// Plays a whole run with no one at the controls: releases every shot, skips every pact offer, and reports each
// round and the run's end on standard output.
class AutoPlayer : public engine::Component {
public:
    static constexpr int ReleaseDelayFrames = 2;  // frames from a player turn's start to its shot

    void Start() override {
        EventManager::TurnStarted.Subscribe(this, &AutoPlayer::OnTurnStarted);
        EventManager::RoundEnded.Subscribe(this, &AutoPlayer::OnRoundEnded);
        const auto& modes = GamemodeAsset::LoadAll();
        if (modes.empty() || !MainMenu::Instance) {
            engine::Log::Error("Autoplay has no gamemode or no menu to start from.");
            engine::Application::Quit();
            return;
        }
        MainMenu::Instance->EnterGame(&modes.front(), false);
    }
    void OnDestroy() override {
        EventManager::TurnStarted.Unsubscribe(this, &AutoPlayer::OnTurnStarted);
        EventManager::RoundEnded.Unsubscribe(this, &AutoPlayer::OnRoundEnded);
    }
    void Update() override {
        Player* player = Player::Instance.Get();
        if (armed && player && player->CurrentState == PlayerState::PLACING && ++waited >= ReleaseDelayFrames) {
            player->CurrentState = PlayerState::FREE;
            armed = false;
        }
        if (GameUI::Instance)
            if (ShopScreen* offer = GameUI::Instance->ShopScreen.Get(); offer && offer->ScreenEnabled() &&
                                                                        !offer->CompletedPurchase)
                offer->Skip();
        if (!ended && MainMenu::Instance && MainMenu::Instance->ContentActive() && rounds > 0) {
            ended = true;
            std::printf("run over: %s after %d rounds\n", lastWon ? "victory" : "defeat", rounds);
            std::fflush(stdout);
            engine::Application::Quit();
        }
    }

private:
    void OnTurnStarted(TurnArgs& args) {
        if (args.TurnOwner == Player::Instance) {
            armed = true;
            waited = 0;
        }
    }
    void OnRoundEnded(RoundEndedArgs& args) {
        GameManager* gm = GameManager::Instance.Get();
        ++rounds;
        lastWon = args.Result == RoundResult::WIN;
        std::printf("round %d: encounter %d, phase %d, score %lld, goal %lld, %s\n", rounds,
                    gm ? gm->aggregatedIndex + 1 : 0, gm ? gm->currentPhase : 0, (long long)args.ScoreGained,
                    (long long)args.ScoreToAttain, lastWon ? "won" : "lost");
        std::fflush(stdout);
    }

    bool armed = false;
    int waited = 0;
    int rounds = 0;
    bool lastWon = false;
    bool ended = false;
};

}  // namespace

void BuildRunScene(engine::Scene& scene) {
    RunContent::RegisterTemplates();
    GeneratorTemplates::Register();  // what the board's generator makes
    scene.CreateObject("EventManager")->AddComponent<EventManager>();

    auto* boardObject = scene.CreateObject("GameBoard");
    boardObject->AddComponent<GameBoardGenerator>();
    boardObject->AddComponent<GameBoard>();
    auto* player = scene.CreateObject("Player")->AddComponent<Player>();
    player->CurrentState = PlayerState::FREE;
    auto* gameContent = scene.CreateObject("GameContent");
    auto* game = scene.CreateObject("Game")->AddComponent<Game>();
    game->Player = player;
    game->gameContent = gameContent;

    auto* points = scene.CreateObject("PointManager")->AddComponent<PointManager>();
    points->LoadTuning();
    scene.CreateObject("Shop")->AddComponent<Shop>();
    scene.CreateObject("Roulette")->AddComponent<Roulette>();
    scene.CreateObject("Map")->AddComponent<Map>();
    scene.CreateObject("GameManager")->AddComponent<GameManager>();
    scene.CreateObject("LoadManager")->AddComponent<LoadManager>();

    // The screens are in place before the canvas wakes and looks for them.
    auto* canvas = scene.CreateObject("Canvas");
    canvas->SetActive(false);
    scene.CreateObject("ShopScreen", &canvas->transform())->AddComponent<ShopScreen>();
    auto* menu = scene.CreateObject("MainMenu", &canvas->transform())->AddComponent<MainMenu>();
    menu->content = scene.CreateObject("MenuContent", &menu->transform());
    menu->main = scene.CreateObject("MenuMain", &menu->content->transform());
    menu->chooseGamemode = scene.CreateObject("ChooseGamemode", &menu->content->transform());
    menu->overwriteMenu = scene.CreateObject("Overwrite", &menu->content->transform());
    menu->chooseGamemode->SetActive(false);
    menu->overwriteMenu->SetActive(false);
    canvas->AddComponent<GameUI>();
    canvas->SetActive(true);

    auto* root = scene.CreateObject("Main");
    root->SetActive(false);
    root->AddComponent<Main>()->toDisable.push_back(gameContent);
    root->SetActive(true);
}

void BuildAutoplayScene(engine::Scene& scene) {
    BuildRunScene(scene);
    scene.CreateObject("AutoPlayer")->AddComponent<AutoPlayer>();
}
