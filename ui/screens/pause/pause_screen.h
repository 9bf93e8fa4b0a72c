#pragma once
// The pause of a run, opened by the display's pause button with the game time stopped: the
// in-run upgrades bought in this world with their levels (a tap shows one's name and
// description) and the hero's stats with the part the run added. "Settings" opens the settings
// over it; "Return" and "Continue" go back to the run; "Leave" goes back to the main menu. The
// way back and the way out go through the event bus to PauseScreenInputSystem.
#include <vector>

#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/pause/pause_panels.h"

class PauseScreen : public Client::Infrastructure::UI::BaseUI::BaseScreen {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;

    engine::Ref<PauseUpgradeDescriptionPanel> pauseUpgradeDescriptionPanel;
    engine::Ref<ActionButton> settingsButton;
    engine::Ref<ActionButton> returnButton;
    engine::Ref<ActionButton> continueButton;
    engine::Ref<ActionButton> leaveButton;
    // Position k belongs to the k-th upgrade type of PlayerData.UpgradesLevel.
    std::vector<engine::Ref<PauseUpgradePanel>> upgrades;
    // Position j belongs to the j-th stat of the hero's stats.
    std::vector<engine::Ref<PauseStatPanel>> stats;

    PauseScreen() = default;
    PauseScreen(const PauseScreen&) = default;

    void ManualStart() override;

    void OnSettingsButtonClick();
    // Back to the run: the continue event, then the screen hides.
    void CloseScreen();
    // Out of the world: back to the run first (the continue event), then the leave event.
    void OnMainMenuButtonClick();
    // The bought upgrades and the hero's stats from the player data and the hero, the
    // description closed; called just before the screen is shown.
    void UpdateView();
    // The description of a tapped upgrade at the upgrade's place, inside the screen.
    void ShowUpgradeDescription(::Data::UpgradeData* upgradeData, engine::Transform* transform);

    // Leaves the upgrade panels' taps.
    void OnDisable() override;

private:
    void UpdateUpgrades();
    void UpdateStats();
};
