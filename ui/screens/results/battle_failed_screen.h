#pragma once
// The defeat: shown by the game-over system when the hero dies. "Restart" plays the world again
// and grants nothing; "Leave" returns to the main menu with the consolation reward the screen
// shows. Both go through the event bus to BattleFailedScreenInputSystem.
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/results/result_rewards.h"

class BattleFailedScreen : public Client::Infrastructure::UI::BaseUI::BaseScreen {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;

    engine::Ref<ActionButton> restartBattleButton;
    engine::Ref<ActionButton> leaveButton;
    Client::ResourcePanels resourcePanels;

    BattleFailedScreen() = default;
    BattleFailedScreen(const BattleFailedScreen&) = default;

    void ManualStart() override;
    // The consolation reward of the event world, drawn anew at every showing.
    void UpdateInfo();

private:
    void RestartWorld();
    void Leave();
};
