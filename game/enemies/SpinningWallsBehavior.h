#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/presentation/utility/Rotate.h"

// Four diamond walls turn about the board's centre while a shot is under way, blocking the way off the board.
class SpinningWallsBehavior : public EnemyBehavior {
public:
    static constexpr const char* WallTemplate = "Prefabs/UtilityWalls/EWalls_Rotate";

    engine::Handle<engine::GameObject> wall;
    engine::Handle<Brackenfold::Utility::Rotate> rotate;  // the wall set's turning parent

    SpinningWallsBehavior();
    engine::Routine Appear() override;
    // The walls turn exactly while a shot is under way, from the release until the board has settled.
    void Tick() override;
    void Destroy() override;
};
