#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Label;
}
class GameScreen;
class ShopScreen;
class UrnScreen;
class GenericMessageScreen;
class MobileScreen;
class EnemyScreen;
class PointsScreen;
class RouletteScreen;
class RoundEndScreen;
class NotificationScreen;
class TutorialScreen;
class Leaderboards;
class MultiplayerScreen;
class MainMenu;

// Whether the players may place and fire.
enum class LockState : int { LOCKED = 0, UNLOCKED = 1 };

// The interface canvas: holds every screen and the count of open input locks.
class GameUI : public engine::Component {
public:
    static inline engine::Handle<GameUI> Instance;

    // Open input locks: a screen that locks the interface holds one while enabled, and a few enemy choices raise and
    // lower it around their own modal steps. Nothing clamps it; whoever raises it lowers it exactly once.
    // It belongs to the canvas, so a reloaded scene starts with none open.
    std::int32_t LockInstances = 0;

    // UNLOCKED exactly when no lock is open.
    ::LockState LockState() const { return LockInstances == 0 ? ::LockState::UNLOCKED : ::LockState::LOCKED; }
    // The lock state of the current canvas; UNLOCKED when there is none.
    static ::LockState CurrentLockState() { return Instance ? Instance->LockState() : ::LockState::UNLOCKED; }

    // The thirteen screens and panels, found below the canvas when it wakes; none where the scene has no such screen.
    engine::Handle<::Leaderboards> Leaderboards;
    engine::Handle<::ShopScreen> ShopScreen;
    engine::Handle<::EnemyScreen> EnemyScreen;
    engine::Handle<::UrnScreen> UrnScreen;
    engine::Handle<::PointsScreen> PointsScreen;
    engine::Handle<::RouletteScreen> RouletteScreen;
    engine::Handle<::GenericMessageScreen> GenericMessageScreen;
    engine::Handle<::RoundEndScreen> RoundEndScreen;
    engine::Handle<::NotificationScreen> NotificationScreen;
    engine::Handle<::TutorialScreen> TutorialScreen;
    engine::Handle<::MultiplayerScreen> MultiplayerScreen;
    engine::Handle<::MobileScreen> MobileScreen;
    engine::Handle<::MainMenu> MainMenu;

    // The centre state line ("PLAYER TURN", "ENEMY TURN" or empty), and the label that shows it.
    std::string gameState;
    engine::Handle<engine::Label> gameStateText;

    void Awake() override;
    // Shows the main menu: the game opens on it.
    void Start() override;
    void OnDestroy() override;

    void SetGameState(const std::string& state);

    // The HUD's counters and goal, as last set; the HUD's labels show them.
    int coinAmount = 0;
    float soulAmount = 0.0f;
    float albedoAmount = 0.0f;
    float rubedoAmount = 0.0f;
    float scoreNeeded = 0.0f;
    void SetCoinAmount(int amount) { coinAmount = amount; }
    void SetSoulAmount(float amount) { soulAmount = amount; }
    void SetAlbedoAmount(float amount) { albedoAmount = amount; }
    void SetRubedoAmount(float amount) { rubedoAmount = amount; }
    void SetScoreNeeded(float f) { scoreNeeded = f; }

    // Finds each of the thirteen below the canvas, inactive ones included.
    void FindScreens();
};
