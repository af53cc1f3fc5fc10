#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/services/AnimationCurve.h"
#include "game/core/ScreenShake.h"

// Shakes the camera holder for impacts, scaled by the player's stored screen-shake setting.
class CameraShake : public ScreenShake {
public:
    static inline engine::Handle<CameraShake> Instance;
    static constexpr float StepsPerSecond = 160.0f;  // shake steps per second of shake
    static constexpr const char* ScaleSetting = "Settings-ScreenShake";

    engine::AnimationCurve intensity;  // the envelope over the shake, sampled from 0 to 1
    engine::RoutineHandle shakeRoutine;

    void OnEnable() override;
    void OnDestroy() override;

    // duration in seconds, amplitude in units of the holder's parent.
    void Shake(float duration, float amplitude) override;

private:
    engine::Routine ShakeRoutine(float duration, float amplitude);
};
