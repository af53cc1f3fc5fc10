/*
 * Tallies the points gained since the player's turn began and turns their ratio to the score to
 * beat into one of three fire tiers. Event handlers feed the tally, Update compares it while a
 * turn is active, and Light switches renderers, effects and sounds to the tier reached. Ignite and
 * Extinguish fade emissionMultiplier up and down over several frames. The tier flags record what
 * has been lit and stop a tier from being lit twice, while extinguishing holds back new tiers
 * until the fire is out.
 */
#include "game/presentation/BoardFlames.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/services/Mathf.h"
#include "game/core/EffectPlayer.h"
#include "game/core/EventManager.h"
#include "game/core/Game.h"
#include "game/core/GameManager.h"
#include "game/core/Player.h"

namespace {

void SetRate(engine::VisualEffect* fx, float rate) {
    if (fx) fx->SetFloat("_RateScale", rate);
}

void SetValues(engine::MeshRenderer* r, float intensity, float speed) {
    if (!r) return;
    r->OwnMaterial().SetFloat("_Intensity", intensity);
    r->OwnMaterial().SetFloat("_Speed", speed);
}

void Show(engine::MeshRenderer* r, bool on) {
    if (r) r->SetEnabled(on);
}

}  // namespace

void BoardFlames::Start() {
    EventManager::SoulsChanged.Subscribe(this, &BoardFlames::OnSoulsChanged);
    EventManager::AlbedoChanged.Subscribe(this, &BoardFlames::OnAlbedoChanged);
    EventManager::RubedoChanged.Subscribe(this, &BoardFlames::OnRubedoChanged);
    EventManager::TurnStarted.Subscribe(this, &BoardFlames::OnTurnStarted);
    EventManager::TurnEnded.Subscribe(this, &BoardFlames::OnTurnEnded);
    EventManager::RoundEnded.Subscribe(this, &BoardFlames::OnRoundEnded);
}

// Mirrors Start: a handler subscribed there must be removed here, or its event would still call a
// destroyed component.
void BoardFlames::OnDestroy() {
    EventManager::SoulsChanged.Unsubscribe(this, &BoardFlames::OnSoulsChanged);
    EventManager::AlbedoChanged.Unsubscribe(this, &BoardFlames::OnAlbedoChanged);
    EventManager::RubedoChanged.Unsubscribe(this, &BoardFlames::OnRubedoChanged);
    EventManager::TurnStarted.Unsubscribe(this, &BoardFlames::OnTurnStarted);
    EventManager::TurnEnded.Unsubscribe(this, &BoardFlames::OnTurnEnded);
    EventManager::RoundEnded.Unsubscribe(this, &BoardFlames::OnRoundEnded);
}

// Souls start at 0 and both multipliers at 1, so gaining 50 Souls and 2 Albedo makes 50 × 3 × 1 =
// 150.
void BoardFlames::RecalculateLocalScore() { localScore = localSouls * localAlbedo * localRubedo; }

void BoardFlames::OnTurnStarted(TurnArgs& args) {
    // An empty owner is turned away first, since it would otherwise match a missing player, null
    // against null.
    if (!args.TurnOwner || args.TurnOwner.Get() != Player::Instance.Get()) return;
    localSouls = 0.0f;
    localAlbedo = localRubedo = 1.0f;
    localScore = 0.0f;
}

void BoardFlames::OnSoulsChanged(PointArgs& args) {
    // Losses are ignored, here and in the two handlers below, so the tally doesn't fall between
    // resets.
    if (args.AmountDelta <= 0.0f) return;
    localSouls += args.AmountDelta;
    RecalculateLocalScore();
}

void BoardFlames::OnAlbedoChanged(PointArgs& args) {
    if (args.AmountDelta <= 0.0f) return;
    localAlbedo += args.AmountDelta;
    RecalculateLocalScore();
}

void BoardFlames::OnRubedoChanged(PointArgs& args) {
    if (args.AmountDelta <= 0.0f) return;
    localRubedo += args.AmountDelta;
    RecalculateLocalScore();
}

void BoardFlames::EndFire() {
    // An Ignite still raising emissionMultiplier would work against the fade out, so it is stopped
    // first.
    if (activeRoutine.IsRunning()) StopRoutine(activeRoutine);
    activeRoutine = StartRoutine(Extinguish());
}

void BoardFlames::OnTurnEnded(TurnArgs& args) {
    const bool players = args.TurnOwner && args.TurnOwner.Get() == Player::Instance.Get();
    // The last turn is passed over here; OnRoundEnded calls EndFire as well.
    if (players && !args.LastTurn && OnFire()) EndFire();
}

void BoardFlames::OnRoundEnded(RoundEndedArgs&) {
    if (OnFire()) EndFire();
}

float BoardFlames::AmbienceTarget() const {
    // The first tier's flag is tested first, so a turn that climbed from it stays at its level.
    if (onFire1) return 0.2f;
    if (onFire2) return 0.4f;
    if (onFire3) return 0.6f;
    return 0.0f;
}

