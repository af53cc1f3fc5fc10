#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

// The between-round map: where the player flicks at the next enemy or the shop.
class Map : public engine::Component {
public:
    static inline engine::Handle<Map> Instance;

    void Awake() override;
    void OnDestroy() override;

    // Goes on to the next enemy.
    engine::Routine MapLoop();
};
