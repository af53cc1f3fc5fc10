/*
 * Checks how music, a low-pass filter and the stage lights change over time, by running a set
 * number of frames and reading the levels in between. One frame is 0.02 s, so 10 frames are 0.2 s.
 * The lighting fixture builds on the music fixture, because a boss's arrival silences the main
 * track as well as dimming the lights. The tests raise the game's events themselves: a boss
 * appears, a round starts, a round ends. Some changes take their first step inside the call that
 * starts them, which moves the expected values by one frame.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "game/core/EventManager.h"
#include "game/enemies/Enemy.h"
#include "game/presentation/LightingManager.h"
#include "game/presentation/MusicManager.h"
#include "game/presentation/OscillateLight.h"
#include "tests/engine/core/CoreFixture.h"
#include "tests/game/presentation/SoundLog.h"

namespace {

class MusicTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        engine::AudioMixer::Reset();
        scene().CreateObject("EventManager")->AddComponent<EventManager>();
        engine::GameObject* holder = scene().CreateObject("Music");
        // The holder stays inactive until the tracks are assigned, so that the manager becomes
        // active with its fields already set.
        holder->SetActive(false);
        music = holder->AddComponent<MusicManager>();
        music->volumeMultiplier = 0.6f;
        // Pointers to members let one loop give each field a source of its own. The sources start
        // at volume 0, so a volume read later was set by the manager or by the test itself.
        engine::Handle<engine::AudioSource> MusicManager::*fields[] = {
            &MusicManager::mainSFX,   &MusicManager::shopSFX,       &MusicManager::slothMusic,
            &MusicManager::wrathMusic, &MusicManager::envyMusic,    &MusicManager::greedMusic,
            &MusicManager::lustMusic, &MusicManager::prideMusic,    &MusicManager::gluttonyMusic,
            &MusicManager::devilMusic, &MusicManager::didivAmbienceMusic, &MusicManager::didivMusic};
        for (auto field : fields) {
            auto* source = scene().CreateObject("Track", &holder->transform())->AddComponent<engine::AudioSource>();
            source->volume = 0.0f;
            music->*field = source;
        }
        holder->SetActive(true);
    }
    float Volume(FXMusic type) { return music->Source(type)->volume; }
    MusicManager* music = nullptr;
};

TEST_F(MusicTest, ASwitchFadesAtOneUnitASecondAndRunsOnToTwoSeconds) {
    music->StartMusic();
    EXPECT_FLOAT_EQ(Volume(FXMusic::MAIN), 0.6f);
    music->SetFXMusic(FXMusic::GREED);  // the first step runs at once, with this frame's time step
    EXPECT_EQ(music->CurrentFX(), FXMusic::GREED);
    EXPECT_EQ(music->CurrentSource(), music->Source(FXMusic::GREED));
    driver_->RunFrames(10);
    // Taken after the fade has begun, so the difference below covers exactly ten steps and leaves
    // out the extra one made by the call.
    const float before = Volume(FXMusic::GREED);
    driver_->RunFrames(10);  // 0.2 s more: 0.2 louder, 0.2 quieter
    EXPECT_NEAR(Volume(FXMusic::GREED) - before, 0.2f, 1e-4f);
    // Both tracks move at the same rate, so while the fade runs their volumes add up to 0.6.
    EXPECT_NEAR(Volume(FXMusic::MAIN), 0.6f - Volume(FXMusic::GREED), 1e-4f);
    driver_->RunFrames(10);  // past 0.6 s: the fade is done
    EXPECT_FLOAT_EQ(Volume(FXMusic::GREED), 0.6f);
    EXPECT_NEAR(Volume(FXMusic::MAIN), 0.0f, 1e-6f);
    // The switch holds the tracks at their ends until 2 s, then lets go.
    driver_->RunFrames(60);  // about 1.6 s
    // Upsetting the volume shows whether the switch still writes it: one frame later it is back at
    // 0.6. The same change made after the 2 s stays.
    music->Source(FXMusic::GREED)->volume = 0.1f;
    driver_->RunFrames(1);
    EXPECT_FLOAT_EQ(Volume(FXMusic::GREED), 0.6f);
    driver_->RunFrames(25);
    music->Source(FXMusic::GREED)->volume = 0.1f;
    driver_->RunFrames(5);
    EXPECT_FLOAT_EQ(Volume(FXMusic::GREED), 0.1f);  // the switch is over
}

TEST_F(MusicTest, TheCurrentTrackOnlyGetsItsVolumeBackAndInstantAndStopActAtOnce) {
    music->StartMusic();
    driver_->RunFrames(5);
    // The play position before the stop; the check below shows that silencing the track and
    // bringing it back does not rewind it.
    const float played = music->Source(FXMusic::MAIN)->Time();
    music->StopMusic();
    EXPECT_FLOAT_EQ(Volume(FXMusic::MAIN), 0.0f);
    music->SetFXMusic(FXMusic::MAIN, true, false);  // restart is ignored for the current track
    EXPECT_FLOAT_EQ(Volume(FXMusic::MAIN), 0.6f);
    EXPECT_GE(music->Source(FXMusic::MAIN)->Time(), played);

    // No frame runs before the checks, so an instant switch must set both volumes within the call.
    music->SetFXMusic(FXMusic::SLOTH, true, true);
    EXPECT_FLOAT_EQ(Volume(FXMusic::MAIN), 0.0f);
    EXPECT_FLOAT_EQ(Volume(FXMusic::SLOTH), 0.6f);
    EXPECT_TRUE(music->Source(FXMusic::SLOTH)->IsPlaying() || !music->Source(FXMusic::SLOTH)->clip);
}

TEST_F(MusicTest, TheLowPassRampsOverASecondAndAClosingRampStartsFromTheMuffledEnd) {
    music->CompressAudio(true);
    // 45 frames are 0.9 s, just short of the one-second ramp; ten more carry it past the end,
    // where it must rest exactly on the limit.
    driver_->RunFrames(45);
    EXPECT_GT(engine::AudioMixer::LowPassCutoff(), MusicManager::CompressedHz);
    driver_->RunFrames(10);
    EXPECT_FLOAT_EQ(engine::AudioMixer::LowPassCutoff(), MusicManager::CompressedHz);
    music->CompressAudio(true);  // already so: nothing starts

    // Open and close within a quarter second: the closing ramp starts at 2000 Hz, not where the first stood.
    music->CompressAudio(false);
    driver_->RunFrames(12);
    music->CompressAudio(true);
    // The call has already made one step: 20000 × 0.02 puts the cutoff 400 Hz below OpenHz.
    EXPECT_NEAR(engine::AudioMixer::LowPassCutoff(), MusicManager::OpenHz - 20000.0f * 0.02f, 1.0f);
    driver_->RunFrames(60);
    EXPECT_FLOAT_EQ(engine::AudioMixer::LowPassCutoff(), MusicManager::CompressedHz);
    // A reset has no ramp: the filter is open as soon as the call returns.
    music->ResetCompression();
    EXPECT_FLOAT_EQ(engine::AudioMixer::LowPassCutoff(), MusicManager::OpenHz);
    EXPECT_FALSE(music->AudioCompressed());
}

// Adds a LightingManager with an overhead light, a boss spotlight that starts switched off, and
// three lower lights, each with its own flicker component. The inherited music manager is needed
// because the boss test also reads the main track's volume.
class LightingTest : public MusicTest {
protected:
    void SetUp() override {
        MusicTest::SetUp();
        sounds = scene().CreateObject("FX")->AddComponent<SoundLog>();
        engine::GameObject* holder = scene().CreateObject("Lighting");
        holder->SetActive(false);
        lighting = holder->AddComponent<LightingManager>();
        auto light = [&](const char* name, float intensity) {
            auto* l = scene().CreateObject(name)->AddComponent<engine::Light>();
            l->intensity = intensity;
            return l;
        };
        lighting->overheadLight = light("Overhead", 27.2f);
        lighting->overheadBoss = light("Boss", 27.2f);
        lighting->overheadBoss->SetEnabled(false);
        lighting->leftLight = left = light("Left", LightingManager::LeftNormal);
        lighting->rightLight = right = light("Right", LightingManager::RightNormal);
        lighting->scrollLight = light("Scroll", LightingManager::ScrollNormal);
        // Pairs each light with the manager's field for its flicker. Get() turns the handle into a
        // plain pointer, since the entries of the list must all have the same type.
        for (auto [l, field] : {std::pair{left, &LightingManager::leftOscillate},
                                std::pair{right, &LightingManager::rightOscillate},
                                std::pair{lighting->scrollLight.Get(), &LightingManager::scrollOscillate}}) {
            auto* o = l->gameObject()->AddComponent<OscillateLight>();
            o->l = l;
            o->amplitude = 0.0f;  // no flicker: the levels are read exactly
            lighting->*field = o;
        }
        holder->SetActive(true);
        boss = scene().CreateObject("Boss")->AddComponent<Enemy>();
        boss->IsBoss = true;
        driver_->RunFrames(1);
    }
    SoundLog* sounds = nullptr;
    LightingManager* lighting = nullptr;
    engine::Light* left = nullptr;
    engine::Light* right = nullptr;
    Enemy* boss = nullptr;
};

TEST_F(LightingTest, ABossDimsTheLightWaitsForTheFirstRoundThenTurnsOnItsSpotlight) {
    music->StartMusic();
    // The handlers run inside Raise, so the checks that follow need no frame.
    EventManager::EnemyAppeared.Raise(*boss);
    EXPECT_TRUE(lighting->InBossFight());
    EXPECT_FLOAT_EQ(Volume(FXMusic::MAIN), 0.0f);  // the boss's own track comes in with its SetFXMusic
    EXPECT_FALSE(lighting->leftOscillate->Enabled());
    driver_->RunFrames(12);  // a quarter second: half way down
    // By now about 27.2 − 34.4 × 0.24 = 18.9, or 18.3 if the call itself made a step; both lie
    // above 17.
    EXPECT_GT(lighting->overheadLight->intensity, 17.0f);
    // The ramp stops once its timer passes 0.5 s, so its last write is one step short of 10.
    driver_->RunFrames(15);
    const float dimmed = lighting->overheadLight->intensity;
    // The tolerance is one step of the ramp: 17.2 in half a second is 34.4 a second, or 0.688 a
    // frame.
    EXPECT_NEAR(dimmed, 10.0f, 17.2f * 2.0f * 0.02f + 1e-4f);
    driver_->RunFrames(5);
    EXPECT_EQ(lighting->overheadLight->intensity, dimmed);
    driver_->RunFrames(100);  // no round yet: no spotlight
    EXPECT_EQ(sounds->Count("Spotlight"), 0);
    RoundStartedArgs second{2};
    EventManager::RoundStarted.Raise(second);  // only the first phase's round counts
    driver_->RunFrames(5);
    EXPECT_EQ(sounds->Count("Spotlight"), 0);
    RoundStartedArgs first{1};
    EventManager::RoundStarted.Raise(first);
    // After two frames the sound has played but the spotlight is still off. It comes on within the
    // next 20 frames, and the overhead light goes off.
    driver_->RunFrames(2);
    EXPECT_EQ(sounds->Count("Spotlight"), 1);
    EXPECT_FALSE(lighting->overheadBoss->Enabled());
    driver_->RunFrames(20);
    EXPECT_TRUE(lighting->overheadBoss->Enabled());
    EXPECT_FALSE(lighting->overheadLight->Enabled());
    // The side lights went down to the boss's levels at 2 a second.
    EXPECT_FLOAT_EQ(left->intensity, LightingManager::SideBoss);
    EXPECT_FLOAT_EQ(lighting->scrollLight->intensity, LightingManager::ScrollBoss);
}

TEST_F(LightingTest, AfterTheBossesFinalRoundTheLightComesBackAndTheFlickerWaitsForEachLevel) {
    EventManager::EnemyAppeared.Raise(*boss);
    driver_->RunFrames(200);
    RoundEndedArgs notFinal;
    // A round end ends the fight only when it is marked as the final phase; until then the boss
    // lighting stays.
    notFinal.FinalPhase = false;
    EventManager::RoundEnded.Raise(notFinal);
    EXPECT_TRUE(lighting->InBossFight());
    RoundEndedArgs final;
    final.FinalPhase = true;
    EventManager::RoundEnded.Raise(final);
    EXPECT_FALSE(lighting->InBossFight());
    EXPECT_TRUE(lighting->overheadLight->Enabled());
    EXPECT_FALSE(lighting->overheadBoss->Enabled());
    driver_->RunFrames(27);
    EXPECT_NEAR(lighting->overheadLight->intensity, 27.2f, 17.2f * 2.0f * 0.02f + 1e-4f);
    // 3.55 → 6.79 at 2 a second takes 1.62 s; the left light (to 7.17) takes 1.81 s.
    driver_->RunFrames(60);
    EXPECT_FLOAT_EQ(right->intensity, LightingManager::RightNormal);
    EXPECT_LT(left->intensity, LightingManager::LeftNormal);
    EXPECT_FALSE(lighting->leftOscillate->Enabled());
    // 2.34 s in all, past the left light's 1.81 s, so its flicker may run again.
    driver_->RunFrames(30);
    EXPECT_FLOAT_EQ(left->intensity, LightingManager::LeftNormal);
    EXPECT_TRUE(lighting->leftOscillate->Enabled());
    EXPECT_TRUE(lighting->rightOscillate->Enabled());
}

}  // namespace
