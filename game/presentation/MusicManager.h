#pragma once
#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/presentation/FXMusic.h"

// The game's music: twelve looping tracks that all play from the start, silent but the current one. A switch
// cross-fades the old track out and the new one in; the urn menu muffles the music through the mixer's low-pass
// ("LowPassValue") while it is open.
class MusicManager : public engine::Component {
public:
    static inline engine::Handle<MusicManager> Instance;

    static constexpr float OpenHz = 22000.0f;        // the filter's cut-off when the music is clear, Hz
    static constexpr float CompressedHz = 2000.0f;   // the cut-off when the music is muffled, Hz
    static constexpr float RampSeconds = 1.0f;       // how long a change of the muffling takes, seconds
    static constexpr float SwitchSeconds = 2.0f;     // how long a switch runs; the fade itself takes volumeMultiplier s

    float volumeMultiplier = 0.6f;  // the current track's volume, 0..1; fades move 1 per second

    engine::Handle<engine::AudioSource> mainSFX, shopSFX, enemySFX;
    engine::Handle<engine::AudioSource> slothMusic, envyMusic, greedMusic, wrathMusic, lustMusic, prideMusic,
        gluttonyMusic, devilMusic, didivAmbienceMusic, didivMusic;

    void Awake() override;
    void OnDestroy() override;

    // MAIN becomes the current track at the track volume and starts playing (the intro's end calls it).
    void StartMusic();
    // Makes type the current track: a cross-fade at 1 volume unit per second, or at once when instant. Restart
    // plays the new track from its start; asking for the current track only sets its volume back.
    void SetFXMusic(FXMusic type, bool restart = false, bool instant = false);
    // The current track falls silent; the next SetFXMusic brings music back.
    void StopMusic();
    void FXPlay(FXMusic type);

    // Ramps the cut-off towards the muffled or the clear value; asking for the state already in force does nothing.
    void CompressAudio(bool b);
    // Clear at once; a running ramp is not stopped.
    void ResetCompression();
    bool AudioCompressed() const { return audioCompressed; }

    FXMusic CurrentFX() const { return currentFX; }
    engine::AudioSource* Source(FXMusic type) const;
    engine::AudioSource* CurrentSource() const { return currentSource.Get(); }

private:
    engine::Routine Ramp(bool compress);
    engine::Routine Switch(FXMusic type, bool restart, bool instant);

    std::map<FXMusic, engine::Handle<engine::AudioSource>> sources;
    FXMusic currentFX = FXMusic::MAIN;
    engine::Handle<engine::AudioSource> currentSource;
    engine::RoutineHandle currentRoutine;
    bool audioCompressed = false;
    engine::RoutineHandle ramp;
};
