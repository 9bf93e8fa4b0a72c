#pragma once
// Device haptics: short preset feedbacks and the device's default vibration. The desktop build
// has no vibration motor, so its backend logs what would have been felt.
#include <string>
#include <vector>

namespace engine {

enum class HapticPreset { SoftImpact, MediumImpact };

const char* HapticPresetName(HapticPreset preset);

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void PlayPreset(HapticPreset preset) = 0;
    // One vibration of the device's default length.
    virtual void Vibrate() = 0;
};

struct HapticEvent {
    bool IsDefaultVibration = false;                 // true for Vibrate()
    HapticPreset Preset = HapticPreset::SoftImpact;  // meaningful when not a default vibration
};

// The desktop build's backend: each feedback only writes an info line "Haptics: <what>".
class LoggingHapticsBackend : public HapticsBackend {
public:
    void PlayPreset(HapticPreset preset) override;
    void Vibrate() override;
};

// Keeps every feedback, for tests.
class RecordingHapticsBackend : public HapticsBackend {
public:
    // Each feedback writes an info line "Haptics: <what>" when logging is on.
    explicit RecordingHapticsBackend(bool log = true) : _log(log) {}

    void PlayPreset(HapticPreset preset) override;
    void Vibrate() override;

    const std::vector<HapticEvent>& Events() const { return _events; }
    int PresetCount(HapticPreset preset) const;
    int VibrationCount() const;
    void Clear() { _events.clear(); }

private:
    bool _log;
    std::vector<HapticEvent> _events;
};

}  // namespace engine
