#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

// The music's low-pass ("LowPassValue" on the mixer): the urn menu muffles the music while it is open.
class MusicManager : public engine::Component {
public:
    static inline engine::Handle<MusicManager> Instance;

    static constexpr float OpenHz = 22000.0f;        // the filter's cut-off when the music is clear, Hz
    static constexpr float CompressedHz = 2000.0f;   // the cut-off when the music is muffled, Hz
    static constexpr float RampSeconds = 1.0f;       // how long a change of the muffling takes, seconds

    void Awake() override;
    void OnDestroy() override;

    // Ramps the cut-off towards the muffled or the clear value; asking for the state already in force does nothing.
    void CompressAudio(bool b);
    // Clear at once; a running ramp is not stopped.
    void ResetCompression();
    bool AudioCompressed() const { return audioCompressed; }

private:
    engine::Routine Ramp(bool compress);

    bool audioCompressed = false;
    engine::RoutineHandle ramp;
};
