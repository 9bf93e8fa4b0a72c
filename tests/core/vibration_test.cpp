/*
 * Checks that haptic presets and the start-up vibration reach the backend when the player's
 * setting is on and are dropped when it is off. The fixture connects a real service to a recording
 * backend, and the tests change the setting in the player data and then read the recorded events.
 * The system test runs VibrationSystem in a fresh world for each setting, with the shared data and
 * the service injected before Init.
 */
#include <gtest/gtest.h>

#include "core/services/vibration/vibration_service.h"
#include "core/services/vibration/vibration_system.h"
#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "engine/core/log.h"
#include "engine/ecs/ecs.h"

namespace {

using engine::HapticPreset;

class VibrationTest : public ::testing::Test {
protected:
    // The members, _service included, are built before this body runs, so the service can see the
    // player data only by looking it up later through _shared.
    VibrationTest() { _shared.PlayerData = &_player; }
    ::Data::PlayerData _player;
    Client::Data::Core::SharedData _shared;
    engine::RecordingHapticsBackend _haptics;
    // Declared last because it is initialised from _shared and _haptics, which must exist by then.
    Client::VibrationService _service{_shared, _haptics};
};

TEST_F(VibrationTest, PresetsPlayOnlyWithVibrationOn) {
    struct Case {
        bool On;
        HapticPreset Preset;
        int Felt;
    } cases[] = {{true, HapticPreset::SoftImpact, 1},
                 {true, HapticPreset::MediumImpact, 1},
                 {false, HapticPreset::SoftImpact, 0},
                 {false, HapticPreset::MediumImpact, 0}};
    for (const auto& c : cases) {
        _haptics.Clear();
        _player.IsVibrationOn = c.On;
        engine::LogCapture log;
        _service.Vibrate(c.Preset);
        EXPECT_EQ(_haptics.PresetCount(c.Preset), c.Felt)
            << engine::HapticPresetName(c.Preset) << " on=" << c.On;
        // The total equals the count for the preset, which rules out an extra event of another
        // kind.
        EXPECT_EQ(_haptics.Events().size(), static_cast<size_t>(c.Felt));
        EXPECT_EQ(log.Contains(engine::LogLevel::Info,
                               std::string("Haptics: ") + engine::HapticPresetName(c.Preset)),
                  c.Felt == 1);
    }
}

TEST_F(VibrationTest, TheSettingIsReadAtEachCall) {
    _service.Vibrate(HapticPreset::SoftImpact);
    _player.IsVibrationOn = false;
    _service.Vibrate(HapticPreset::SoftImpact);
    _player.IsVibrationOn = true;
    _service.Vibrate(HapticPreset::MediumImpact);
    // Three calls leave two events: the one made while the setting was off is dropped, not kept
    // for later.
    ASSERT_EQ(_haptics.Events().size(), 2u);
    EXPECT_EQ(_haptics.Events()[0].Preset, HapticPreset::SoftImpact);
    EXPECT_EQ(_haptics.Events()[1].Preset, HapticPreset::MediumImpact);
}

TEST_F(VibrationTest, StartUpVibrationFollowsTheSetting) {
    for (bool on : {true, false}) {
        _haptics.Clear();
        _player.IsVibrationOn = on;
        engine::ecs::World world;
        engine::ecs::SystemGroup group(world, " - UPDATE");
        group.Add<Client::VibrationSystem>();
        group.Inject(_shared).Inject(_service);
        group.Init();
        group.Run();
        // The second run must add nothing, so the count stays at 1 with the setting on.
        group.Run();
        EXPECT_EQ(_haptics.VibrationCount(), on ? 1 : 0) << "on=" << on;
        EXPECT_EQ(_haptics.Events().size(), on ? 1u : 0u);
    }
}

}  // namespace
