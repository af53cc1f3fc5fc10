#pragma once

namespace engine::PhysicsTuning {

// Internal steps per fixed step. Thin discs at a 0.02 s step sink into each other at a few m/s of closing speed;
// two 0.01 s steps keep them apart at the speeds a flick reaches. More costs step time linearly.
inline constexpr int kSubsteps = 2;
// Gravity along -y, m/s².
inline constexpr float kGravity = 9.81f;
// Collision margin, m: Bullet's default of 0.04 is as thick as a disc. Shapes take at most this, and at most a fifth
// of their smallest half extent, so that rounded corners stay small against the shape.
inline constexpr float kMaxMargin = 0.004f;
// Contact points farther apart than this, m, do not count as touching (Bullet keeps points a little past zero
// distance so that resting contacts do not flicker).
inline constexpr float kTouchDistance = 0.001f;
// Continuous detection starts when a body moves more than this share of its smallest half extent in one step;
// below it a body cannot tunnel. The swept sphere is this share of that half extent.
inline constexpr float kCcdMotionShare = 0.5f;
inline constexpr float kCcdSweptShare = 0.8f;
// Bodies slower than these for two seconds go to sleep, m/s and rad/s. Bullet's defaults (0.8 m/s) would put a
// sliding disc to sleep in mid-glide.
inline constexpr float kSleepLinearSpeed = 0.02f;
inline constexpr float kSleepAngularSpeed = 0.05f;
// Queries and sweeps are cut at this length, m: Bullet loses precision on longer rays.
inline constexpr float kMaxQueryDistance = 1.0e4f;
// A body's default maximum linear speed, m/s: effectively none.
inline constexpr float kNoSpeedLimit = 1.0e30f;

}  // namespace engine::PhysicsTuning
