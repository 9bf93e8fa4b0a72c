#pragma once
// The main menu between runs: the current world's card with its start button, the hero's level
// and experience bar, the crystals, the settings and world-carousel buttons, and the tab bar
// (hero upgrades, battle, gear) with its badges. Starting a world goes through the event bus.
#include "core/game/screen_ports.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"
#include "ui/kit/ui_records.h"
#include "ui/screens/main_menu/world_panel.h"

class MainMenuScreen : public Client::Infrastructure::UI::BaseUI::BaseScreen, public Client::IMainMenuScreen {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;
    using MainMenuButton = Client::Infrastructure::UI::BaseUI::MainMenuButton;

    engine::Ref<ActionButton> startButton;
    engine::Ref<ActionButton> openSelectWorldPanelButton;
    engine::Ref<ActionButton> settingsButton;
    MainMenuButton heroMetaUpgradesButton;
    MainMenuButton battleButton;
    MainMenuButton gearButton;
    engine::ObjectRef heroLevelPanel;
    engine::Ref<engine::Text> heroLevelText;
    engine::Ref<engine::Image> heroLevelProgressBar;
    engine::Ref<engine::Text> moneyText;  // the crystals
    engine::Ref<WorldPanel> currentWorldPanel;
    engine::ObjectRef upgradesAttentionGo;
    engine::ObjectRef gearAttentionGo;
    engine::ObjectRef startWorldScreen;  // the battle tab's content
    engine::Ref<engine::Image> lockImage;
    engine::Ref<engine::Image> gearImage;

    MainMenuScreen() = default;
    MainMenuScreen(const MainMenuScreen&) = default;

    engine::GameObject* UpgradesAttentionGo() const { return upgradesAttentionGo.Get(); }
    engine::GameObject* GearAttentionGo() const { return gearAttentionGo.Get(); }

    void ManualStart() override;

    void OnSettingsButtonClick();
    // Hides the menu and switches its object off at once, then asks for the world.
    void OnStartWorldButtonClick();
    void OnOpenSelectPanelButtonClick();
    void OnOpenHeroMetaUpgradesButtonClick();
    // The battle tab.
    void OnOpenMainMenuButtonClick();
    void OnOpenGearButtonClick();
    // Every tab's content off and every tab button not picked; the hero level panel on.
    void DisableAll();

    // The show listener: the world card, the hero level, the crystals, the gear tab's lock, the
    // badges and the menu music.
    void UpdateView();
    void UpdateCrystalsText(double moneyCount) override;
    void UpdateLevelProgressBar();
    // The hero's level text and its bar, as UpdateView writes them.
    void UpdateHeroLevel();
    void CloseScreen();

    // The badges: something to buy among the hero upgrades; new or upgradable gear once the
    // gear tab is open.
    void UpdateUpgradesAttention();
    void UpdateGearAttention();

private:
    bool IsGearTabOpen() const;
    // Stops the world tracks, then plays the menu's.
    void PlayMenuMusic();
    void ShowTabScreen(Client::ScreenKind screen);
};
