#pragma once
#include "game/progression/MiniPiece.h"

// The roulette's ball: a between-round piece that is also pulled towards the wheel's centre, whose top speed
// falls as the spin ages, and that goes once it leaves the wheel's height or has run for too long.
class RoulettePiece : public MiniPiece {
public:
    static constexpr float CentrePull = 650.0f;     // N, towards the world origin, where the wheel turns
    static constexpr float LowestHeight = -5.0f;    // units: below it the ball has left the wheel
    static constexpr float HighestHeight = 0.19f;   // units: above it the ball has jumped the wheel
    static constexpr float LongestSpin = 20.0f;     // seconds from firing; also the speed curve's length
    static constexpr float WheelRadius = 0.83f;     // units: triggers met within it sound as the wheel
    static constexpr float HitWheelVolume = 1.0f;

    float lifeTime = 0.0f;  // seconds since firing

    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void SetFired() override;

    MiniBoard* OwnBoard() const override;
};
