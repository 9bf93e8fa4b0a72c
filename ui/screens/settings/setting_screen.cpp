/*
 * Turns button taps and slider moves into event bus calls and draws the switches and sliders from
 * the player data. The screen writes no setting itself: a tap raises its event and then reads the
 * flag back, so the picture follows what the listeners stored. Each showing redraws everything
 * through UpdateView, while UpdateSliders also sends the volumes out again.
 */
#include "ui/screens/settings/setting_screen.h"

#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "ui/bus/user_interface_event_bus.h"

using Client::Infrastructure::UI::BaseUI::SubscribeOnce;

// Each widget is optional: an empty reference skips its subscription and the others still work.
void SettingScreen::ManualStart() {
    SubscribeOnce(onShowScreen, this, &SettingScreen::UpdateView);
    if (auto* b = musicButton.Get()) SubscribeOnce(b->ClickEvent, this, &SettingScreen::MusicButtonTap);
    if (auto* b = effectsButton.Get()) SubscribeOnce(b->ClickEvent, this, &SettingScreen::EffectsButtonTap);
    if (auto* b = closeButton.Get()) SubscribeOnce(b->ClickEvent, this, &SettingScreen::CloseScreen);
    if (auto* b = vibrationButton.Get())
        SubscribeOnce(b->ClickEvent, this, &SettingScreen::VibrationButtonTap);
    if (auto* s = musicSlider.Get())
        SubscribeOnce(s->OnValueChanged, this, &SettingScreen::OnMusicValueChanged);
    if (auto* s = effectsSlider.Get())
        SubscribeOnce(s->OnValueChanged, this, &SettingScreen::OnEffectsValueChanged);
}

void SettingScreen::OnDestroy() {
    if (auto* s = musicSlider.Get()) s->OnValueChanged.Remove(this, &SettingScreen::OnMusicValueChanged);
    if (auto* s = effectsSlider.Get()) s->OnValueChanged.Remove(this, &SettingScreen::OnEffectsValueChanged);
    if (auto* b = closeButton.Get()) b->ClickEvent.Remove(this, &SettingScreen::CloseScreen);
    // The base class's own teardown comes last, after the handlers above have been taken off.
    BaseScreen::OnDestroy();
}

void SettingScreen::VibrationButtonTap() {
    // The event must come before the read below: if vibration was on and a listener turns it off
    // during this call, the off sprite is shown. A listener that stored the change later would
    // leave the old sprite standing.
    EventBus->SettingScreen.OnVibrationTriggerButtonTap();
    ShowSwitch(vibrationStateImage, Data->PlayerData->IsVibrationOn, vibrationOnSprite, vibrationOffSprite);
}

void SettingScreen::MusicButtonTap() {
    EventBus->SettingScreen.OnMusicTriggerButtonTap();
    ShowSwitch(musicStateImage, Data->PlayerData->IsMusicOn, musicOnSprite, musicOffSprite);
}

void SettingScreen::EffectsButtonTap() {
    EventBus->SettingScreen.OnEffectsTriggerButtonTap();
    ShowSwitch(effectsStateImage, Data->PlayerData->IsEffectsOn, effectsOnSprite, effectsOffSprite);
}

// Passes the slider's value on unchanged; the screen keeps no copy.
void SettingScreen::OnMusicValueChanged(float value) {
    EventBus->SettingScreen.OnMusicVolumeChanged(value);
}

void SettingScreen::OnEffectsValueChanged(float value) {
    EventBus->SettingScreen.OnEffectsVolumeChanged(value);
}

void SettingScreen::UpdateView() {
    const ::Data::PlayerData& player = *Data->PlayerData;
    ShowSwitch(vibrationStateImage, player.IsVibrationOn, vibrationOnSprite, vibrationOffSprite);
    ShowSwitch(musicStateImage, player.IsMusicOn, musicOnSprite, musicOffSprite);
    ShowSwitch(effectsStateImage, player.IsEffectsOn, effectsOnSprite, effectsOffSprite);
    if (auto* s = musicSlider.Get()) s->SetValue(player.MusicVolume);
    if (auto* s = effectsSlider.Get()) s->SetValue(player.EffectsVolume);
}

// Setting a slider to the value it already has reports nothing, so the events are raised by hand
// and listeners get both volumes even when neither moved. Both sliders are set before these two
// calls, and the values sent are read back from the sliders, not from the player data.
void SettingScreen::UpdateSliders() {
    const ::Data::PlayerData& player = *Data->PlayerData;
    engine::Slider* music = musicSlider.Get();
    engine::Slider* effects = effectsSlider.Get();
    if (music) music->SetValue(player.MusicVolume);
    if (effects) effects->SetValue(player.EffectsVolume);
    if (music) OnMusicValueChanged(music->Value());
    if (effects) OnEffectsValueChanged(effects->Value());
}

void SettingScreen::CloseScreen() {
    SetShowState(false);
}

void SettingScreen::ShowSwitch(const engine::Ref<engine::Image>& image, bool on,
                               const engine::AssetId& onSprite, const engine::AssetId& offSprite) {
    // An image missing from the scene is passed over, so a switch without one still changes its
    // setting.
    if (engine::Image* i = image.Get()) i->Sprite = on ? onSprite : offSprite;
}
