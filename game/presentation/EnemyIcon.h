#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/presentation/EnemyPortraits.h"

namespace engine {
class Image;
}
class Enemy;

// The kind portrait of the current enemy, or of the next one; refreshed each time it is shown.
class EnemyIcon : public engine::Component {
public:
    engine::Handle<engine::Image> enemyImage;
    EnemyPortraits portraits;  // baseEnemy, challengeEnemy, bossEnemy
    bool next = false;         // the next enemy instead of the current one

    void OnEnable() override;

    // The run's next or current enemy; none between runs.
    static Enemy* ShownEnemy(bool next);

private:
    engine::Routine Refresh();
};
