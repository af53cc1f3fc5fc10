/*
 * Tests the sound and effect manager against a silent backend that counts plays and keeps its
 * voices for inspection. PlaySFX puts requests in a queue that drops repeated names and is flushed
 * every fifth frame end; ExecuteSFX plays at once. Effects and fresh sound copies are scene
 * objects with a limited life, so the tests compare object counts and handles before and after
 * time has passed. Log lines are collected to check what is reported and how often.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/services/Random.h"
#include "engine/ui/Button.h"
#include "game/presentation/FXManager.h"
#include "tests/engine/core/CoreFixture.h"

class FXManagerTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The raw pointer is taken before ownership moves to Audio, and it is valid until another
        // backend is put in its place.
        audio = backend.get();
        engine::Audio::UseBackend(std::move(backend));
        logId = engine::Log::AddCallback([this](engine::LogLevel level, const std::string& m, const std::string&) {
            if (level != engine::LogLevel::Info) lines.push_back(m);
        });
        engine::Log::SetEcho(false);
        // The button has to exist before the manager, which gives click sounds to the buttons it
        // finds when it wakes.
        button = scene().CreateObject("Button")->AddComponent<engine::Button>();
        fx = scene().CreateObject("FX")->AddComponent<FXManager>();
    }
    void TearDown() override {
        engine::Log::RemoveCallback(logId);
        engine::Log::SetEcho(true);
        // The base is torn down while this test's backend is still in place; after the swap below,
        // audio points to nothing valid.
        CoreFixture::TearDown();
        engine::Audio::UseBackend(std::make_unique<engine::NullAudioBackend>());
    }
    // The pitches of every voice the backend has seen playing one clip.
    std::vector<float> Pitches(const std::string& clipName) const {
        std::vector<float> out;
        for (int id = 1; id < 2000; ++id)
            if (auto* v = audio->Find(id))
                if (v->clip && v->clip->Name().find(clipName) != std::string::npos && v->plays > 0) out.push_back(v->pitch);
        return out;
    }

    engine::NullAudioBackend* audio = nullptr;
    std::vector<std::string> lines;
    int logId = 0;
    engine::Button* button = nullptr;
    FXManager* fx = nullptr;
};

TEST_F(FXManagerTest, QueueDropsAWaitingNameAndFlushesEveryFifthFrameEnd) {
    fx->PlaySFX("PieceHit1");  // before the executor has started: played at its first step
    driver_->RunFrames(1);
    EXPECT_EQ(audio->TotalPlays(), 1);

    fx->PlaySFX("PieceHit2", 0.5f);
    fx->PlaySFX("PieceHit2", 1.0f, std::nullopt, true, true, 1.0f);  // dropped: the first keeps its flags
    fx->PlaySFX("PieceHit3");
    ASSERT_EQ(fx->Requests.size(), 2u);
    // The dropped request asked for a source of its own; false here shows that it did not
    // overwrite the first one's flags.
    EXPECT_FALSE(fx->Requests[0].NewSource);
    driver_->RunFrames(3);  // frame ends 2..4 of the window
    EXPECT_EQ(audio->TotalPlays(), 1);
    driver_->RunFrames(1);  // the fifth frame end since the last flush
    EXPECT_EQ(audio->TotalPlays(), 3);
    EXPECT_TRUE(fx->Requests.empty());
    // PieceHit2 set 0.5 and PieceHit3 then 1.0, on the same source.
    EXPECT_FLOAT_EQ(fx->primarySFXSource->volume, 1.0f);  // the shared source keeps the last request's volume

    fx->PlaySFX("PieceHit2");  // the same name after the flush plays again
    // Five frames are one whole window, so a flush falls within them.
    driver_->RunFrames(5);
    EXPECT_EQ(audio->TotalPlays(), 4);

    button->Press();  // buttons that existed when the manager woke click
    driver_->RunFrames(5);
    EXPECT_EQ(audio->TotalPlays(), 5);
}

TEST_F(FXManagerTest, ExecuteBypassesTheQueueAndFreshCopiesLiveForTheClipLength) {
    driver_->RunFrames(1);
    fx->ExecuteSFX("PieceFire1", 0.75f);
    fx->ExecuteSFX("PieceFire1", 0.75f);
    // Two plays of one name with no frame run in between: neither the queue nor its dropping of
    // repeats applies.
    EXPECT_EQ(audio->TotalPlays(), 2);

    // A fixed seed makes the drawn pitches the same on every run.
    engine::Random::SetSeed(7);
    std::size_t before = scene().ObjectCount();
    for (int i = 0; i < 40; ++i) fx->ExecuteSFX("PieceHitPeg2", 1.0f, std::nullopt, true, true, 1.0f);
    std::vector<float> pitches = Pitches("PieceHitPeg2");
    ASSERT_EQ(pitches.size(), 40u);
    bool varied = false;
    for (float p : pitches) {
        EXPECT_GE(p, 0.8f);
        EXPECT_LE(p, 1.2f);
        varied = varied || p != pitches[0];
    }
    EXPECT_TRUE(varied);
    // Each of the 40 calls has added one object of its own to the scene.
    EXPECT_EQ(scene().ObjectCount(), before + 40);
    float length = engine::AudioClip::Load("SFX/PieceHitPeg2")->Length();
    driver_->RunSeconds(length + 0.05f);  // the copies go after the clip's length at pitch 1
    EXPECT_EQ(scene().ObjectCount(), before);

    fx->ExecuteSFX("NoSuchSound", 1.0f);  // the shared path reports nothing of its own
    // Counted after the first call, so anything logged during that call is left out and the one
    // new line belongs to the fresh-source call.
    std::size_t logged = lines.size();
    fx->ExecuteSFX("NoSuchSound", 1.0f, std::nullopt, true);
    ASSERT_EQ(lines.size(), logged + 1);
    EXPECT_EQ(lines.back(), "FXManager could not find AudioClip with name 'NoSuchSound'");
    EXPECT_EQ(scene().ObjectCount(), before);
}

TEST_F(FXManagerTest, EffectsTakeScaleSortingAndTheirDuration) {
    engine::VisualEffect* plain = fx->PlayVFX("Burst", glm::vec3(1, 0, 2), 1.0f, false);
    engine::VisualEffect* onTop = fx->PlayVFX("SpawnIn", glm::vec3(0), 2.0f, true);
    ASSERT_TRUE(plain && onTop);
    EXPECT_EQ(plain->sortingOrder, 0);
    EXPECT_EQ(onTop->sortingOrder, FXManager::OnTopSortingOrder);
    EXPECT_EQ(onTop->transform().LocalScale(), glm::vec3(2.0f));
    EXPECT_EQ(plain->transform().Position(), glm::vec3(1, 0, 2));
    // The raw pointer must not be used once the effect is destroyed; the handle can still be asked
    // and turns false.
    engine::Handle<engine::VisualEffect> burst(plain);
    driver_->RunSeconds(plain->GetFloat("_Duration") + 0.05f);
    EXPECT_FALSE(burst);

    // No frame runs between the two counts, so the SpawnIn effect, should it still be alive,
    // cannot alter the result.
    std::size_t before = scene().ObjectCount();
    std::size_t logged = lines.size();
    EXPECT_EQ(fx->PlayVFX("NoSuchEffect", glm::vec3(0)), nullptr);
    EXPECT_EQ(fx->PlayVFX("NoSuchEffect", glm::vec3(0)), nullptr);
    EXPECT_EQ(scene().ObjectCount(), before);
    EXPECT_EQ(fx->vfxCache.count("NoSuchEffect"), 0u);  // only found assets are kept
    ASSERT_GT(lines.size(), logged);
    EXPECT_EQ(lines.back(), "FXManager could not find VisualEffectAsset with name 'NoSuchEffect'");
}

TEST_F(FXManagerTest, ASecondManagerRemovesItself) {
    std::size_t logged = lines.size();
    FXManager* second = scene().CreateObject("FX2")->AddComponent<FXManager>();
    ASSERT_EQ(lines.size(), logged + 1);
    EXPECT_EQ(lines.back(), "There are multiple FXManager instances in the scene, destroying one.");
    // The newcomer is removed as it wakes, before any frame, and Instance stays with the first
    // manager.
    EXPECT_FALSE(second->IsAlive());
    EXPECT_EQ(FXManager::Instance.Get(), fx);
}

TEST_F(FXManagerTest, AnEffectWithoutADurationLivesTheDefaultLifeAndIsWarnedAboutOnce) {
    // Placed in the cache by hand, the asset is found under its name without a file. Its only
    // parameter is Intensity, so there is no _Duration to take a life from.
    fx->vfxCache["Endless"] = engine::VisualEffectAsset::Parse("Endless", R"({"params": {"Intensity": 1}})");
    ASSERT_TRUE(fx->vfxCache["Endless"]);
    const std::size_t logged = lines.size();
    engine::Handle<engine::VisualEffect> first(fx->PlayVFX("Endless", glm::vec3(0)));
    engine::Handle<engine::VisualEffect> second(fx->PlayVFX("Endless", glm::vec3(0)));
    ASSERT_TRUE(first && second);
    // Two effects were played but only one line was added, so the warning is given once per name.
    ASSERT_EQ(lines.size(), logged + 1);
    EXPECT_NE(lines.back().find("'Endless'; it is destroyed after 5 s"), std::string::npos) << lines.back();
    // The default life is 5 s: both effects are alive at 4.9 s and gone at 5.1 s.
    driver_->RunSeconds(FXManager::DefaultEffectLife - 0.1f);
    EXPECT_TRUE(first && second);
    driver_->RunSeconds(0.2f);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}
