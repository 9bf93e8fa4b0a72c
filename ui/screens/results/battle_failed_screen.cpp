/*
 * Draws the defeat reward at each showing through ShowRewards and answers the two buttons with a
 * bus event followed by hiding the screen. Nothing is granted here.
 */
#include "ui/screens/results/battle_failed_screen.h"

#include "ui/bus/user_interface_event_bus.h"

using Client::Infrastructure::UI::BaseUI::SubscribeOnce;

void BattleFailedScreen::ManualStart() {
    if (ActionButton* b = restartBattleButton.Get())
        SubscribeOnce(b->ClickEvent, this, &BattleFailedScreen::RestartWorld);
    if (ActionButton* b = leaveButton.Get()) SubscribeOnce(b->ClickEvent, this, &BattleFailedScreen::Leave);
    SubscribeOnce(onShowScreen, this, &BattleFailedScreen::UpdateInfo);
}

void BattleFailedScreen::UpdateInfo() {
    // A null list from an empty table is fine: ShowRewards then just leaves the panels disabled.
    Client::ShowRewards(*Data, Client::FailedRewardList(*Data), resourcePanels);
}

void BattleFailedScreen::RestartWorld() {
    EventBus->BattleFailedScreen.OnRestartWorldButtonTap();
    SetShowState(false);
}

void BattleFailedScreen::Leave() {
    EventBus->BattleFailedScreen.OnLeaveWorldButtonTap();
    SetShowState(false);
}
