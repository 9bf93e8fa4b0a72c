/*
 * Draws the completed world's reward at each showing through ShowRewards, and on its button raises
 * the bus event that asks for the grant, then hides the screen.
 */
#include "ui/screens/results/world_complete_screen.h"

#include "ui/bus/user_interface_event_bus.h"

using Client::Infrastructure::UI::BaseUI::SubscribeOnce;

void WorldCompleteScreen::ManualStart() {
    if (ActionButton* b = getRewardAndGoToTheMainMenu.Get())
        SubscribeOnce(b->ClickEvent, this, &WorldCompleteScreen::GetRewardAndGoToTheMainMenu);
    SubscribeOnce(onShowScreen, this, &WorldCompleteScreen::UpdateInfo);
}

void WorldCompleteScreen::UpdateInfo() {
    // CompletedRewardList steps back one world, since EventWorldIdx has already moved on.
    Client::ShowRewards(*Data, Client::CompletedRewardList(*Data), resourcePanels);
}

void WorldCompleteScreen::GetRewardAndGoToTheMainMenu() {
    EventBus->WorldCompleteScreen.OnGetRewardAndGoToNextWorldButtonTap();
    SetShowState(false);
}
