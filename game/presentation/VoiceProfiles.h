#pragma once
#include <string>

class EnemyScreen;

// The speakers' voices, authored in "Tuning/Voices": for each voice profile the number of its clips (under
// "SFX/<PROFILE>/", numbered from 1) and the range of the share of each clip played per typed stretch.
class VoiceProfiles {
public:
    static constexpr const char* TuningPath = "Tuning/Voices";
    static constexpr int MaxClips = 100;  // clips of one voice

    // Gives the dialogue box the voices of the file; an unknown profile or a bad entry is logged and left out.
    static void Apply(EnemyScreen& box, const std::string& resourcePath = TuningPath);
};
