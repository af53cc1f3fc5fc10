#include "game/core/Main.h"

#include "engine/ui/Button.h"
#include "game/core/EventManager.h"
#include "game/modifiers/DomainManager.h"
#include "game/save/GameState.h"

void Main::OnEnable() {
    // A fresh scene starts without the last scene's domains. The domain manager must wake before this.
    if (DomainManager* domains = DomainManager::Instance.Get()) domains->DestroyAllDomains();
    GameState::LoadPreviousGameState();
    if (loadButton) loadButton->interactable = GameState::CurrentGameState != nullptr;
    for (auto& object : toDisable)
        if (object) object->SetActive(false);
}

void Main::Start() { EventManager::GameStarted.Subscribe(this, &Main::OnGameStarted); }

void Main::OnDestroy() { EventManager::GameStarted.Unsubscribe(this, &Main::OnGameStarted); }

void Main::OnGameStarted(bool) {
    for (auto& object : toDisable)
        if (object) object->SetActive(true);
}
