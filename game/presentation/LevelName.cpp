#include "game/presentation/LevelName.h"

#include "engine/ui/Label.h"
#include "game/core/GameLevel.h"
#include "game/core/GameManager.h"

void LevelName::Awake() { Instance = this; }

void LevelName::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LevelName::OnEnable() {
    if (GameManager::Instance && GameManager::Instance->MultiplayerMode) return;
    StartRoutine(Refresh());
}

engine::Routine LevelName::Refresh() {
    // The run moves to its next level in the frame the screens open; the name is read once that frame is done.
    co_await engine::WaitForEndOfFrame();
    if (GameManager::Instance && nameText) nameText->SetText(GameLevelName(GameManager::Instance->CurrentLevelType()));
}

void LevelName::OverrideText(const std::string& s) {
    if (nameText) nameText->SetText(s);
}
