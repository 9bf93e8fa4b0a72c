/*
 * Init ties five events of the SettingScreen group to handlers of one shape: change a field of the
 * player data, pass the new value to the audio service, then redraw through UpdateView. The
 * vibration handler differs in that it has no service call. The handlers keep no state of their
 * own, so the player data is what the next tap works from.
 */
#include "ui/input/setting_screen_input_system.h"

#include "data/player/player_data.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/settings/setting_screen.h"

namespace Client {

using Infrastructure::UI::BaseUI::SubscribeOnce;

void SettingScreenInputSystem::Init() {
    auto& events = _eventBus->SettingScreen;
    // A switch handler subscribed twice would flip its flag twice per tap and so leave it
    // unchanged. SubscribeOnce removes an earlier subscription of the same handler, so a repeated
    // Init does not cause that.
    SubscribeOnce(events.VibrationTriggerButtonTap, this,
                  &SettingScreenInputSystem::OnVibrationTriggerButtonTap);
    SubscribeOnce(events.EffectsTriggerButtonTap, this, &SettingScreenInputSystem::OnEffectsTriggerButtonTap);
    SubscribeOnce(events.MusicTriggerButtonTap, this, &SettingScreenInputSystem::OnMusicTriggerButtonTap);
    SubscribeOnce(events.MusicVolumeChanged, this, &SettingScreenInputSystem::OnMusicVolumeChanged);
    SubscribeOnce(events.EffectsVolumeChanged, this, &SettingScreenInputSystem::OnEffectsVolumeChanged);
}

// The audio service reads the other half of each bus's setting from the player data, so every
// handler stores first and tells the service after.

void SettingScreenInputSystem::OnVibrationTriggerButtonTap() {
    _data->PlayerData->IsVibrationOn = !_data->PlayerData->IsVibrationOn;
    UpdateView();
}

void SettingScreenInputSystem::OnEffectsTriggerButtonTap() {
    _data->PlayerData->IsEffectsOn = !_data->PlayerData->IsEffectsOn;
    // The flag has already been flipped, so the service gets the new state: if effects were on
    // before the tap, false is passed.
    _audioService->ToggleEffects(_data->PlayerData->IsEffectsOn);
    UpdateView();
}

void SettingScreenInputSystem::OnMusicTriggerButtonTap() {
    _data->PlayerData->IsMusicOn = !_data->PlayerData->IsMusicOn;
    _audioService->ToggleMusic(_data->PlayerData->IsMusicOn);
    UpdateView();
}

void SettingScreenInputSystem::OnMusicVolumeChanged(float value) {
    _data->PlayerData->MusicVolume = value;
    _audioService->ChangeMusicVolume(value);
    UpdateView();
}

void SettingScreenInputSystem::OnEffectsVolumeChanged(float value) {
    _data->PlayerData->EffectsVolume = value;
    _audioService->ChangeEffectsVolume(value);
    UpdateView();
}

void SettingScreenInputSystem::UpdateView() {
    // With no registry or no settings screen only the redraw is skipped; the stored change stands.
    if (::SettingScreen* screen = _gameUi ? _gameUi->SettingScreen.Get() : nullptr) screen->UpdateView();
}

}  // namespace Client
