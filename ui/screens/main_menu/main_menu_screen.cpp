/*
 * Runs the main menu as a hub: three tab buttons switch between the start panel, the hero upgrades
 * and the inventory, while other buttons start a world or open the settings or the world
 * selection. Each tab handler calls DisableAll, then shows its own part and colours its own
 * button, so one tab is lit at a time. UpdateView runs on show and reads the player, static and
 * runtime data afresh, so a change made while the menu was closed appears then.
 */
#include "ui/screens/main_menu/main_menu_screen.h"

#include "core/services/audio/audio_service.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/balance_data.h"
#include "data/static/sounds.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/tween/scene_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/kit/ui_texts.h"
#include "ui/kit/widgets.h"
#include "ui/registry/game_ui.h"

using Client::Infrastructure::UI::BaseUI::SubscribeOnce;

using Client::Infrastructure::UI::BaseUI::SetActive;
using Client::Infrastructure::UI::BaseUI::SetText;

namespace {

using Client::ScreenKind;

// The world tracks the menu silences when it opens: "ost_world_0" to "ost_world_9".
constexpr int kWorldTracks = 10;

}  // namespace

void MainMenuScreen::ManualStart() {
    if (auto* b = settingsButton.Get())
        SubscribeOnce(b->ClickEvent, this, &MainMenuScreen::OnSettingsButtonClick);
    if (auto* b = startButton.Get())
        SubscribeOnce(b->ClickEvent, this, &MainMenuScreen::OnStartWorldButtonClick);
    if (auto* b = openSelectWorldPanelButton.Get())
        SubscribeOnce(b->ClickEvent, this, &MainMenuScreen::OnOpenSelectPanelButtonClick);
    // The tab buttons are wrappers that also hold the tab's colours; Button() gives the part that
    // can be clicked, which may be null.
    if (auto* b = heroMetaUpgradesButton.Button())
        SubscribeOnce(b->ClickEvent, this, &MainMenuScreen::OnOpenHeroMetaUpgradesButtonClick);
    if (auto* b = battleButton.Button())
        SubscribeOnce(b->ClickEvent, this, &MainMenuScreen::OnOpenMainMenuButtonClick);
    if (auto* b = gearButton.Button())
        SubscribeOnce(b->ClickEvent, this, &MainMenuScreen::OnOpenGearButtonClick);
    SubscribeOnce(onShowScreen, this, &MainMenuScreen::UpdateView);
}

void MainMenuScreen::OnSettingsButtonClick() {
    // The menu is not closed here, unlike when a world is started or the world selection is
    // opened.
    GameUi->SetShowState(ScreenKind::SettingScreen, true);
}

void MainMenuScreen::OnStartWorldButtonClick() {
    // The hide call comes first, then the object is switched off directly so that no hide
    // animation keeps it on screen. The event goes out last, so its listeners find the menu
    // already closed.
    SetShowState(false);
    GetGameObject().SetActive(false);
    EventBus->MainMenuScreen.OnStartWorldButtonTap();
}

void MainMenuScreen::OnOpenSelectPanelButtonClick() {
    SetShowState(false);
    GameUi->SetShowState(ScreenKind::SelectWorldScreen, true);
}

void MainMenuScreen::OnOpenHeroMetaUpgradesButtonClick() {
    // Has to come first: it switches off the tab screens and the colour of this very button, both
    // of which are set again below.
    DisableAll();
    ShowTabScreen(ScreenKind::HeroMetaUpgradeScreen);
    heroMetaUpgradesButton.SetColorToEnable();
}

void MainMenuScreen::OnOpenMainMenuButtonClick() {
    DisableAll();
    // The battle tab's content is an object the menu refers to itself, so it is switched directly
    // and not looked up among the registered screens.
    SetActive(startWorldScreen, true);
    battleButton.SetColorToEnable();
}

void MainMenuScreen::OnOpenGearButtonClick() {
    DisableAll();
    // DisableAll has just switched the hero level panel on, so this line has to follow it. The
    // gear tab is the one tab that hides the panel.
    SetActive(heroLevelPanel, false);
    ShowTabScreen(ScreenKind::InventoryScreen);
    gearButton.SetColorToEnable();
}

void MainMenuScreen::ShowTabScreen(ScreenKind screen) {
    // A tab whose screen is not built yet only switches the tab buttons.
    if (BaseScreen* tab = GameUi->RegisteredScreen(screen)) tab->SetShowState(true);
}

