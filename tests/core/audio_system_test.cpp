/*
 * Runs the audio system frame by frame behind a timer system to check when the saved volume
 * settings reach the backend. Init creates an entity with a volume request and a 0.5 s timer; the
 * timer system counts it down in scaled time, and once it has run out the audio system writes both
 * bus levels and the entity disappears. The timer system is added first, so that the request is
 * applied in the frame its delay ends.
 */
#include "core/services/audio/audio_system.h"

#include <gtest/gtest.h>

#include "audio_test_fixture.h"
#include "core/timers/timer_system.h"
#include "engine/core/time.h"
#include "engine/ecs/ecs.h"

namespace {

using audio_test::AudioFixture;
using engine::audio::AudioBus;
using engine::audio::AudioCall;
using DelayTimer = Client::ECS::CurrentGame::Mining::DelayTimer;

// Frames of 0.125 s of scaled time: exact in binary, so the frame the delay ends in is exact.
constexpr float Frame = 0.125f;
using FrameTimer = Client::TimerSystem<DelayTimer>;

class AudioSystemTest : public ::testing::Test, protected AudioFixture {
protected:
    // Time is global state: it is reset before and after each test, and one BeginFrame gives each
    // later Run the same step of 0.125 s.
    AudioSystemTest() {
        engine::Time::Reset();
        engine::Time::BeginFrame(Frame);
    }
    ~AudioSystemTest() override { engine::Time::Reset(); }
    void Start() {
        _group.Add<FrameTimer>();
        _group.Add<Client::AudioSystem>();
        _group.Inject(Shared).Inject(Service());
        _group.Init();
    }
    engine::ecs::World _world;
    engine::ecs::SystemGroup _group{_world, " - UPDATE"};
};

TEST_F(AudioSystemTest, InitPutsAHeldBackRequestOnANewEntity) {
    Start();
    // The filter takes only entities with both the request and its timer; no frame has run yet, so
    // the timer still holds its full 0.5.
    auto& requests = _world.Filter<engine::ecs::Inc<Client::InitVolumeRequest, Client::Timer<DelayTimer>>>();
    ASSERT_EQ(requests.Count(), 1);
    EXPECT_FLOAT_EQ(_world.Get<Client::Timer<DelayTimer>>(requests.First()).Value, 0.5f);
}

TEST_F(AudioSystemTest, SavedSettingsApplyOnceAfterTheStartDelay) {
    struct Case {
        bool MusicOn, EffectsOn;
        float Music, Effects;
        float MusicDb, EffectsDb;
    } cases[] = {
        {true, true, 1.0f, 0.5f, 0, -6.0206f},
        {true, true, 0.1f, 0.099f, -20, -80},
        {false, true, 1.0f, 1.0f, -80, 0},  // a switch saved off is silent from the start
        {true, false, 0.5f, 1.0f, -6.0206f, -80},
    };
    for (const auto& c : cases) {
        // A new service and world per case, because the request is used up once applied.
        AudioFixture f;
        f.Player.IsMusicOn = c.MusicOn;
        f.Player.IsEffectsOn = c.EffectsOn;
        f.Player.MusicVolume = c.Music;
        f.Player.EffectsVolume = c.Effects;
        engine::ecs::World world;
        engine::ecs::SystemGroup group(world, " - UPDATE");
        group.Add<FrameTimer>();
        group.Add<Client::AudioSystem>();
        group.Inject(f.Shared).Inject(f.Service());
        group.Init();
        f.Backend.ClearCalls();  // the service applied them once when it was made
        // The 0.5 s delay runs out in the fourth frame's timer pass.
        for (int frame = 1; frame <= 3; ++frame) {
            group.Run();
            EXPECT_TRUE(f.Backend.CallsOf(AudioCall::Kind::SetBusLevel).empty()) << "frame " << frame;
        }
        group.Run();
        auto levels = f.Backend.CallsOf(AudioCall::Kind::SetBusLevel);
        ASSERT_EQ(levels.size(), 2u);
        EXPECT_EQ(levels[0].Bus, AudioBus::Music);
        EXPECT_NEAR(levels[0].Decibels, c.MusicDb, 1e-3f);
        EXPECT_EQ(levels[1].Bus, AudioBus::Effects);
        EXPECT_NEAR(levels[1].Decibels, c.EffectsDb, 1e-3f);
        for (int frame = 5; frame <= 8; ++frame) group.Run();
        EXPECT_EQ(f.Backend.CallsOf(AudioCall::Kind::SetBusLevel).size(), 2u) << "applied once";
        EXPECT_EQ(world.EntityCount(), 0) << "the request entity is gone";
    }
}

TEST_F(AudioSystemTest, TheRequestWaitsWhileTimeStands) {
    engine::Time::SetTimeScale(0);
    // The new time scale needs a fresh frame to take effect, so the step becomes 0 before the
    // systems run.
    engine::Time::BeginFrame(Frame);
    _group.Add<FrameTimer>();
    _group.Add<Client::AudioSystem>();
    _group.Inject(Shared).Inject(Service());
    _group.Init();
    Backend.ClearCalls();
    // At normal speed 20 frames would be 2.5 s, five times the delay, so only the stopped time can
    // hold the request back.
    for (int i = 0; i < 20; ++i) _group.Run();
    EXPECT_TRUE(Backend.CallsOf(AudioCall::Kind::SetBusLevel).empty());
}

}  // namespace
