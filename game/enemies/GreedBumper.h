#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

// A bumper that counts the Opus's hits and tells its listeners of each; other pieces bounce off it uncounted.
class GreedBumper : public engine::Component {
public:
    engine::Event<GreedBumper&> BumperHit;
    int Hits = 0;

    void OnCollisionEnter(const engine::Collision& collision) override;
};
