#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

struct GamemodeAsset;
namespace engine {
class Button;
}

// The menu the game opens on and comes back to after a run: a new run, Continue, the two web links and quit.
class MainMenu : public engine::Component {
public:
    static inline engine::Handle<MainMenu> Instance;

    static constexpr const char* MakerUrl = "https://brackenfold.games";
    static constexpr const char* ChatUrl = "https://discord.gg/brackenfold";

    engine::Handle<engine::GameObject> content;         // the menu's root
    engine::Handle<engine::GameObject> main;            // the panel of main buttons
    engine::Handle<engine::GameObject> chooseGamemode;  // the gamemode chooser
    engine::Handle<engine::GameObject> overwriteMenu;   // the prompt before a new run replaces the saved one
    engine::Handle<engine::Button> loadButton;          // Continue; kept in step with the saved run

    bool ContentActive() const { return content && content->ActiveSelf(); }

    void Awake() override;
    void OnDestroy() override;

    void EnterButtonPressed();
    void EnterGame(const GamemodeAsset* gamemode, bool multiplayer);
    // Continue; refused (logged) without a saved run.
    void LoadGame();
    void Reactivate();
    void Quit();
    void OpenUrl(const std::string& url);
    void OpenBrackenfold() { OpenUrl(MakerUrl); }
    void OpenDiscord() { OpenUrl(ChatUrl); }

    // Continue is offered exactly when a saved run is held.
    void RefreshLoadButton();

private:
    void Show(const engine::Handle<engine::GameObject>& object, bool shown);
};
