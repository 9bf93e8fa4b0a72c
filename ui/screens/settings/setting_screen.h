#pragma once
// The settings: switches for vibration, music and sound effects, sliders for the music and
// effects volumes, and a close button. Every change goes through the event bus to the settings
// input system, which stores it in the player data and refreshes this screen.
#include "engine/scene/type_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"

class SettingScreen : public Client::Infrastructure::UI::BaseUI::BaseScreen {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;

    engine::Ref<ActionButton> vibrationButton;
    engine::AssetId vibrationOnSprite;
    engine::AssetId vibrationOffSprite;
    engine::Ref<engine::Image> vibrationStateImage;
    engine::Ref<ActionButton> musicButton;
    engine::Ref<engine::Slider> musicSlider;
    engine::AssetId musicOnSprite;
    engine::AssetId musicOffSprite;
    engine::Ref<engine::Image> musicStateImage;
    engine::Ref<ActionButton> effectsButton;
    engine::Ref<engine::Slider> effectsSlider;
    engine::AssetId effectsOnSprite;
    engine::AssetId effectsOffSprite;
    engine::Ref<engine::Image> effectsStateImage;
    engine::Ref<ActionButton> closeButton;

    SettingScreen() = default;
    SettingScreen(const SettingScreen&) = default;

    void ManualStart() override;
    void OnDestroy() override;

    // Each switch raises its event, then shows its setting's new state.
    void VibrationButtonTap();
    void MusicButtonTap();
    void EffectsButtonTap();
    void OnMusicValueChanged(float value);
    void OnEffectsValueChanged(float value);

    // The switches' sprites and the sliders from the player data. Setting a slider to the value
    // it already has reports nothing, so the volume events never loop back here.
    void UpdateView();
    // The sliders from the player data, then both volume events with their values.
    void UpdateSliders();
    void CloseScreen();

private:
    void ShowSwitch(const engine::Ref<engine::Image>& image, bool on, const engine::AssetId& onSprite,
                    const engine::AssetId& offSprite);
};