void BoardFlames::Update() {
    const Game* game = Game::Instance.Get();
    const bool turnActive = game && game->TurnActive;
    if (!extinguishing && turnActive) {
        const GameManager* gm = GameManager::Instance.Get();
        const float ratio = localScore / (gm ? gm->ScoreToBeat : 0.0f);
        // With a goal of 300, a score of 150 gives 0.5 and the first tier, 240 gives 0.8 and the
        // second, and 300 the third. A large gain can skip tiers.
        if (ratio < Tier2Ratio && double(ratio) > 0.4) SetTier1();
        else if (ratio > Tier2Ratio && ratio < Tier3Ratio) SetTier2();
        else if (ratio >= Tier3Ratio) SetTier3();
    }
    // Covers a fire still burning with no turn active, whichever events have come.
    if (!turnActive && !extinguishing && OnFire()) StartRoutine(Extinguish());
    if (OnFire()) {
        flareTimer += engine::Time::DeltaTime();
        // Progress stops at 1, so the curve's end value holds once the flare is over; a length of
        // zero goes straight there.
        const float k = animationTime > 0.0f ? std::clamp(flareTimer / animationTime, 0.0f, 1.0f) : 1.0f;
        curveValue = flareOffset.Evaluate(k) * emissionMultiplier;
        for (engine::MeshRenderer* r : {flameWavesMinor.Get(), flameWavesMajor.Get(), flameSparks.Get()})
            if (r) r->OwnMaterial().SetFloat("_EmissionIntensity", curveValue);
    }
    if (engine::AudioSource* ambience = flamesAmbient.Get())
        ambience->volume = engine::Mathf::MoveTowards(ambience->volume, AmbienceTarget(),
                                                      AmbienceSpeed * engine::Time::DeltaTime());
}

void BoardFlames::Light(const Tier& tier) {
    flareTimer = 0.0f;
    tier.flag = true;
    Show(flameWavesMinor.Get(), true);
    Show(flameWavesMajor.Get(), tier.majorOn);
    Show(flameSparks.Get(), true);
    for (engine::VisualEffect* fx : {t1FX.Get(), t2FX.Get(), t3FX.Get()}) SetRate(fx, fx == tier.fx ? 1.0f : 0.0f);
    // The null test keeps a tier without an effect from matching a missing t3FX and lighting these
    // flames.
    if (tier.fx && tier.fx == t3FX.Get()) SetRate(t3Flames.Get(), 1.0f);
    SetValues(flameWavesMinor.Get(), tier.minorIntensity, tier.minorSpeed);
    if (tier.setMajor) SetValues(flameWavesMajor.Get(), 2.83f, -0.6f);
    SetValues(flameSparks.Get(), tier.sparksIntensity, tier.sparksSpeed);
    if (engine::GameObject* burst = t3FlameBurst.Get()) {
        // Activating an object that is already active changes nothing, so it is switched off first
        // to start over.
        burst->SetActive(false);
        burst->SetActive(true);
    }
    EffectPlayer::QueueSFX("FlameFlare", 1.0f);
    EffectPlayer::QueueSFX(tier.zone, ZoneVolume);
    if (activeRoutine.IsRunning()) StopRoutine(activeRoutine);
    activeRoutine = StartRoutine(Ignite());
}

void BoardFlames::SetTier1() {
    // Update calls this on every frame the ratio stays in range; without the test the flare and
    // its sounds would restart each time.
    if (onFire1) return;
    // The values follow the order of Tier's fields, and the flag is passed by reference so that
    // Light can set it.
    Light({onFire1, false, t1FX.Get(), 4.0f, -0.07f, false, 5.5f, -0.5f, "Zone1"});
}

void BoardFlames::SetTier2() {
    if (onFire2) return;
    Light({onFire2, false, t2FX.Get(), 2.83f, -0.6f, false, 3.44f, -1.5f, "Zone2"});
}

void BoardFlames::SetTier3() {
    if (onFire3) return;
    Light({onFire3, true, t3FX.Get(), 2.83f, -2.6f, true, 3.44f, -1.5f, "Zone3"});
}

engine::Routine BoardFlames::Ignite() {
    // Starts from the present value, so climbing a tier at full emission ends at once without a
    // dip; from 0 it takes about 0.57 s.
    while (emissionMultiplier < 1.0f) {
        emissionMultiplier = std::clamp(emissionMultiplier + EmissionSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
        co_await engine::WaitForEndOfFrame();
    }
}

engine::Routine BoardFlames::Extinguish() {
    extinguishing = true;
    while (emissionMultiplier > 0.0f) {
        emissionMultiplier = std::clamp(emissionMultiplier - EmissionSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
        co_await engine::WaitForEndOfFrame();
    }
    // The flags stay set until the fade is done: OnFire keeps Update writing the falling emission,
    // and the ambience starts to sink only afterwards.
    onFire1 = onFire2 = onFire3 = false;
    extinguishing = false;
    Show(flameWavesMinor.Get(), false);
    Show(flameWavesMajor.Get(), false);
    Show(flameSparks.Get(), false);
    for (engine::VisualEffect* fx : {t1FX.Get(), t2FX.Get(), t3FX.Get(), t3Flames.Get()}) SetRate(fx, 0.0f);
    if (engine::GameObject* burst = t3FlameBurst.Get()) burst->SetActive(false);
    // Left in place, the old score could make Update light the tier again while a turn is active.
    localSouls = 0.0f;
    localAlbedo = localRubedo = 1.0f;
    localScore = 0.0f;
}
