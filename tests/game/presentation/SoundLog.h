/*
 * Test double that files each sound request as a name and a volume at the same index of two
 * growing lists, with both sound entry points ending in PlaySFX.
 */
#pragma once
#include <string>
#include <vector>

#include "game/core/EffectPlayer.h"

// Stands in for the effects manager: keeps the names of the sounds asked for, plays nothing.
class SoundLog : public EffectPlayer {
public:
    std::vector<std::string> sounds;
    std::vector<float> volumes;

    void Awake() override { Current = this; }
    void OnDestroy() override {
        // Checked first so that destroying an older log does not clear a newer one that has taken
        // its place.
        if (Current == this) Current = nullptr;
    }
    void PlaySFX(const std::string& name, float volume, std::optional<glm::vec3>, bool, bool, float) override {
        sounds.push_back(name);
        volumes.push_back(volume);
    }
    void ExecuteSFX(const std::string& name, float volume, std::optional<glm::vec3>, bool, bool, float) override {
        PlaySFX(name, volume, std::nullopt, false, false, 1.0f);
    }
    engine::VisualEffect* PlayVFX(const std::string&, const glm::vec3&, float, bool) override { return nullptr; }
    int Count(const std::string& name) const {
        int n = 0;
        for (const std::string& s : sounds) n += s == name;
        return n;
    }
};
