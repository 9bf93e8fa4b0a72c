/*
 * Gathers the registration of the screens' component types behind one call, RegisterScreenTypes.
 * The main menu, display and settings are described by the local helpers, which receive the
 * registry as an argument; the other groups have their own functions, called without arguments.
 * All of this describes types only and creates no screen. A field is a string name paired with a
 * member pointer, and a chain of Field calls builds up one type's description.
 */
#include "ui/screens/screen_types.h"

#include "data/static/enum_names.h"
#include "engine/scene/type_registry.h"
#include "ui/registry/content_fields.h"
#include "ui/screens/cards/card_screen_types.h"
#include "ui/screens/gear/gear_types.h"
#include "ui/screens/hud/drum_panel.h"
#include "ui/screens/hud/game_screen.h"
#include "ui/screens/info/info_screen_types.h"
#include "ui/screens/main_menu/main_menu_screen.h"
#include "ui/screens/main_menu/world_panel.h"
#include "ui/screens/merge/merge_types.h"
#include "ui/screens/meta/meta_screen_types.h"
#include "ui/screens/pause/pause_screen_types.h"
#include "ui/screens/results/result_screen_types.h"
#include "ui/screens/select_world/select_world_screen.h"
#include "ui/screens/settings/setting_screen.h"

namespace Client {

namespace {

using engine::ComponentRegistry;

// Covers the menu together with the world selection and the WorldPanel type. A member is known to
// the registry only through its line here, so adding or renaming one means editing the matching
// chain.
void RegisterMainMenu(ComponentRegistry& registry) {
    // The difficulty enum is registered ahead of WorldPanel, whose colours by difficulty are
    // declared further down.
    RegisterContentEnum<Data::Difficulty>();

    // The builder is kept in a variable because the last field is not added by a chained Field
    // call: KeyedField is a free function that takes the builder as its first argument.
    auto panel = registry.Register<WorldPanel>("WorldPanel");
    panel.Field("chapterNumText", &WorldPanel::chapterNumText)
        .Field("chapterNameText", &WorldPanel::chapterNameText)
        .Field("chapterDifficultyText", &WorldPanel::chapterDifficultyText)
        .Field("worldImage", &WorldPanel::worldImage)
        .Field("lockGo", &WorldPanel::lockGo)
        .Field("raysGo", &WorldPanel::raysGo)
        .Field("completedGo", &WorldPanel::completedGo)
        .Field("heroImage", &WorldPanel::heroImage);
    // Two names are passed for one member, and they differ: the second matches the C++ member, the
    // first has "World" in it. Renaming the member therefore does not make the two strings
    // interchangeable.
    KeyedField(panel, "TextColorByWorldDifficulty", "TextColorByDifficulty",
               &WorldPanel::TextColorByDifficulty);

    // The member pointer is checked when this compiles, but the string beside it is not. A typing
    // slip in the string still builds, so the two have to be compared by eye when a line is added.
    registry.Register<MainMenuScreen>("MainMenuScreen")
        .Field("startButton", &MainMenuScreen::startButton)
        .Field("openSelectWorldPanelButton", &MainMenuScreen::openSelectWorldPanelButton)
        .Field("settingsButton", &MainMenuScreen::settingsButton)
        .Field("heroMetaUpgradesButton", &MainMenuScreen::heroMetaUpgradesButton)
        .Field("battleButton", &MainMenuScreen::battleButton)
        .Field("gearButton", &MainMenuScreen::gearButton)
        .Field("heroLevelPanel", &MainMenuScreen::heroLevelPanel)
        .Field("heroLevelText", &MainMenuScreen::heroLevelText)
        .Field("heroLevelProgressBar", &MainMenuScreen::heroLevelProgressBar)
        .Field("moneyText", &MainMenuScreen::moneyText)
        .Field("currentWorldPanel", &MainMenuScreen::currentWorldPanel)
        .Field("upgradesAttentionGo", &MainMenuScreen::upgradesAttentionGo)
        .Field("gearAttentionGo", &MainMenuScreen::gearAttentionGo)
        .Field("startWorldScreen", &MainMenuScreen::startWorldScreen)
        .Field("lockImage", &MainMenuScreen::lockImage)
        .Field("gearImage", &MainMenuScreen::gearImage);

    // The snapping and scaling settings, such as snapSpeed and scaleDuration, are registered in
    // the same chain as the buttons and panels, so they belong to the described fields instead of
    // being fixed in this function.
    registry.Register<SelectWorldScreen>("SelectWorldScreen")
        .Field("selectButton", &SelectWorldScreen::selectButton)
        .Field("goBackButton", &SelectWorldScreen::goBackButton)
        .Field("worldPanels", &SelectWorldScreen::worldPanels)
        .Field("worldPanelTransforms", &SelectWorldScreen::worldPanelTransforms)
        .Field("centralAnchor", &SelectWorldScreen::centralAnchor)
        .Field("scrollRect", &SelectWorldScreen::scrollRect)
        .Field("snapSpeed", &SelectWorldScreen::snapSpeed)
        .Field("scaleFactor", &SelectWorldScreen::scaleFactor)
        .Field("scaleDuration", &SelectWorldScreen::scaleDuration)
        .Field("centerZoneWidth", &SelectWorldScreen::centerZoneWidth);
}

// Vibration, music and effects follow one pattern: a button, an on sprite, an off sprite and a
// state image. Music and effects add a slider, which vibration does not have. The on and off lines
// look alike, so check that each name is paired with its own member when copying a group.
void RegisterSettings(ComponentRegistry& registry) {
    registry.Register<SettingScreen>("SettingScreen")
        .Field("vibrationButton", &SettingScreen::vibrationButton)
        .Field("vibrationOnSprite", &SettingScreen::vibrationOnSprite)
        .Field("vibrationOffSprite", &SettingScreen::vibrationOffSprite)
        .Field("vibrationStateImage", &SettingScreen::vibrationStateImage)
        .Field("musicButton", &SettingScreen::musicButton)
        .Field("musicSlider", &SettingScreen::musicSlider)
        .Field("musicOnSprite", &SettingScreen::musicOnSprite)
        .Field("musicOffSprite", &SettingScreen::musicOffSprite)
        .Field("musicStateImage", &SettingScreen::musicStateImage)
        .Field("effectsButton", &SettingScreen::effectsButton)
        .Field("effectsSlider", &SettingScreen::effectsSlider)
        .Field("effectsOnSprite", &SettingScreen::effectsOnSprite)
        .Field("effectsOffSprite", &SettingScreen::effectsOffSprite)
        .Field("effectsStateImage", &SettingScreen::effectsStateImage)
        .Field("closeButton", &SettingScreen::closeButton);
}

// Describes the in-run display and its drum panel. Several names differ by a single word, such as
// levelProgressBattleBarFills and levelProgressMoveBarFills, or bulletsText and bulletsInGunText;
// swapping two members of the same type would still compile.
void RegisterHeadsUpDisplay(ComponentRegistry& registry) {
    registry.Register<GameScreen>("GameScreen")
        .Field("moneyText", &GameScreen::moneyText)
        .Field("waveText", &GameScreen::waveText)
        .Field("bulletsText", &GameScreen::bulletsText)
        .Field("bulletsInGunText", &GameScreen::bulletsInGunText)
        .Field("levelMoneyText", &GameScreen::levelMoneyText)
        .Field("showCheatScreenButton", &GameScreen::showCheatScreenButton)
        .Field("pauseButton", &GameScreen::pauseButton)
        .Field("healButton", &GameScreen::healButton)
        .Field("healAmountText", &GameScreen::healAmountText)
        .Field("speedUpButton", &GameScreen::speedUpButton)
        .Field("extraShootsText", &GameScreen::extraShootsText)
        .Field("extraShootsGetEffect", &GameScreen::extraShootsGetEffect)
        .Field("healGetEffect", &GameScreen::healGetEffect)
        .Field("levelProgressBarBackgrounds", &GameScreen::levelProgressBarBackgrounds)
        .Field("dummies", &GameScreen::dummies)
        .Field("levelProgressBattleBarFills", &GameScreen::levelProgressBattleBarFills)
        .Field("levelProgressMoveBarFills", &GameScreen::levelProgressMoveBarFills)
        .Field("levelProgressBarShootingLevels", &GameScreen::levelProgressBarShootingLevels)
        .Field("bossHpProgressBar", &GameScreen::bossHpProgressBar)
        .Field("bossHpHighLightProgressBar", &GameScreen::bossHpHighLightProgressBar)
        .Field("journeyInProgressPanel", &GameScreen::journeyInProgressPanel)
        .Field("levelMoneyPanel", &GameScreen::levelMoneyPanel)
        .Field("bulletsPanel", &GameScreen::bulletsPanel)
        .Field("gunPanel", &GameScreen::gunPanel)
        .Field("speedUpPanel", &GameScreen::speedUpPanel)
        .Field("wavePanel", &GameScreen::wavePanel)
        .Field("bossWavePanel", &GameScreen::bossWavePanel)
        .Field("extraShootsPanel", &GameScreen::extraShootsPanel);
    registry.Register<DrumPanel>("DrumPanel")
        .Field("amountText", &DrumPanel::amountText)
        .Field("root", &DrumPanel::root)
        .Field("bullets", &DrumPanel::bullets);
}

}  // namespace

// The single entry point for these types: a new screen group has to be called from here, or this
// call will not register it.
void RegisterScreenTypes() {
    auto& registry = ComponentRegistry::Instance();
    RegisterMainMenu(registry);
    RegisterHeadsUpDisplay(registry);
    RegisterSettings(registry);
    // From here on the calls pass no registry. The pause and result functions fetch
    // ComponentRegistry::Instance() themselves and so add to the same registry as the helpers
    // above.
    RegisterMetaScreenTypes();
    RegisterGearTypes();
    RegisterCardScreenTypes();
    RegisterPauseScreenTypes();
    RegisterMergeTypes();
    RegisterResultScreenTypes();
    RegisterInfoScreenTypes();
}

}  // namespace Client
