/*
 * Prepares the screens and buttons below one scene object, then serves as the way to them for the
 * rest of the game. Inject has to run first: it stores the services and fills the lists that the
 * later calls walk. Single screens are reached through the reference fields, by getter or by
 * ScreenKind, while the switch over all screens uses the list gathered from the hierarchy.
 * World-space objects are kept in a separate list that callers fill, and it is purged of destroyed
 * objects whenever it is used.
 */
#include "ui/registry/game_ui.h"

#include <algorithm>
#include <stdexcept>

#include "core/services/audio/audio_service.h"
#include "data/static/sounds.h"
#include "engine/core/log.h"
#include "ui/screens/cards/choose_upgrade_screen.h"
#include "ui/screens/hud/game_screen.h"
#include "ui/screens/main_menu/main_menu_screen.h"

namespace Client {

void GameUI::Inject(Client::Data::Core::SharedData* sharedData, UserInterfaceEventBus* uiEventBus,
                    Infrastructure::Services::TimeManagerService* timeManagerService,
                    Client::AudioService* audioService,
                    Infrastructure::Services::AnalyticService* analyticService) {
    EventBus = uiEventBus;
    TimeManagerService = timeManagerService;
    AudioService = audioService;
    AnalyticService = analyticService;

    // Emptied first, so that a repeated call rebuilds the lists instead of holding each screen
    // twice.
    _screens.clear();
    _worldUiScreens.clear();
    for (BaseScreen* screen : GetGameObject().GetComponentsInChildren<BaseScreen>(true))
        _screens.emplace_back(screen);

    for (auto& ref : _screens) {
        BaseScreen* screen = ref.Get();
        if (!screen) continue;
        auto& object = screen->GetGameObject();
        object.SetActive(true);
        screen->Inject(sharedData, this, uiEventBus, audioService);
        screen->Init();
        // Also when the screen showed itself while preparing.
        object.SetActive(false);
    }

    _buttons.clear();
    for (ActionButton* button : GetGameObject().GetComponentsInChildren<ActionButton>(true)) {
        _buttons.emplace_back(button);
        // Removing before adding leaves one subscription per button even when Inject runs again;
        // otherwise one click would play the sound twice.
        button->ClickEvent.Remove(this, &GameUI::PlayClickSound);
        button->ClickEvent.Add(this, &GameUI::PlayClickSound);
    }

    IsUiEnabled = true;
}

void GameUI::PlayClickSound() {
    if (AudioService)
        AudioService->Play(Client::Data::Sounds::UiClickSound);
    else
        engine::Log::Warning("GameUI: no audio service for the click sound");
}

namespace {

// Turns an unset or dead reference into an exception that names the field, so the getters below
// can return a plain reference without a null case.
template <class S>
S& Required(const engine::Ref<S>& field, const char* name) {
    if (S* screen = field.Get()) return *screen;
    throw std::logic_error(engine::Str("GameUI.", name, ": the scene has no ", name,
                                       " under GameUI; the screens port cannot reach it"));
}

}  // namespace

// Returning the screen as its interface needs the full class, which is why the headers of these
// three screens are included above while the others stay declared only.
IGameScreen& GameUI::GetGameScreen() {
    return Required(GameScreen, "GameScreen");
}

IMainMenuScreen& GameUI::GetMainMenuScreen() {
    return Required(MainMenuScreen, "MainMenuScreen");
}

IChooseUpgradeScreen& GameUI::GetChooseUpgradeScreen() {
    return Required(ChooseUpgradeScreen, "ChooseUpgradeScreen");
}

// Every lookup by kind goes through this switch, so a new ScreenKind needs a case here as well as
// a field. The LoadingScreen field is not reached this way.
GameUI::BaseScreen* GameUI::RegisteredScreen(ScreenKind screen) const {
    // The fields name their screens' own classes, most of them declared only; a screen is found
    // through its object id as the base class every screen has.
    auto base = [](const auto& field) { return engine::Ref<BaseScreen>::FromId(field.Id()).Get(); };
    switch (screen) {
        case ScreenKind::GameScreen:
            return base(GameScreen);
        case ScreenKind::MainMenuScreen:
            return base(MainMenuScreen);
        case ScreenKind::SelectWorldScreen:
            return base(SelectWorldScreen);
        case ScreenKind::SettingScreen:
            return base(SettingScreen);
        case ScreenKind::ChooseUpgradeScreen:
            return base(ChooseUpgradeScreen);
        case ScreenKind::PauseScreen:
            return base(PauseScreen);
        case ScreenKind::BattleFailedScreen:
            return base(battleFailedScreen);
        case ScreenKind::WorldCompleteScreen:
            return base(WorldCompleteScreen);
        case ScreenKind::LevelUpScreen:
            return base(LevelUpScreen);
        case ScreenKind::HeroMetaUpgradeScreen:
            return base(HeroMetaUpgradeScreen);
        case ScreenKind::InventoryScreen:
            return base(InventoryScreen);
        case ScreenKind::MergeScreen:
            return base(MergeScreen);
        case ScreenKind::SuccessMergeScreen:
            return base(SuccessMergeScreen);
        case ScreenKind::TaskInfoScreen:
            return base(TaskInfoScreen);
    }
    // A value without a case ends up like an unset field: SetShowState logs an error and IsShown
    // answers false.
    return nullptr;
}

// A missing screen is logged and skipped, unlike in the three getters, which throw.
void GameUI::SetShowState(ScreenKind screen, bool state) {
    BaseScreen* s = RegisteredScreen(screen);
    if (!s) {
        engine::Log::Error(engine::Str("GameUI: the scene has no ", ScreenKindName(screen)));
        return;
    }
    s->SetShowState(state);
    engine::Log::Info(engine::Str(state ? "Screen shown: " : "Screen hidden: ", ScreenKindName(screen)));
}

bool GameUI::IsShown(ScreenKind screen) const {
    BaseScreen* s = RegisteredScreen(screen);
    return s && s->IsScreenShow();
}

void GameUI::SetGameTemperatureText(int index, const std::string& text) {
    // The size is cast to int to keep the comparison signed. With nine labels, 0 to 8 are written,
    // and -1 or 9 is ignored without a log entry.
    if (index < 0 || index >= static_cast<int>(GameTemperatureTexts.size())) return;
    if (engine::Text* label = GameTemperatureTexts[index].Get()) label->SetText(text);
}

engine::Event<>* GameUI::CheatButtonClickEvent() {
    return ClickEventOf(CheatButton);
}

// Gives null for an unset or destroyed button, so callers must check before subscribing. The event
// belongs to the button and must not be used after the button is gone.
engine::Event<>* GameUI::ClickEventOf(const engine::Ref<ActionButton>& button) {
    ActionButton* b = button.Get();
    return b ? &b->ClickEvent : nullptr;
}

void GameUI::ShowTutorialScreen(TutorialStep step) {
    ShowTutorial(step, true);
}

void GameUI::HideTutorialScreen(TutorialStep step) {
    ShowTutorial(step, false);
}

void GameUI::ShowTutorial(TutorialStep step, bool show) {
    engine::Ref<::TutorialBaseScreen> screen;
    // A step without an entry and an entry whose screen is gone take the same path: an error is
    // logged and nothing is shown or hidden.
    if (!tutorialsScreens.TryGetValue(step, screen) || !screen) {
        engine::Log::Error(engine::Str("GameUI: no tutorial screen for step ", static_cast<int>(step)));
        return;
    }
    screen->SetShowState(show);
}

// Inject leaves the flag true, so the first call switches off and the second on. Which screens
// were visible before is not remembered: the second call activates every living one.
void GameUI::TriggerShowStateAllScreen() {
    IsUiEnabled = !IsUiEnabled;
    for (auto& screen : _screens)
        if (auto* s = screen.Get()) s->GetGameObject().SetActive(IsUiEnabled);
}

void GameUI::DropDestroyedWorldUi() {
    std::erase_if(_worldUiScreens, [](const engine::ObjectRef& r) { return !r.IsAlive(); });
}

// Destroyed objects are dropped even when the argument is null. Adding does not change the
// object's active state; it follows the flag from the next toggle on.
void GameUI::AddScreenToWorldUiScreens(engine::GameObject* screen) {
    DropDestroyedWorldUi();
    if (!screen) return;
    engine::ObjectRef ref(screen);
    if (std::find(_worldUiScreens.begin(), _worldUiScreens.end(), ref) == _worldUiScreens.end())
        _worldUiScreens.push_back(ref);
}

void GameUI::RemoveScreenToWorldUiScreens(engine::GameObject* screen) {
    engine::ObjectRef ref(screen);
    auto it = std::find(_worldUiScreens.begin(), _worldUiScreens.end(), ref);
    // Erasing one match is enough, because adding never stores the same object twice.
    if (it != _worldUiScreens.end()) _worldUiScreens.erase(it);
    DropDestroyedWorldUi();
}

// The flag starts out false, so the first call switches the listed objects on.
void GameUI::TriggerShowStateAllWorldUiScreen() {
    IsWorldUiEnabled = !IsWorldUiEnabled;
    DropDestroyedWorldUi();
    for (auto& ref : _worldUiScreens)
        if (auto* object = ref.Get()) object->SetActive(IsWorldUiEnabled);
}

// Returns the live list, not a copy: adding or removing an object while looping over it
// invalidates the loop's iterators.
const std::vector<engine::ObjectRef>& GameUI::WorldUiScreens() {
    DropDestroyedWorldUi();
    return _worldUiScreens;
}

}  // namespace Client
