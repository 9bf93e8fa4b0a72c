/*
 * Tells the type registry how scene content maps onto the interface kit: which records and
 * components exist and which member each content name fills. RegisterInterfaceKitTypes is the
 * entry point and runs the steps in order, first the tutorial step names, then the plain records,
 * then the components, with GameUI last. Most screen fields of GameUI pass through a pair of
 * accessors that convert between the screen's own class and BaseScreen, because those classes are
 * only declared here.
 */
#include "ui/registry/ui_types.h"

#include "data/static/enum_names.h"
#include "engine/scene/type_registry.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"
#include "ui/kit/base_views.h"
#include "ui/kit/ui_records.h"
#include "ui/registry/content_fields.h"
#include "ui/registry/game_ui.h"
#include "ui/screens/info/loading_screen.h"

namespace Client {

namespace {

using namespace Client::Infrastructure::UI::BaseUI;
using engine::ComponentRegistry;
using engine::DescribeRecord;
using engine::Ref;

// A screen field of the registry, written in content as a reference to any screen; the screen's
// own type is checked by the code that uses the field.
template <class S>
auto ScreenField(Ref<S> GameUI::*member) {
    // Both directions carry nothing but the object id. Reading wraps the id of a Ref<S> in a
    // Ref<BaseScreen>, and writing does the reverse, so S never has to be a complete type. The
    // lambdas copy the member pointer, which lets them outlive this call.
    return std::make_pair(
        std::function<Ref<BaseScreen>(const GameUI&)>(
            [member](const GameUI& ui) { return Ref<BaseScreen>::FromId((ui.*member).Id()); }),
        std::function<void(GameUI&, const Ref<BaseScreen>&)>(
            [member](GameUI& ui, const Ref<BaseScreen>& v) { ui.*member = Ref<S>::FromId(v.Id()); }));
}

// S is deduced from the member, so each call below gets its own accessor pair, while content sees
// the same type, Ref<BaseScreen>, for all of them.
template <class S>
void AddScreenField(engine::FieldBuilder<GameUI, engine::Component>& builder, const char* name,
                    Ref<S> GameUI::*member) {
    auto [get, set] = ScreenField(member);
    builder.Property<Ref<BaseScreen>>(name, get, set);
}

// The quoted names are what content uses and are independent of the C++ members. Renaming a member
// leaves content valid as long as its string stays the same; changing a string means changing the
// content too.
void RegisterRecords() {
    DescribeRecord<ColorImageUiElement>("ColorImageUiElement")
        .Field("image", &ColorImageUiElement::image)
        .Field("enabledColor", &ColorImageUiElement::enabledColor)
        .Field("disabledColor", &ColorImageUiElement::disabledColor);
    // The image and its two colours are listed again because this record is described on its own,
    // with no link to ColorImageUiElement. A field added to one does not appear in the other.
    DescribeRecord<ColorImageUiElementWithText>("ColorImageUiElementWithText")
        .Field("image", &ColorImageUiElementWithText::image)
        .Field("enabledColor", &ColorImageUiElementWithText::enabledColor)
        .Field("disabledColor", &ColorImageUiElementWithText::disabledColor)
        .Field("text", &ColorImageUiElementWithText::text)
        .Field("textEnabledColor", &ColorImageUiElementWithText::textEnabledColor)
        .Field("textDisabledColor", &ColorImageUiElementWithText::textDisabledColor);
    DescribeRecord<ColorTextUiElement>("ColorTextUiElement")
        .Field("text", &ColorTextUiElement::text)
        .Field("enabledColor", &ColorTextUiElement::enabledColor)
        .Field("disabledColor", &ColorTextUiElement::disabledColor);
    DescribeRecord<GrayscaleColorImageUiElement>("GrayscaleColorImageUiElement")
        .Field("image", &GrayscaleColorImageUiElement::image);
    DescribeRecord<MainMenuButton>("MainMenuButton")
        .Field("button", &MainMenuButton::button)
        .Field("image", &MainMenuButton::image)
        .Field("iconImage", &MainMenuButton::iconImage)
        .Field("canvas", &MainMenuButton::canvas)
        .Field("enabledColor", &MainMenuButton::enabledColor)
        .Field("disabledColor", &MainMenuButton::disabledColor)
        .Field("enabledScale", &MainMenuButton::enabledScale)
        .Field("iconScale", &MainMenuButton::iconScale)
        .Field("chooseImage", &MainMenuButton::chooseImage);
    // The content names follow the members' mixed spelling, including the leading underscore of
    // _time.
    DescribeRecord<MovablePanel>("MovablePanel")
        .Field("Panel", &MovablePanel::Panel)
        .Field("StartPoint", &MovablePanel::StartPoint)
        .Field("EndPoint", &MovablePanel::EndPoint)
        .Field("_time", &MovablePanel::_time);
}

// A screen field added to GameUI needs a line here as well, or content cannot fill it and lookups
// by kind find null.
void RegisterRegistry(ComponentRegistry& registry) {
    auto builder = registry.Register<GameUI>("GameUI");
    builder.Field("GameTemperatureTexts", &GameUI::GameTemperatureTexts);
    AddScreenField(builder, "GameScreen", &GameUI::GameScreen);
    AddScreenField(builder, "SettingScreen", &GameUI::SettingScreen);
    AddScreenField(builder, "WorldCompleteScreen", &GameUI::WorldCompleteScreen);
    AddScreenField(builder, "LevelUpScreen", &GameUI::LevelUpScreen);
    AddScreenField(builder, "HeroMetaUpgradeScreen", &GameUI::HeroMetaUpgradeScreen);
    // Starts with a small letter in content too, unlike the other screen fields.
    AddScreenField(builder, "battleFailedScreen", &GameUI::battleFailedScreen);
    AddScreenField(builder, "ChooseUpgradeScreen", &GameUI::ChooseUpgradeScreen);
    AddScreenField(builder, "TaskInfoScreen", &GameUI::TaskInfoScreen);
    AddScreenField(builder, "PauseScreen", &GameUI::PauseScreen);
    AddScreenField(builder, "MainMenuScreen", &GameUI::MainMenuScreen);
    AddScreenField(builder, "SelectWorldScreen", &GameUI::SelectWorldScreen);
    AddScreenField(builder, "InventoryScreen", &GameUI::InventoryScreen);
    AddScreenField(builder, "MergeScreen", &GameUI::MergeScreen);
    AddScreenField(builder, "SuccessMergeScreen", &GameUI::SuccessMergeScreen);
    // Described directly, without the accessor pair: this is the one screen whose own header is
    // included above.
    builder.Field("LoadingScreen", &GameUI::LoadingScreen);
    builder.Field("CheatButton", &GameUI::CheatButton);
    // Content gives the steps and their screens as two parallel lists, paired by position. Two
    // keys with one value produce a single entry; the surplus key is dropped, and showing that
    // step then logs an error.
    KeyedField(builder, "TutorialScreens", "tutorialsScreens", &GameUI::tutorialsScreens);
}

}  // namespace

// TutorialStep gets its value names before GameUI is registered, whose keyed tutorial field has
// keys of that type.
void RegisterInterfaceKitTypes() {
    RegisterContentEnum<TutorialStep>();
    RegisterRecords();

    auto& registry = ComponentRegistry::Instance();
    registry.Register<UIElement>("UIElement");
    registry.Register<BaseScreen>("BaseScreen");
    registry.Register<::TutorialBaseScreen>("TutorialBaseScreen");
    registry.Register<ActionButton>("ActionButton");
    registry.Register<ActionButtonWithText>("ActionButtonWithText")
        .Field("texts", &ActionButtonWithText::texts)
        .Field("textEnabledColor", &ActionButtonWithText::textEnabledColor)
        .Field("textDisabledColor", &ActionButtonWithText::textDisabledColor);
    registry.Register<BaseText>("BaseText");
    registry.Register<EcsBaseActionButtonView>("EcsBaseActionButtonView");
    RegisterRegistry(registry);
}

}  // namespace Client
