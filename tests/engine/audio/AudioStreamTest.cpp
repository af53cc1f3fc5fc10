#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStreamDecoder.h"
#include "tests/engine/core/LogCapture.h"

namespace {

TEST(AudioStream, AStreamedClipReadsOnlyItsHeaderAndItsDecoderReadsThePiecesInTurn) {
    // A clip an earlier test cached under another content folder would point at a file gone since.
    engine::AudioClip::ClearCache();
    auto clip = engine::AudioClip::LoadStreamed("Music/Main");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->Streamed());
    EXPECT_TRUE(clip->Samples().empty());  // nothing decoded up front
    EXPECT_NEAR(clip->Length(), 8.0f, 0.05f);
    EXPECT_EQ(engine::AudioClip::LoadStreamed("Music/Main"), clip);  // the header is read once

    auto decoder = engine::AudioStreamDecoder::Open(clip->StreamFile());
    ASSERT_TRUE(decoder);
    EXPECT_EQ(decoder->SampleRate(), clip->SampleRate());
    std::vector<int16_t> piece(4096 * std::size_t(decoder->Channels()));
    int64_t read = 0;
    for (int got; (got = decoder->Read(piece.data(), 4096)) > 0;) read += got;
    EXPECT_EQ(read, decoder->Frames());
    EXPECT_EQ(decoder->Read(piece.data(), 4096), 0);  // past the end
    ASSERT_TRUE(decoder->Seek(0));                      // a loop starts again from the top
    EXPECT_EQ(decoder->Read(piece.data(), 4096), 4096);
}

TEST(AudioStream, AMissingTrackIsLoggedOnceAndPlaysNothing) {
    LogCapture log;
    EXPECT_FALSE(engine::AudioClip::LoadStreamed("Music/NoSuchTrack"));
    EXPECT_FALSE(engine::AudioClip::LoadStreamed("Music/NoSuchTrack"));
    EXPECT_EQ(log.Warnings({"NoSuchTrack"}), 1);
    EXPECT_FALSE(engine::AudioStreamDecoder::Open("/nonexistent/file.ogg"));
}

TEST(AudioStream, EveryTrackTheMusicNamesIsShipped) {
    for (const char* track : {"Main", "Shop", "Sloth", "Wrath", "Envy", "Greed", "Lust", "Pride", "Gluttony", "Devil",
                              "DidivAmbience", "Didiv", "Intro", "FireAmbience"})
        EXPECT_TRUE(engine::AudioClip::LoadStreamed(std::string("Music/") + track)) << track;
}

}  // namespace
