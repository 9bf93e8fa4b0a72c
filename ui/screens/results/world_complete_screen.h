#pragma once
// The world's end: shown after the last boss's end scene with the world's reward. Its one button
// ("Collect") goes through the event bus to WorldCompleteScreenInputSystem, which grants the
// reward, returns to the main menu and opens the level-up screen after a level gain.
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/results/result_rewards.h"

class WorldCompleteScreen : public Client::Infrastructure::UI::BaseUI::BaseScreen {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;

    engine::Ref<ActionButton> getRewardAndGoToTheMainMenu;
    Client::ResourcePanels resourcePanels;
    double _worldCompleteReward = 0.0;  // not used

    WorldCompleteScreen() = default;
    WorldCompleteScreen(const WorldCompleteScreen&) = default;

    void ManualStart() override;
    // The reward of the world just completed, drawn anew at every showing.
    void UpdateInfo();

private:
    void GetRewardAndGoToTheMainMenu();
};
