/*
 * Drives AudioService against a backend that records its calls, and checks bus levels, drawn
 * volume and pitch, source choice and log lines. Slider and switch values meet in one decibel
 * level per bus, while Play and Stop look a name up and act on the source made for it. The
 * fixture's Service() builds the service from the current tables on its first call, so tests that
 * change a table or want to catch build messages do so before calling it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_fixture.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace {

using audio_test::AudioFixture;
using Client::AudioService;
using engine::LogCapture;
using engine::LogLevel;
using engine::audio::AudioBus;
using engine::audio::AudioCall;

class AudioServiceTest : public ::testing::Test, protected AudioFixture {};

TEST_F(AudioServiceTest, AStartWithoutThePlayerRecordOrTheAudioTableStopsWithItsReason) {
    engine::audio::ClipLibrary clips;
    Client::Data::Core::SharedData noAudio;
    noAudio.PlayerData = &Player;
    EXPECT_THROW(
        {
            try {
                AudioService service(noAudio, Backend, clips);
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("no audio table"), std::string::npos);
                // Rethrown so that the outer EXPECT_THROW still sees the exception after its
                // message has been checked.
                throw;
            }
        },
        std::runtime_error);
    Client::Data::Core::SharedData noPlayer;
    noPlayer.AudioData = &Audio;
    EXPECT_THROW(AudioService(noPlayer, Backend, clips), std::runtime_error);
}

TEST_F(AudioServiceTest, SliderLevelAtItsEdges) {
    // From 0.1 up the level is 20 * log10(slider): 0.5 gives -6.0206 and 0.1 gives -20. A slider
    // below 0.1 drops straight to -80, and so does one that is not a number.
    struct Case {
        float Slider;
        float Db;
    } cases[] = {{0.0f, -80},       {0.05f, -80},     {0.099f, -80}, {0.1f, -20},
                 {0.2f, -13.9794f}, {0.5f, -6.0206f}, {1.0f, 0},     {std::nanf(""), -80}};
    for (const auto& c : cases) {
        Service().ChangeMusicVolume(c.Slider);
        Service().ChangeEffectsVolume(c.Slider);
        EXPECT_NEAR(Backend.BusLevel(AudioBus::Music), c.Db, 1e-3f) << c.Slider;
        EXPECT_NEAR(Backend.BusLevel(AudioBus::Effects), c.Db, 1e-3f) << c.Slider;
    }
}

// Switch on: the slider's level; switch off: silent. Whichever of the two changes last.
TEST_F(AudioServiceTest, SwitchesAndSlidersGiveOneEffectiveLevel) {
    enum Action { Slider, Switch };
    // The steps form one sequence, each starting from the state the last one left, so their order
    // matters: the slider moved to 1 while off is what makes the next switch-on give 0 dB.
    struct Step {
        const char* What;
        Action Do;
        float Value;  // the slider value, or 1 / 0 for the switch
        float Db;
    } steps[] = {
        {"slider to 0.2", Slider, 0.2f, -13.9794f},
        {"switch on plays the slider's level", Switch, 1, -13.9794f},
        {"switch off", Switch, 0, -80},
        {"slider moved while off stays silent", Slider, 1.0f, -80},
        {"switch on plays the moved slider", Switch, 1, 0},
        {"slider to 0 with the switch on", Slider, 0.0f, -80},
        {"slider back to 0.5", Slider, 0.5f, -6.0206f},
    };
    Service();
    for (AudioBus bus : {AudioBus::Music, AudioBus::Effects}) {
        const bool music = bus == AudioBus::Music;
        const AudioBus other = music ? AudioBus::Effects : AudioBus::Music;
        // A level that no step produces, so a stray write to the other bus would show.
        Backend.SetBusLevel(other, -3);
        for (const auto& s : steps) {
            // The settings store the new value first, then tell the service.
            if (s.Do == Slider) {
                (music ? Player.MusicVolume : Player.EffectsVolume) = s.Value;
                music ? Service().ChangeMusicVolume(s.Value) : Service().ChangeEffectsVolume(s.Value);
            } else {
                (music ? Player.IsMusicOn : Player.IsEffectsOn) = s.Value > 0;
                music ? Service().ToggleMusic(s.Value > 0) : Service().ToggleEffects(s.Value > 0);
            }
            EXPECT_NEAR(Backend.BusLevel(bus), s.Db, 1e-3f) << engine::audio::BusName(bus) << ": " << s.What;
            EXPECT_EQ(Backend.BusLevel(other), -3.0f) << s.What << ": the other bus is untouched";
        }
    }
}

TEST_F(AudioServiceTest, ApplyVolumeSettingsSetsBothBuses) {
    // The four switch combinations. A switch that is off gives -80 even when its slider stands at
    // 1, and the other bus keeps its own slider's level.
    struct Case {
        bool MusicOn, EffectsOn;
        float Music, Effects;
        float MusicDb, EffectsDb;
    } cases[] = {{true, true, 1.0f, 0.1f, 0, -20},
                 {false, true, 1.0f, 0.5f, -80, -6.0206f},
                 {true, false, 0.5f, 1.0f, -6.0206f, -80},
                 {false, false, 1.0f, 1.0f, -80, -80}};
    Service();
    for (const auto& c : cases) {
        Player.IsMusicOn = c.MusicOn;
        Player.IsEffectsOn = c.EffectsOn;
        Player.MusicVolume = c.Music;
        Player.EffectsVolume = c.Effects;
        // Drops the calls made so far, so the count below covers ApplyVolumeSettings alone: one
        // write per bus.
        Backend.ClearCalls();
        Service().ApplyVolumeSettings();
        EXPECT_NEAR(Service().MusicDecibels(), c.MusicDb, 1e-3f);
        EXPECT_NEAR(Service().EffectsDecibels(), c.EffectsDb, 1e-3f);
        EXPECT_EQ(Backend.CallsOf(AudioCall::Kind::SetBusLevel).size(), 2u);

        // A service made with these settings plays at these levels from the start.
        AudioFixture fresh;
        fresh.Player.IsMusicOn = c.MusicOn;
        fresh.Player.IsEffectsOn = c.EffectsOn;
        fresh.Player.MusicVolume = c.Music;
        fresh.Player.EffectsVolume = c.Effects;
        fresh.Service();
        EXPECT_NEAR(fresh.Backend.BusLevel(AudioBus::Music), c.MusicDb, 1e-3f);
        EXPECT_NEAR(fresh.Backend.BusLevel(AudioBus::Effects), c.EffectsDb, 1e-3f);
    }
}

TEST_F(AudioServiceTest, VolumeThenPitchAreDrawnWithinHalfTheirVariance) {
    Audio.sounds[0].volume = 0.8f;
    Audio.sounds[0].volumeVariance = 0.1f;
    Audio.sounds[0].pitch = 1.2f;
    Audio.sounds[0].pitchVariance = 0.2f;
    // A draw is a fraction of the base value: with volume variance 0.1, the draw -0.05 gives 0.8 *
    // 0.95 = 0.76, and with pitch variance 0.2, the draw 0.1 gives 1.2 * 1.1 = 1.32.
    struct Case {
        double VolumeDraw, PitchDraw;
        float Volume, Pitch;
    } cases[] = {
        {-0.05, 0.1, 0.8f * 0.95f, 1.2f * 1.1f},  // both ends of the ranges, volume drawn first
        {0.05, -0.1, 0.8f * 1.05f, 1.2f * 0.9f},
        {0.0, 0.0, 0.8f, 1.2f},
        {1.0, -1.0, 0.8f * 1.05f, 1.2f * 0.9f},  // the draws are bounded to +-variance/2
    };
    for (const auto& c : cases) {
        // The script supplies the next draws in order, so exchanging the volume and pitch draws
        // would change both results.
        engine::ScriptedRandom script{c.VolumeDraw, c.PitchDraw};
        Backend.ClearCalls();
        Service().Play("win");
        EXPECT_EQ(engine::Random::ScriptLeft(), 0u) << "one draw each for volume and pitch";
        auto plays = Backend.CallsOf(AudioCall::Kind::Play);
        ASSERT_EQ(plays.size(), 1u);
        EXPECT_NEAR(plays[0].Volume, c.Volume, 1e-5f);
        EXPECT_NEAR(plays[0].Pitch, c.Pitch, 1e-5f);
    }
}

TEST_F(AudioServiceTest, DefaultSpreadStaysInItsBand) {
    // A fixed seed makes the 400 plays draw the same values on each run, so the spread checks
    // below cannot fail by chance.
    engine::Random::Seed(11);
    // Each minimum starts above its band and each maximum below it, so the first play replaces all
    // four.
    float minV = 1, maxV = 0, minP = 2, maxP = 0;
    for (int i = 0; i < 400; ++i) {
        Service().Play("ui_click");
        const AudioCall& c = Backend.Calls().back();
        minV = std::min(minV, c.Volume), maxV = std::max(maxV, c.Volume);
        minP = std::min(minP, c.Pitch), maxP = std::max(maxP, c.Pitch);
    }
    // The bands are 0.75 and 1 with 5 percent either way: 0.75 * 0.95 = 0.7125 and 0.75 * 1.05 =
    // 0.7875. The small margin absorbs float rounding.
    EXPECT_GE(minV, 0.7125f - 1e-6f);
    EXPECT_LE(maxV, 0.7875f + 1e-6f);
    EXPECT_GE(minP, 0.95f - 1e-6f);
    EXPECT_LE(maxP, 1.05f + 1e-6f);
    EXPECT_LT(minV, 0.72f);  // the spread is really used
    EXPECT_GT(maxP, 1.04f);
}

TEST_F(AudioServiceTest, UnknownNameWarnsAndPlaysNothing) {
    Service();
    // The lookup is exact: a capital letter, a trailing space, an unlisted world and an empty name
    // all miss.
    for (const char* name : {"nope", "Win", "win ", "ost_world_7", ""}) {
        Backend.ClearCalls();
        engine::Random::Seed(1);
        LogCapture log;
        Service().Play(name);
        Service().Stop(name);
        const std::string expected = std::string("Sound: ") + name + " not found!";
        ASSERT_EQ(log.Lines().size(), 2u) << name;
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.Level, LogLevel::Warning);
            EXPECT_EQ(line.Text, expected);
        }
        EXPECT_TRUE(Backend.Calls().empty()) << name;
        // The lookup comes before the random draws, so an unknown name does not shift the random
        // sequence for later sounds.
        EXPECT_EQ(engine::Random::DrawCount(), 0u) << name << ": nothing drawn";
    }
}

TEST_F(AudioServiceTest, OneSourcePerSoundInTheJoinedOrder) {
    Service();
    // Eight sources for seven names: dup is listed twice, and its second entry, in the battle
    // list, is source 7.
    ASSERT_EQ(Backend.SourceCount(), 8);
    // Sounds, soundtrack, interface, shooting level, battle.
    struct Case {
        const char* Name;
        int Source;
        AudioBus Bus;
        bool Loops;
    } cases[] = {{"win", 0, AudioBus::Effects, false},        {"dup", 1, AudioBus::Effects, false},
                 {"ost_main_menu", 2, AudioBus::Music, true}, {"ost_world_0", 3, AudioBus::Music, true},
                 {"ui_click", 4, AudioBus::Effects, false},   {"block_hit", 5, AudioBus::Effects, false},
                 {"hit", 6, AudioBus::Effects, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(SourceOf(c.Name), c.Source) << c.Name;
        EXPECT_EQ(Backend.BusOf(c.Source), c.Bus) << c.Name;
        EXPECT_EQ(Backend.Loops(c.Source), c.Loops) << c.Name;
        ASSERT_NE(Backend.Clip(c.Source), nullptr) << c.Name;
        EXPECT_EQ(Backend.Clip(c.Source)->Name, "beep");
    }
}

TEST_F(AudioServiceTest, ReplayRestartsTheOneSourceAndRepeatedNamesUseTheFirst) {
    Service().Play("hit");
    Service().Play("hit");
    auto plays = Backend.CallsOf(AudioCall::Kind::Play);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].Source, plays[1].Source);
    EXPECT_EQ(Backend.PlayCount(SourceOf("hit")), 2);

    // Zero draws remove the spread, so the volume equals the listed one and tells the two dup
    // entries apart: 0.75 for source 1, 0.2 for source 7.
    engine::ScriptedRandom script{0.0, 0.0};
    Service().Play("dup");
    EXPECT_EQ(Backend.Calls().back().Source, 1);
    EXPECT_FLOAT_EQ(Backend.Calls().back().Volume, 0.75f);  // not the battle list's 0.2
    EXPECT_EQ(Backend.PlayCount(7), 0);
}

TEST_F(AudioServiceTest, StopsOneAllOrTheSoundtracks) {
    for (const char* n : {"win", "ost_main_menu", "ost_world_0", "hit"}) Service().Play(n);
    Service().Stop("win");
    EXPECT_FALSE(Backend.IsPlaying(SourceOf("win")));
    EXPECT_TRUE(Backend.IsPlaying(SourceOf("hit")));
    Service().StopAllSoundtracks();
    EXPECT_FALSE(Backend.IsPlaying(SourceOf("ost_main_menu")));
    EXPECT_FALSE(Backend.IsPlaying(SourceOf("ost_world_0")));
    EXPECT_TRUE(Backend.IsPlaying(SourceOf("hit")));
    EXPECT_EQ(Backend.CallsOf(AudioCall::Kind::Stop).size(), 3u);
    Backend.ClearCalls();
    Service().StopAllSounds();
    // Every source receives a stop, including those that were never started or are already
    // stopped.
    EXPECT_EQ(Backend.CallsOf(AudioCall::Kind::Stop).size(), 8u);
    EXPECT_FALSE(Backend.IsPlaying(SourceOf("hit")));
}

TEST_F(AudioServiceTest, BadListEntriesAreReportedAndStaySilent) {
    Audio.uiSounds[0].clip = "no_such_clip";
    Audio.shootingLevelSounds[0].mixer = "Master";
    LogCapture log;
    Service();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound: ui_click has no clip \"no_such_clip\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sound: block_hit has the unknown mixer \"Master\""));
    // The source is still made without its clip, so the name can be found and played.
    EXPECT_EQ(Backend.Clip(SourceOf("ui_click")), nullptr);
    // An unknown mixer name falls back to the effects bus, where the effects switch and slider
    // still govern it.
    EXPECT_EQ(Backend.BusOf(SourceOf("block_hit")), AudioBus::Effects);
    Service().Play("ui_click");  // still found, so no warning; the backend plays silence
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

}  // namespace
