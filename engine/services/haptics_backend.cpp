/*
 * Turns haptic requests into log lines or recorded events. The recording backend stores an event
 * first and then, with logging on, passes the request to a temporary logging backend, so both
 * write the same text. The counting methods scan the stored events.
 */
#include "engine/services/haptics_backend.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

const char* HapticPresetName(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::SoftImpact:
            return "soft impact";
        case HapticPreset::MediumImpact:
            return "medium impact";
    }
    // Reached for a value outside the enumeration, such as one made by a cast.
    return "unknown";
}

void LoggingHapticsBackend::PlayPreset(HapticPreset preset) {
    if (Log::Enabled(LogLevel::Info)) Log::Info(std::string("Haptics: ") + HapticPresetName(preset));
}

void LoggingHapticsBackend::Vibrate() {
    Log::Info("Haptics: vibrate");
}

void RecordingHapticsBackend::PlayPreset(HapticPreset preset) {
    _events.push_back(HapticEvent{false, preset});
    if (_log) LoggingHapticsBackend().PlayPreset(preset);
}

void RecordingHapticsBackend::Vibrate() {
    // The preset here is filler; PresetCount skips default vibrations, so it is not counted as a
    // soft impact.
    _events.push_back(HapticEvent{true, HapticPreset::SoftImpact});
    if (_log) LoggingHapticsBackend().Vibrate();
}

int RecordingHapticsBackend::PresetCount(HapticPreset preset) const {
    return static_cast<int>(std::count_if(_events.begin(), _events.end(), [&](const HapticEvent& e) {
        return !e.IsDefaultVibration && e.Preset == preset;
    }));
}

int RecordingHapticsBackend::VibrationCount() const {
    return static_cast<int>(std::count_if(_events.begin(), _events.end(),
                                          [](const HapticEvent& e) { return e.IsDefaultVibration; }));
}

}  // namespace engine
