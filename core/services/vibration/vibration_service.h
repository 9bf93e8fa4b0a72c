#pragma once
// Haptic feedback that follows the player's vibration setting.
#include "engine/services/haptics_backend.h"

namespace Client::Data::Core {
class SharedData;
}

namespace Client {

class VibrationService {
public:
    VibrationService(Data::Core::SharedData& data, engine::HapticsBackend& haptics);

    // Plays the preset when vibration is switched on; otherwise does nothing.
    void Vibrate(engine::HapticPreset preset);
    // One vibration of the device's default length, also only when vibration is switched on.
    void VibrateDevice();

private:
    bool IsOn() const;

    Data::Core::SharedData& _data;
    engine::HapticsBackend& _haptics;
};

}  // namespace Client
