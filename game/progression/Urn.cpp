#include "game/progression/Urn.h"

#include "engine/core/EngineReset.h"
#include "game/presentation/GameUI.h"
#include "game/progression/UrnScreen.h"

namespace {
// A test (or a scene) that ends while a modal message shows would otherwise leave the menu shut for the next engine.
[[maybe_unused]] const bool kMenuReopens = engine::EngineReset::Add([] { Urn::MenuEnabled = true; });
}  // namespace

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
