#pragma once
// The coins earned while the game was closed. Both buttons only close it: the offline-bonus
// system grants the coins on its own. Nothing in the game shows it yet.
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"

class OfflineBonusScreen : public Client::Infrastructure::UI::BaseUI::BaseScreen {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;

    engine::Ref<ActionButton> getRewardButton;
    engine::Ref<ActionButton> hideScreenButton;
    engine::Ref<engine::Text> rewardMoneyText;

    OfflineBonusScreen() = default;
    OfflineBonusScreen(const OfflineBonusScreen&) = default;

    void ManualStart() override;
    // "<sprite=0> " and the amount.
    void UpdateRewardText(double reward);

private:
    void Hide();
};
