/*
 * Static calls forward to whichever player Current holds at that moment; without one, a sound
 * request is dropped and a spawn returns null. Queued sounds are passed on with no position.
 */
#include "game/core/EffectPlayer.h"

void EffectPlayer::QueueSFX(const std::string& name, float volume, bool newSource, bool pitchShift,
                            float desiredPitch) {
    if (EffectPlayer* player = Current.Get())
        player->PlaySFX(name, volume, std::nullopt, newSource, pitchShift, desiredPitch);
}

engine::VisualEffect* EffectPlayer::SpawnVFX(const std::string& name, const glm::vec3& position, float scale,
                                             bool renderOnTop) {
    if (EffectPlayer* player = Current.Get()) return player->PlayVFX(name, position, scale, renderOnTop);
    return nullptr;
}
