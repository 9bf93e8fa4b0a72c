/*
 * Shows a reward amount and closes itself from either of two buttons, both wired to the same Hide.
 * UpdateRewardText only writes the label and does not show the screen, so the caller does both.
 */
#include "ui/screens/info/offline_bonus_screen.h"

#include "ui/kit/ui_refs.h"
#include "ui/kit/ui_texts.h"

using Client::Infrastructure::UI::BaseUI::MoneyText;
using Client::Infrastructure::UI::BaseUI::SetText;
using Client::Infrastructure::UI::BaseUI::SubscribeOnce;

void OfflineBonusScreen::ManualStart() {
    if (ActionButton* b = getRewardButton.Get())
        SubscribeOnce(b->ClickEvent, this, &OfflineBonusScreen::Hide);
    if (ActionButton* b = hideScreenButton.Get())
        SubscribeOnce(b->ClickEvent, this, &OfflineBonusScreen::Hide);
}

void OfflineBonusScreen::UpdateRewardText(double reward) {
    SetText(rewardMoneyText, "<sprite=0> " + MoneyText(reward));
}

void OfflineBonusScreen::Hide() {
    SetShowState(false);
}
