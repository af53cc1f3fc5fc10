/*
 * Drives voices, the mixer, one-shots, clip loading and the AudioSource component against a null
 * backend, then reads gains, filter cutoffs and play counts back from that backend. The fixture
 * tests run on a clock that moves only when `now` is assigned, so every playback position can be
 * worked out by hand; the AudioSource test runs on engine frames instead. Backend, mixer settings,
 * clip cache and content root are reached through static calls and outlive a test, which is why
 * the tests reset or restore them around their work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The null backend on a clock the test moves by hand.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto backend = std::make_unique<NullAudioBackend>([this] { return now; });
        // Taken before the move, since `backend` is empty afterwards. Audio holds the ownership,
        // so this pointer is good only until TearDown replaces the backend.
        null = backend.get();
        Audio::UseBackend(std::move(backend));
        AudioMixer::Reset();
    }
    void TearDown() override {
        // The backend's clock reads `now` through the fixture, so the backend is taken out before
        // the fixture goes.
        Audio::UseBackend(nullptr);
        AudioMixer::Reset();
    }
    // A silent mono clip of seconds × rate samples: 0.5 s at the default rate gives 500 zeros.
    static std::shared_ptr<AudioClip> Clip(float seconds, int rate = 1000) {
        return std::make_shared<AudioClip>("test", std::vector<int16_t>(std::size_t(seconds * rate)), 1, rate);
    }
    // Gain of the newest voice the backend knows, or -1 when there is none, a value no expected
    // gain can match.
    float GainOf(AudioVoice& v) {
        v.SetTime(v.Time());  // makes sure the backend voice exists
        // Voice ids are handed out in order; the test's voice is the newest.
        const NullAudioBackend::VoiceState* s = nullptr;
        // Ids 1 to 99 are tried in rising order and the last hit wins, so the voice under test
        // must be the last one created.
        for (int id = 1; id < 100; ++id)
            if (auto* f = null->Find(id)) s = f;
        return s ? s->gain : -1.0f;
    }

    double now = 0.0;
    NullAudioBackend* null = nullptr;
};

}  // namespace

// Gain is 10^(dB/20), so decibels add where factors multiply: -6.0206 dB twice is -12.0412 dB, or
// 0.25. At -20 dB the bus gives 0.1, and a voice volume of 0.5 makes that 0.05. The clamped case
// takes +40 dB as +20 dB, a factor of 10, and 10 × 0.01 is 0.1.
TEST_F(AudioFixture, BusVolumesInDecibelsMultiplyDownToTheVoice) {
    struct Case {
        const char* name;
        float masterDb, busDb, volume;
        AudioBus bus;
        float want;
    } cases[] = {
        {"unity", 0, 0, 1, AudioBus::SFX, 1.0f},
        {"-6 dB on the bus", 0, -6.0206f, 1, AudioBus::SFX, 0.5f},
        {"master and bus add in dB", -6.0206f, -6.0206f, 1, AudioBus::MUSIC, 0.25f},
        {"the voice's own volume scales", 0, -20, 0.5f, AudioBus::DIALOGUE, 0.05f},
        {"20 ln 0.5 from the options", 0, 20.0f * std::log(0.5f), 1, AudioBus::SFX, std::pow(10.0f, std::log(0.5f))},
        {"-inf is silence", 0, -INFINITY, 1, AudioBus::SFX, 0.0f},
        {"NaN is silence", 0, NAN, 1, AudioBus::SFX, 0.0f},
        {"-80 dB is silence", 0, -80, 1, AudioBus::SFX, 0.0f},
        {"louder than +20 dB is clamped", 0, 40, 0.01f, AudioBus::SFX, 0.1f},
        {"master bus voice ignores the other buses", -6.0206f, -40, 1, AudioBus::MASTER, 0.5f},
    };
    for (const Case& c : cases) {
        AudioMixer::Reset();
        AudioMixer::SetBusVolumeDb(AudioBus::MASTER, c.masterDb);
        // A master voice has no second bus of its own, so its busDb goes to SFX to show that -40
        // dB there leaves the result at 0.5.
        if (c.bus != AudioBus::MASTER) AudioMixer::SetBusVolumeDb(c.bus, c.busDb);
        else AudioMixer::SetBusVolumeDb(AudioBus::SFX, c.busDb);
        // Made inside the loop, so each case starts with a voice that carries no settings over
        // from the last one.
        AudioVoice v;
        v.SetClip(Clip(1));
        v.SetBus(c.bus);
        v.SetVolume(c.volume);
        EXPECT_NEAR(GainOf(v), c.want, 1e-4f) << c.name;
    }
}

TEST_F(AudioFixture, MixerChangesReachVoicesAlreadyPlaying) {
    AudioVoice music;
    music.SetClip(Clip(2));
    music.SetBus(AudioBus::MUSIC);
    music.SetLoop(true);
    music.Play();
    // Set after Play, so the new gain has to reach a voice that already exists.
    ASSERT_TRUE(AudioMixer::SetFloat("MusicVolume", -6.0206f));
    EXPECT_NEAR(GainOf(music), 0.5f, 1e-4f);
    ASSERT_TRUE(AudioMixer::SetFloat("LowPassValue", 2000.0f));
    float cutoff = 0;
    ASSERT_TRUE(AudioMixer::GetFloat("LowPassValue", cutoff));
    EXPECT_EQ(cutoff, 2000.0f);
    // The backend state is read directly here, with no call on the voice in between that could
    // push the cutoff through.
    const NullAudioBackend::VoiceState* s = nullptr;
    for (int id = 1; id < 100; ++id)
        if (auto* f = null->Find(id)) s = f;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->lowPassHz, 2000.0f);

    int errors = 0;
    // The comparison adds 1 for an error and 0 for other levels. An unknown parameter has to
    // return false and log exactly one error.
    int id = Log::AddCallback([&](LogLevel l, const std::string&, const std::string&) { errors += l == LogLevel::Error; });
    EXPECT_FALSE(AudioMixer::SetFloat("NoSuchParameter", 1.0f));
    Log::RemoveCallback(id);
    EXPECT_EQ(errors, 1);
}

TEST_F(AudioFixture, VoicesKeepTimeOnTheNullBackend) {
    AudioVoice v;
    v.SetClip(Clip(1.0f));
    EXPECT_FLOAT_EQ(v.Length(), 1.0f);
    v.Play();
    EXPECT_TRUE(v.IsPlaying());
    now = 0.25;
    EXPECT_NEAR(v.Time(), 0.25f, 1e-5f);
    // The position reached so far is kept and only later time runs at the new speed: 0.25 + 0.25 ×
    // 2 = 0.75. The remaining 0.75 s of clip takes 0.375 s, which puts the end at 0.625.
    v.SetPitch(2.0f);  // twice as fast from here on
    now = 0.5;
    EXPECT_NEAR(v.Time(), 0.75f, 1e-5f);
    now = 0.7;
    EXPECT_FALSE(v.IsPlaying());  // ran out at 0.625
    // A voice that ran out reports the start, not its length.
    EXPECT_EQ(v.Time(), 0.0f);

    AudioVoice loop;
    loop.SetClip(Clip(1.0f));
    loop.SetLoop(true);
    loop.Play();
    // Three whole rounds of the 1 s clip and a quarter: 3.25 wraps to 0.25.
    now += 3.25;
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_NEAR(loop.Time(), 0.25f, 1e-4f);
    loop.Stop();
    EXPECT_FALSE(loop.IsPlaying());
}

// Both shots start at 0 with the same 0.5 s clip; one ends at 0.5 and the half-speed one at 1.0,
// so the checks at 0.6 and 1.1 fall just after each end.
TEST_F(AudioFixture, OneShotsAreFreedWhenTheyEnd) {
    auto clip = Clip(0.5f);
    Audio::PlayOneShot(clip, AudioBus::SFX, 1.0f, 1.0f);
    Audio::PlayOneShot(clip, AudioBus::SFX, 1.0f, 0.5f);  // half speed: lasts a second
    EXPECT_EQ(Audio::ActiveOneShots(), 2);
    now = 0.6;
    EXPECT_EQ(Audio::ActiveOneShots(), 1);
    now = 1.1;
    EXPECT_EQ(Audio::ActiveOneShots(), 0);
    // The backend's own voices must be gone too, not just the entries Audio counts.
    EXPECT_EQ(null->LiveVoices(), 0);
    Audio::PlayOneShot(nullptr, AudioBus::SFX, 1.0f);  // a missing clip plays nothing
    EXPECT_EQ(null->TotalPlays(), 2);
}

TEST_F(AudioFixture, MissingFilesAreLoggedOnceAndShippedSoundsLoad) {
    // A miss remembered from an earlier test would keep the warning from being logged here.
    AudioClip::ClearCache();
    int warnings = 0;
    int id = Log::AddCallback([&](LogLevel l, const std::string& m, const std::string&) {
        if (l == LogLevel::Warning && m.find("SFX/NoSuchSound") != std::string::npos) ++warnings;
    });
    EXPECT_EQ(AudioClip::Load("SFX/NoSuchSound"), nullptr);
    EXPECT_EQ(AudioClip::Load("SFX/NoSuchSound"), nullptr);
    Log::RemoveCallback(id);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(AudioClip::Load("../CMakeLists"), nullptr);

    auto click = AudioClip::Load("SFX/UIClick");
    ASSERT_NE(click, nullptr);
    EXPECT_GT(click->Length(), 0.01f);
    // Comparing pointers shows that the second load returns the cached clip.
    EXPECT_EQ(AudioClip::Load("SFX/UIClick"), click);  // decoded once
}

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/engine/core/CoreFixture.h"

TEST_F(CoreFixture, AnAudioSourceLoopsAndFollowsItsFields) {
    Audio::UseBackend(std::make_unique<NullAudioBackend>());  // on the engine's clock
    AudioMixer::Reset();
    GameObject* go = scene().CreateObject("music");
    auto* source = go->AddComponent<AudioSource>();
    source->clip = std::make_shared<AudioClip>("loop", std::vector<int16_t>(1000), 1, 1000);  // 1 s
    source->loop = true;
    source->outputBus = AudioBus::MUSIC;
    source->Play();
    // 75 frames of 0.02 s run one and a half times through the clip, leaving it at 0.5 s. The
    // tolerance is a little more than one frame.
    driver_->RunFrames(75);  // 1.5 s
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.5f, 0.03f);
    source->loop = false;  // taken over at the end of the frame
    // 0.6 s, longer than the half second left in the clip, so it ends once looping is off.
    driver_->RunFrames(30);
    EXPECT_FALSE(source->IsPlaying());
    // Started again so that the deactivation below has a playing source to stop.
    source->Play();
    go->SetActive(false);  // a disabled source stops
    EXPECT_FALSE(source->IsPlaying());
    Audio::UseBackend(nullptr);
}

#include <sys/stat.h>

#include "engine/core/LogCapture.h"
#include "engine/platform/Content.h"
#include "engine/services/Files.h"
#include "tests/engine/services/TempFolder.h"

TEST(AudioClipFiles, BrokenSoundFilesAreTriedOnceAndPlayNothing) {
    // Read while the root still points at the shipped content; further down it is switched to the
    // temporary folder.
    const auto shipped = Files::ReadBytes(Content::Root() + "/SFX/UIClick.ogg");
    ASSERT_TRUE(shipped.has_value());
    TempFolder root;
    std::filesystem::create_directory(root.Path() / "SFX");
    const auto sfx = root.Path() / "SFX";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;  // given the path without extension
        const char* said;
    };
    // The last two would be dangerous to read: opening a FIFO waits for a writer and /dev/zero has
    // no end. They must be turned down as "no sound file" before any decoding, while regular files
    // with bad contents get as far as "cannot decode".
    const Case cases[] = {
        {"truncated ogg",
         [&](auto& p) {
             ASSERT_TRUE(Files::WriteBytes(p.string() + ".ogg", std::span(shipped->data(), shipped->size() / 3)));
         },
         "cannot decode"},
        {"garbage wav", [](auto& p) { ASSERT_TRUE(Files::WriteText(p.string() + ".wav", "RIFF\x10junkjunkjunk")); },
         "cannot decode"},
        {"empty flac", [](auto& p) { ASSERT_TRUE(Files::WriteText(p.string() + ".flac", "")); }, "cannot decode"},
        {"FIFO", [](auto& p) { ASSERT_EQ(mkfifo((p.string() + ".ogg").c_str(), 0644), 0); }, "no sound file"},
        {"link to /dev/zero", [](auto& p) { std::filesystem::create_symlink("/dev/zero", p.string() + ".wav"); },
         "no sound file"},
    };
    const std::string oldRoot = Content::Root();
    Content::SetRoot(root.Path().string());
    AudioClip::ClearCache();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new name per case, so one case's remembered failure cannot answer for the next.
        const std::string name = "Broken" + std::to_string(n++);
        c.make(sfx / name);
        LogCapture log;
        for (int play = 0; play < 3; ++play) EXPECT_EQ(AudioClip::Load("SFX/" + name), nullptr);
        EXPECT_EQ(log.Warnings({name, c.said}), 1) << log.All();
        // Counts lines of every level, so the three loads may say nothing beyond that one warning.
        EXPECT_EQ(log.lines.size(), 1u);
    }
    Content::SetRoot(oldRoot);
    // Drops what was remembered under the temporary root before later tests load from the real
    // one.
    AudioClip::ClearCache();
}
