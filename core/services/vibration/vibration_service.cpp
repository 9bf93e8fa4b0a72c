/*
 * Passes haptic requests on to the backend only while the player's setting allows it, reading the
 * setting at each call so that a change counts from the next request.
 */
#include "core/services/vibration/vibration_service.h"

#include "data/player/player_data.h"
#include "data/shared/shared_data.h"

namespace Client {

VibrationService::VibrationService(Data::Core::SharedData& data, engine::HapticsBackend& haptics)
    : _data(data), _haptics(haptics) {}

bool VibrationService::IsOn() const {
    return _data.PlayerData->IsVibrationOn;
}

void VibrationService::Vibrate(engine::HapticPreset preset) {
    if (IsOn()) _haptics.PlayPreset(preset);
}

void VibrationService::VibrateDevice() {
    if (IsOn()) _haptics.Vibrate();
}

}  // namespace Client
