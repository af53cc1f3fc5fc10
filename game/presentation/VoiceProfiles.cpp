/*
 * Reads a voices file and fills the dialogue box's clip counts and clip time ranges, keyed by
 * profile.
 */
#include "game/presentation/VoiceProfiles.h"

#include <utility>

#include "engine/platform/ContentReader.h"
#include "game/presentation/EnemyScreen.h"

void VoiceProfiles::Apply(EnemyScreen& box, const std::string& resourcePath) {
    const engine::ContentReader root = engine::ContentReader::Open(resourcePath);
    for (const auto& [name, voice] : root.Members()) {
        GameLevel profile = GameLevel::NONE;
        // NONE parses as a level but has no voice, so it is refused too.
        if (!ParseGameLevel(name, profile) || profile == GameLevel::NONE) {
            voice.Error("is not a voice profile; left out");
            continue;
        }
        const int clips = voice.Int("Clips", 0, 0, MaxClips);
        const float shortest = voice["Played"][0].AsFloat(1.0f, 0.0f, 1.0f);
        // The first share is the lower bound of the second, which keeps the range from being
        // reversed.
        const float longest = voice["Played"][1].AsFloat(shortest, shortest, 1.0f);
        // Without clips, the box keeps whatever it already had for this profile.
        if (clips < 1) continue;
        box.ClipCount[profile] = clips;
        box.ClipTimes[profile] = std::make_pair(shortest, longest);
    }
}
