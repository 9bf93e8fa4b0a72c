#pragma once
// The settings' switches and sliders: each change is stored in the player data (and so saved
// with the progress), passed on to the audio service, and shown on the settings screen.
#include "ui/input/user_interface_input_system.h"

namespace Client {

class SettingScreenInputSystem : public UserInterfaceInputSystemWithAudio {
public:
    void Init() override;

private:
    void OnVibrationTriggerButtonTap();
    void OnEffectsTriggerButtonTap();
    void OnMusicTriggerButtonTap();
    void OnMusicVolumeChanged(float value);
    void OnEffectsVolumeChanged(float value);
    void UpdateView();
};

}  // namespace Client