void MainMenuScreen::DisableAll() {
    SetActive(startWorldScreen, false);
    // Directly, without their hide animation or listeners; the merge screen too, a tab screen
    // reached from the gear tab that would otherwise stay over the tab picked next.
    for (ScreenKind tab :
         {ScreenKind::InventoryScreen, ScreenKind::HeroMetaUpgradeScreen, ScreenKind::MergeScreen})
        if (BaseScreen* screen = GameUi->RegisteredScreen(tab)) screen->GetGameObject().SetActive(false);
    heroMetaUpgradesButton.SetColorToDisable();
    gearButton.SetColorToDisable();
    battleButton.SetColorToDisable();
    SetActive(heroLevelPanel, true);
    // The marks are worked out again at each tab change, since what the player did in the tab just
    // left may have changed them.
    UpdateUpgradesAttention();
    UpdateGearAttention();
}

bool MainMenuScreen::IsGearTabOpen() const {
    // The level itself is enough: with a required level of 5, the tab opens at hero level 5.
    return Data->PlayerData->HeroLevel >= Data->BalanceData->LevelToOpenGearTab;
}

void MainMenuScreen::UpdateView() {
    const ::Data::PlayerData& player = *Data->PlayerData;
    const auto& worlds = Data->StaticData->Worlds;
    const int worldCount = static_cast<int>(worlds.size());
    // With an index outside the list the card keeps its former content and an error is logged, but
    // the rest of the view is still updated.
    if (player.WorldIdx >= 0 && player.WorldIdx < worldCount) {
        if (WorldPanel* card = currentWorldPanel.Get())
            card->UpdateInfoByData(worlds[player.WorldIdx], player.WorldIdx,
                                   WorldPanel::FurthestReachedWorld(player, worldCount));
    } else {
        engine::Log::Error(engine::Str("MainMenuScreen: the current world ", player.WorldIdx,
                                       " is not among the ", worldCount, " worlds"));
    }
    UpdateCrystalsText(player.Crystals);
    UpdateHeroLevel();

    // One result drives the picture, the lock and the button, so a locked tab cannot show the gear
    // picture or take a click.
    const bool gearOpen = IsGearTabOpen();
    SetActive(gearImage, gearOpen);
    SetActive(lockImage, !gearOpen);
    if (ActionButton* gear = gearButton.Button()) gear->SetInteractable(gearOpen);

    UpdateUpgradesAttention();

    PlayMenuMusic();

    UpdateUpgradesAttention();
    UpdateGearAttention();
}

void MainMenuScreen::PlayMenuMusic() {
    // The menu also works without an audio service; it then opens without touching the music.
    if (!AudioService) return;
    // Only the world tracks the sound table lists: the others would each log a missing sound.
    for (int i = 0; i < kWorldTracks; ++i) {
        const std::string track = Client::Data::Sounds::WorldMusic(i);
        if (AudioService->FindSource(track).IsValid()) AudioService->Stop(track);
    }
    // Comes after the stops, so the menu's music does not start on top of a world track.
    AudioService->Play(Client::Data::Sounds::MusicMainMenuSound);
}

void MainMenuScreen::UpdateCrystalsText(double moneyCount) {
    engine::Text* label = moneyText.Get();
    if (!label) return;
    label->SetText(Client::Infrastructure::UI::BaseUI::CurrencyText(moneyCount));
    // Takes the label back from a punch still running, so updates less than 0.15 s apart do not
    // punch from an already enlarged size.
    engine::tween::Rewind(label->GetTransform());
    engine::tween::PunchScale(label->GetTransform(), {0.5f, 0.5f, 0.5f}, 0.15f, 2, 0.5f);
}

void MainMenuScreen::UpdateHeroLevel() {
    if (engine::Text* level = heroLevelText.Get()) level->SetText(engine::Str(Data->PlayerData->HeroLevel));
    UpdateLevelProgressBar();
}

void MainMenuScreen::UpdateLevelProgressBar() {
    engine::Image* bar = heroLevelProgressBar.Get();
    if (!bar) return;
    const float experience = Data->PlayerData->Experience;
    // With no experience the bar empties at once instead of running back over a second; a negative
    // value is treated the same way.
    if (experience <= 0.0f) {
        bar->SetFillAmount(0.0f);
        return;
    }
    // The progress is read once, here, and the bar then takes one second to reach it from where it
    // stands.
    engine::ui::FillTo(*bar, Data->RuntimeData->LevelProgress(), 1.0f);
}

void MainMenuScreen::CloseScreen() {
    SetShowState(false);
}

void MainMenuScreen::UpdateUpgradesAttention() {
    SetActive(upgradesAttentionGo, Data->RuntimeData->IsCanBuyHeroUpgrade());
}

void MainMenuScreen::UpdateGearAttention() {
    // New gear is marked only when the tab can be opened, so the mark does not point the player to
    // a locked button.
    SetActive(gearAttentionGo, Data->RuntimeData->IsHasNewGear() && IsGearTabOpen());
}
