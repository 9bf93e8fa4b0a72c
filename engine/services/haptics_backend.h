#pragma once
// Device haptics: short preset feedbacks and the device's default vibration. The desktop build
// has no vibration motor, so the backend records what would have been felt and logs it.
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
