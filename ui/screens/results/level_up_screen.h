#pragma once
// The hero's new level, opened over the main menu after a world completion or a reward raised
// it: the level, and the experience bar filling up. "OK" closes it and goes through the event
// bus to LevelUpScreenInputSystem, which points the tutorial at the hero upgrades.
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"

class LevelUpScreen : public Client::Infrastructure::UI::BaseUI::BaseScreen {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;

    static constexpr float FillSeconds = 1.5f;
    static constexpr float FillDelay = 0.2f;

    engine::Ref<ActionButton> okButton;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> levelProgressBarImage;

    LevelUpScreen() = default;
    LevelUpScreen(const LevelUpScreen&) = default;

    void ManualStart() override;
    // The level, and the bar set to the experience towards the next level, then filled to the end.
    void UpdateInfo();

private:
    void Ok();
};
