/*
 * Checks the two audio backends and the conversion from decibels to gain that bus levels are given
 * in. The null backend plays nothing and is judged by the calls it logs, while the SDL backend
 * opens a dummy device and is judged by its channel states and volumes. Both get their sources
 * from a generated tone, and a source id from CreateSource is what the later play and stop calls
 * work on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"

namespace {

using namespace engine::audio;

// Gain is 10 to the power dB / 20, so -20 dB gives 0.1. From -80 dB down the gain is exactly 0,
// and a level that is not a number counts as silence.
TEST(Decibels, GainFollowsTheLevel) {
    struct Case {
        float Db;
        float Gain;
    } cases[] = {{0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f}, {-5, 0.5623f}, {-79.9f, 0.0001012f},
                 {-80, 0}, {-200, 0}};
    for (const auto& c : cases) EXPECT_NEAR(DecibelsToGain(c.Db), c.Gain, 1e-4f) << c.Db;
    EXPECT_EQ(DecibelsToGain(std::nanf("")), 0.0f);
}

// A square wave with 50 samples to a period, which is 441 Hz at 22050 samples a second, at half of
// full level.
std::shared_ptr<const AudioClip> Tone(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->Name = "tone";
    clip->SampleRate = 22050;
    for (int i = 0; i < static_cast<int>(seconds * 22050); ++i)
        clip->Samples.push_back(i % 50 < 25 ? 0.5f : -0.5f);
    return clip;
}

TEST(NullAudioBackend, RecordsWhatWouldBeHeard) {
    NullAudioBackend b;
    SourceId music = b.CreateSource(Tone(1), true, AudioBus::Music);
    SourceId hit = b.CreateSource(Tone(0.1f), false, AudioBus::Effects);
    EXPECT_EQ(b.SourceCount(), 2);
    EXPECT_TRUE(b.Loops(music));
    EXPECT_EQ(b.BusOf(hit), AudioBus::Effects);
    b.Play(hit, 0.7f, 1.02f);
    // A second play without a stop restarts the source; it counts as another play.
    b.Play(hit, 0.8f, 0.98f);
    EXPECT_TRUE(b.IsPlaying(hit));
    EXPECT_EQ(b.PlayCount(hit), 2);
    b.Stop(hit);
    EXPECT_FALSE(b.IsPlaying(hit));
    b.SetBusLevel(AudioBus::Music, -12);
    EXPECT_EQ(b.BusLevel(AudioBus::Music), -12);
    EXPECT_EQ(b.BusLevel(AudioBus::Effects), 0);
    auto plays = b.CallsOf(AudioCall::Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FLOAT_EQ(plays[1].Volume, 0.8f);
    EXPECT_FLOAT_EQ(plays[1].Pitch, 0.98f);
    b.Play(7, 1, 1);  // unknown source: logged, nothing recorded
    EXPECT_EQ(b.CallsOf(AudioCall::Kind::Play).size(), 2u);
}

class SdlBackend : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that the environment has already chosen.
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
        std::string error;
        _b = SdlAudioBackend::Open(&error);
        ASSERT_NE(_b, nullptr) << error;
    }
    std::unique_ptr<SdlAudioBackend> _b;
};

TEST_F(SdlBackend, PlayRestartsAndStopHalts) {
    // Five seconds is long enough that the clip does not end by itself between the checks.
    SourceId s = _b->CreateSource(Tone(5), false, AudioBus::Effects);
    EXPECT_FALSE(_b->IsPlaying(s));
    _b->Play(s, 1, 1);
    EXPECT_TRUE(_b->IsPlaying(s));
    _b->Play(s, 1, 1.05f);  // restart with a new pitch rebuilds the samples
    EXPECT_TRUE(_b->IsPlaying(s));
    _b->Stop(s);
    EXPECT_FALSE(_b->IsPlaying(s));
}

TEST_F(SdlBackend, BusLevelScalesPlayingChannels) {
    SourceId music = _b->CreateSource(Tone(5), true, AudioBus::Music);
    SourceId fx = _b->CreateSource(Tone(5), false, AudioBus::Effects);
    _b->Play(music, 1.0f, 1);
    _b->Play(fx, 0.5f, 1);
    // Channel volume is 128 times play volume times bus gain, rounded: -20 dB gives 12.8, so 13.
    // The last row goes back to 0 dB after silence and expects 128 again, so the level has to be
    // worked out from the play volume and not from the lowered one.
    struct Case {
        float Db;
        int Music;
    } cases[] = {{0, 128}, {-6.0206f, 64}, {-20, 13}, {-80, 0}, {0, 128}};
    for (const auto& c : cases) {
        _b->SetBusLevel(AudioBus::Music, c.Db);
        EXPECT_EQ(_b->ChannelVolume(music), c.Music) << c.Db;
        EXPECT_EQ(_b->ChannelVolume(fx), 64) << "the other bus is untouched at " << c.Db;
    }
    EXPECT_TRUE(_b->IsPlaying(music));  // a silent bus still plays
}

TEST_F(SdlBackend, EmptyClipsAndBadArgumentsAreHarmless) {
    // Creating a source from no clip still returns an id; playing it simply starts nothing.
    SourceId none = _b->CreateSource(nullptr, false, AudioBus::Effects);
    SourceId empty = _b->CreateSource(std::make_shared<AudioClip>(), false, AudioBus::Effects);
    _b->Play(none, 1, 1);
    _b->Play(empty, 1, 1);
    EXPECT_FALSE(_b->IsPlaying(none));
    EXPECT_FALSE(_b->IsPlaying(empty));
    SourceId s = _b->CreateSource(Tone(1), false, AudioBus::Effects);
    _b->Play(s, std::nanf(""), 0);  // bad volume plays silent, bad pitch plays as authored
    EXPECT_TRUE(_b->IsPlaying(s));
    EXPECT_EQ(_b->ChannelVolume(s), 0);
    // Ids that were not handed out, past the end or negative, are ignored.
    _b->Play(99, 1, 1);
    _b->Stop(-1);
    EXPECT_FALSE(_b->IsPlaying(99));
}

}  // namespace
