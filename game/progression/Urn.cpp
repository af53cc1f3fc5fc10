/*
 * Turns a click on the urn or a key press into opening the in-run menu. Both ways in end at
 * OpenUrn, which makes every check before it acts. Closing goes from ToggleUrn straight to the
 * screen, so MenuEnabled does not hold it back.
 */
#include "game/progression/Urn.h"

#include "engine/animation/Animator.h"
#include "engine/core/EngineReset.h"
#include "engine/input/Input.h"
#include "game/presentation/GameUI.h"
#include "game/presentation/MainMenu.h"
#include "game/progression/UrnScreen.h"

namespace {

// A test (or a scene) that ends while a modal message shows would otherwise leave the menu shut for the next engine.
[[maybe_unused]] const bool kMenuReopens = engine::EngineReset::Add([] { Urn::MenuEnabled = true; });

UrnScreen* Menu() { return GameUI::Instance ? GameUI::Instance->UrnScreen.Get() : nullptr; }

}  // namespace

void Urn::Awake() { Instance = this; }

void Urn::OnDestroy() {
    // Another urn may have taken Instance since, and must keep it.
    if (Instance == this) Instance = nullptr;
}

void Urn::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::ESCAPE) || engine::Input::GetKeyDown(engine::KeyCode::TAB))
        ToggleUrn();
}

void Urn::Interacted() {
    GameInteractable::Interacted();
    OpenUrn();
}

void Urn::ToggleUrn() {
    UrnScreen* screen = Menu();
    if (!screen) return;
    if (screen->ScreenEnabled()) screen->DisableScreen();
    else OpenUrn();
}

void Urn::OpenUrn() {
    if (MainMenu::Instance && MainMenu::Instance->ContentActive()) return;
    if (!MenuEnabled) return;
    UrnScreen* screen = Menu();
    if (!screen) return;
    // Triggered after the checks, so a refused opening plays nothing.
    if (engine::Animator* a = anim.Get()) a->SetTrigger("Click");
    screen->EnableAllRarities();
}
