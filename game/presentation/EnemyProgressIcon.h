#pragma once
#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/PointerHandler.h"
#include "game/core/GameLevel.h"
#include "game/presentation/EnemyPortraits.h"
#include "game/presentation/GameInteractable.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine
class Enemy;

// One enemy of the run on the enemy pages: its kind portrait (a question mark where there is no enemy), the Opus
// mark on the current one, and its name and first phase's description on hover.
class EnemyProgressIcon : public GameInteractable, public engine::PointerHandler {
public:
    engine::Handle<engine::Image> icon;
    EnemyPortraits portraits;  // baseEnemy, challengeEnemy, bossEnemy
    std::shared_ptr<engine::Texture> qMark;
    engine::Handle<engine::Image> opusImg;
    std::shared_ptr<Enemy> e;  // the run list's enemy at this icon's position, or none
    GameLevel enemyLayer = GameLevel::NONE;

    void Awake() override;
    void OnEnable() override;
    void Entered() override;
    void Exited() override;
    void OnPointerEnter(const engine::PointerEventData&) override { Entered(); }
    void OnPointerExit(const engine::PointerEventData&) override { Exited(); }
};
