#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/presentation/GameScreen.h"

// The tutorials' pointers: arrows and highlights over the interface and the table, shown and hidden by the
// tutorial scripts. Each is set in the scene; one the scene does not have is none and is skipped.
class TutorialScreen : public GameScreen {
public:
    engine::Handle<engine::GameObject> Score;  // the round's goal
    engine::Handle<engine::GameObject> ChallengeIcon;
    engine::Handle<engine::GameObject> Souls;
    engine::Handle<engine::GameObject> Albedo;
    engine::Handle<engine::GameObject> Rubedo;
    engine::Handle<engine::GameObject> PactCrystalArrow;
    engine::Handle<engine::GameObject> ShopLockArrow;

    static void Show(const engine::Handle<engine::GameObject>& pointer, bool shown) {
        if (pointer) pointer->SetActive(shown);
    }
};
