#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VisualEffect.h"
#include "engine/services/AnimationCurve.h"

struct PointArgs;
struct RoundEndedArgs;
struct TurnArgs;

// Sets the board on fire while the player's shot scores well: its own tally of this turn's gains (Souls × Albedo ×
// Rubedo, positive changes only) against the phase goal lights a tier above 40 %, above 70 % and from 100 %. The
// fire dies down when the turn is over. Nothing reads its state.
class BoardFlames : public engine::Component {
public:
    engine::Handle<engine::AudioSource> flamesAmbient;  // looping; only its volume is driven
    engine::Handle<engine::MeshRenderer> flameWavesMinor, flameWavesMajor, flameSparks;
    engine::Handle<engine::GameObject> t3FlameBurst;  // restarted at every tier change
    engine::Handle<engine::VisualEffect> t3Flames;
    engine::Handle<engine::VisualEffect> t1FX, t2FX, t3FX;
    engine::AnimationCurve flareOffset;  // emission over the flare's normalised time
    float animationTime = 1.0f;          // the flare's length, seconds

    static constexpr float Tier1Ratio = 0.4f, Tier2Ratio = 0.7f, Tier3Ratio = 1.0f;  // of the phase goal
    static constexpr float EmissionSpeed = 1.75f;  // emission factor per second, rising and falling
    static constexpr float AmbienceSpeed = 0.5f;   // ambience volume per second
    static constexpr float ZoneVolume = 0.7f;      // of the tier's zone sound

    float localSouls = 0.0f;
    float localAlbedo = 1.0f;
    float localRubedo = 1.0f;
    float localScore = 0.0f;
    bool onFire1 = false, onFire2 = false, onFire3 = false;
    float flareTimer = 0.0f;
    float curveValue = 0.0f;
    float emissionMultiplier = 0.0f;  // 0..1
    bool extinguishing = false;

    void SetTier1();
    void SetTier2();
    void SetTier3();
    engine::Routine Ignite();
    engine::Routine Extinguish();
    void RecalculateLocalScore();
    bool OnFire() const { return onFire1 || onFire2 || onFire3; }
    float AmbienceTarget() const;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Tier {
        bool& flag;
        bool majorOn;
        engine::VisualEffect* fx;
        float minorIntensity, minorSpeed;
        bool setMajor;
        float sparksIntensity, sparksSpeed;
        const char* zone;
    };
    void Light(const Tier& tier);
    void EndFire();
    void OnSoulsChanged(PointArgs& args);
    void OnAlbedoChanged(PointArgs& args);
    void OnRubedoChanged(PointArgs& args);
    void OnTurnStarted(TurnArgs& args);
    void OnTurnEnded(TurnArgs& args);
    void OnRoundEnded(RoundEndedArgs& args);

    engine::RoutineHandle activeRoutine;
};
