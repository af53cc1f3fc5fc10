#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Canvas.h"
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
    engine::Handle<engine::Canvas> canvas;  // the interface canvas; its camera is the main one
    glm::vec2 pactCrystalOffset{0.0f};      // canvas units from the projected point
    glm::vec2 shopLockOffset{0.0f};         // canvas units from the projected point

    // The table points the arrows follow: the pact crystal at the board's centre, and the shop's lock.
    static constexpr glm::vec3 PactCrystalPoint{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 ShopLockPoint{-0.7738f, 0.035f, -0.8149f};

    // Keeps each active arrow on its table point, as the camera sees it.
    void Update() override;

    static void Show(const engine::Handle<engine::GameObject>& pointer, bool shown) {
        if (pointer) pointer->SetActive(shown);
    }
};
