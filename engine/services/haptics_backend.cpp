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
    return "unknown";
}

void RecordingHapticsBackend::PlayPreset(HapticPreset preset) {
    _events.push_back(HapticEvent{false, preset});
    if (_log) Log::Info(Str("Haptics: ", HapticPresetName(preset)));
}

void RecordingHapticsBackend::Vibrate() {
    _events.push_back(HapticEvent{true, HapticPreset::SoftImpact});
    if (_log) Log::Info("Haptics: vibrate");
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
