#pragma once
// The one component under which every screen lives. At start-up it finds and prepares every
// screen below it and gives every button the click sound; afterwards screens find the screens in
// its fields, and the game's systems reach them through the screens port it carries out.
#include <vector>

#include "core/game/game_screens_port.h"
#include "data/enums.h"
#include "data/shared/serializable_dictionary.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"
#include "ui/registry/tutorial_base_screen.h"

// The screens, each defined with its own code.
class GameScreen;
class SettingScreen;
class WorldCompleteScreen;
class LevelUpScreen;
class HeroMetaUpgradeScreen;
class BattleFailedScreen;
class LoadingScreen;
class ChooseUpgradeScreen;
class TaskInfoScreen;
class PauseScreen;
class MainMenuScreen;
class SelectWorldScreen;
namespace Client::Infrastructure::UI::Screens {
class InventoryScreen;
class MergeScreen;
class SuccessMergeScreen;
}  // namespace Client::Infrastructure::UI::Screens
namespace Client::Infrastructure::Services {
class TimeManagerService;
class AnalyticService;
}  // namespace Client::Infrastructure::Services

namespace Client {

class UserInterfaceEventBus;
class AudioService;

class GameUI : public engine::Component, public GameScreensPort {
public:
    using BaseScreen = Infrastructure::UI::BaseUI::BaseScreen;
    using ActionButton = Infrastructure::UI::BaseUI::ActionButton;
    // The tutorial screen of each tutorial step.
    class TutorialScreens : public SerializableDictionary<TutorialStep, engine::Ref<::TutorialBaseScreen>> {};

    std::vector<engine::Ref<engine::Text>> GameTemperatureTexts;  // nine labels, 0 to 8
    engine::Ref<::GameScreen> GameScreen;
    engine::Ref<::SettingScreen> SettingScreen;
    engine::Ref<::WorldCompleteScreen> WorldCompleteScreen;
    engine::Ref<::LevelUpScreen> LevelUpScreen;
    engine::Ref<::HeroMetaUpgradeScreen> HeroMetaUpgradeScreen;
    engine::Ref<::BattleFailedScreen> battleFailedScreen;
    engine::Ref<::LoadingScreen> LoadingScreen;
    engine::Ref<::ChooseUpgradeScreen> ChooseUpgradeScreen;
    engine::Ref<::TaskInfoScreen> TaskInfoScreen;
    engine::Ref<::PauseScreen> PauseScreen;
    engine::Ref<::MainMenuScreen> MainMenuScreen;
    engine::Ref<::SelectWorldScreen> SelectWorldScreen;
    engine::Ref<Infrastructure::UI::Screens::InventoryScreen> InventoryScreen;
    engine::Ref<Infrastructure::UI::Screens::MergeScreen> MergeScreen;
    engine::Ref<Infrastructure::UI::Screens::SuccessMergeScreen> SuccessMergeScreen;
    engine::Ref<ActionButton> CheatButton;
    TutorialScreens tutorialsScreens;

    UserInterfaceEventBus* EventBus = nullptr;
    Infrastructure::Services::TimeManagerService* TimeManagerService = nullptr;
    Client::AudioService* AudioService = nullptr;
    Infrastructure::Services::AnalyticService* AnalyticService = nullptr;
    bool IsUiEnabled = false;
    bool IsWorldUiEnabled = false;

    GameUI() = default;
    GameUI(const GameUI&) = delete;

    // Once, by the entry object's set-up, before any system exists: stores the services, then
    // prepares every screen below (hierarchy order, inactive ones included) and leaves each one
    // inactive, then gives every button below one click sound.
    void Inject(Client::Data::Core::SharedData* sharedData, UserInterfaceEventBus* uiEventBus,
                Infrastructure::Services::TimeManagerService* timeManagerService,
                Client::AudioService* audioService,
                Infrastructure::Services::AnalyticService* analyticService);

    void PlayClickSound();

    // The screens port, carried out by the real screens. A scene without the heads-up display,
    // the main menu or the card screen is bad content: their getters throw std::logic_error
    // naming the field, which the start-up's first calls turn into a failed start.
    IGameScreen& GetGameScreen() override;
    IMainMenuScreen& GetMainMenuScreen() override;
    IChooseUpgradeScreen& GetChooseUpgradeScreen() override;
    void SetShowState(ScreenKind screen, bool state) override;
    bool IsShown(ScreenKind screen) const override;
    void SetGameTemperatureText(int index, const std::string& text) override;
    engine::Event<>* CheatButtonClickEvent() override;
    engine::Event<>* ClickEventOf(const engine::Ref<ActionButton>& button) override;

    void ShowTutorialScreen(TutorialStep step) override;
    void HideTutorialScreen(TutorialStep step) override;

    // Debug cheat: every screen object off, and on again at the next call.
    void TriggerShowStateAllScreen() override;

    // The world-space texts that can be switched off together. Each object is held once, and
    // destroyed ones are dropped, so the list stays as long as the live texts.
    void AddScreenToWorldUiScreens(engine::GameObject* screen) override;
    void RemoveScreenToWorldUiScreens(engine::GameObject* screen);
    void TriggerShowStateAllWorldUiScreen();
    const std::vector<engine::ObjectRef>& WorldUiScreens();

    // The screen the registry's field of that kind holds; null while the field is unset.
    BaseScreen* RegisteredScreen(ScreenKind screen) const;

    const std::vector<engine::Ref<BaseScreen>>& Screens() const { return _screens; }
    const std::vector<engine::Ref<ActionButton>>& Buttons() const { return _buttons; }

private:
    void ShowTutorial(TutorialStep step, bool show);
    void DropDestroyedWorldUi();

    std::vector<engine::Ref<BaseScreen>> _screens;
    std::vector<engine::Ref<ActionButton>> _buttons;
    std::vector<engine::ObjectRef> _worldUiScreens;
};

}  // namespace Client
