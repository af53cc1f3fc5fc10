#pragma once
#include "game/core/EventArgs.h"
#include "game/enemies/EnemyBehavior.h"

// Every wall bounce leaves along the wall's normal turned by a random whole angle, at the speed the piece came in.
class GeometricAnomalyBehavior : public EnemyBehavior {
public:
    static constexpr int LowestAngle = -50;  // degrees, drawn up to HighestAngle - 1
    static constexpr int HighestAngle = 50;
    static constexpr float TinyLength = 0.00001f;  // a turned normal shorter than this has no direction

    int sfxIndex = 1;  // the Opus's odd bounce sound alternates between two

    GeometricAnomalyBehavior();
    void Destroy() override { listeners.RemoveAll(); }

private:
    void OnWallHit(WallHitArgs& args);
};
