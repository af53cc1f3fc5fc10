#include "game/progression/Urn.h"

#include "game/presentation/GameUI.h"
#include "game/progression/UrnScreen.h"

void Urn::Awake() { Instance = this; }

void Urn::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Urn::Interacted() {
    GameInteractable::Interacted();
    if (!MenuEnabled || !GameUI::Instance) return;
    UrnScreen* screen = GameUI::Instance->UrnScreen.Get();
    if (screen && !screen->ScreenEnabled()) screen->EnableScreen();
}
