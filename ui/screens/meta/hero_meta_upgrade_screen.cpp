/*
 * Keeps the upgrade list in step with the player data and sends purchases from the rows to the
 * event bus. ManualStart ties InitUpgradeData to the show event; that method fills the offered
 * rows, subscribes to them and scrolls, while UpdateInfo only refills them. OnDisable drops the
 * purchase listeners, and the next showing puts them back. Scrolling, closing and reopening each
 * hide the shared description. Data and its PlayerData must be set before the first showing, since
 * the row methods read them directly.
 */
#include "ui/screens/meta/hero_meta_upgrade_screen.h"

#include <algorithm>
#include <cmath>

#include "data/player/player_data.h"
#include "data/runtime/meta_upgrade_grid.h"
#include "data/shared/shared_data.h"
#include "engine/tween/scene_tweens.h"
#include "engine/ui/ui_tweens.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/registry/game_ui.h"
#include "ui/screens/main_menu/main_menu_screen.h"

using Client::Infrastructure::UI::BaseUI::SubscribeOnce;

void HeroMetaUpgradeScreen::ManualStart() {
    SubscribeOnce(onShowScreen, this, &HeroMetaUpgradeScreen::InitUpgradeData);
    if (ActionButton* back = backButton.Get())
        SubscribeOnce(back->ClickEvent, this, &HeroMetaUpgradeScreen::OnBackButtonClick);
}

// Checks only the row's last column, which covers the whole row as long as slot numbers grow along
// it. A saved list that ends part-way through a row drops that row.
bool HeroMetaUpgradeScreen::IsRowOffered(int row) const {
    const int slots = static_cast<int>(Data->PlayerData->BuyStateHeroMetaUpgrades.size());
    return ::Data::MetaUpgradeGrid::Slot(row, ::Data::MetaUpgradeGrid::Columns - 1) < slots;
}

template <class F>
void HeroMetaUpgradeScreen::ForEachOfferedRow(F f) {
    for (int i = 0; i < static_cast<int>(upgradePanels.size()); ++i) {
        HeroMetaUpgradesPanel* row = upgradePanels[i].Get();
        // An empty entry is skipped without renumbering the rest, since `i` also decides the row's
        // level.
        if (!row) continue;
        const bool offered = IsRowOffered(i);
        // Switched before `f` runs, so a row is already active when its listeners are added.
        row->GetGameObject().SetActive(offered);
        if (offered) f(*row, i);
    }
}

void HeroMetaUpgradeScreen::InitUpgradeData() {
    // A description left open when the menu switched this tab off has lost its buy listener.
    HideUpgradePanel();
    const int heroLevel = Data->PlayerData->HeroLevel;
    ForEachOfferedRow([&](HeroMetaUpgradesPanel& row, int i) {
        row.UpdateInfoByData(i, heroLevel, Data, heroMetaUpgradeDescriptionPanel.Get());
        SubscribeOnce(row.CloseUpgradePanel, this, &HeroMetaUpgradeScreen::HideUpgradePanel);
        SubscribeOnce(row.BuyUpgrade, this, &HeroMetaUpgradeScreen::OnBuyUpgrade);
    });
    if (engine::ScrollRect* scroll = scrollRect.Get())
        SubscribeOnce(scroll->OnValueChanged, this, &HeroMetaUpgradeScreen::Scroll);
    ScrollToLevel(Data->PlayerData->BoughtHeroUpgradeLevel);
}

// Leaves the scroll position alone, so the list does not jump after a purchase.
void HeroMetaUpgradeScreen::UpdateInfo() {
    const int heroLevel = Data->PlayerData->HeroLevel;
    ForEachOfferedRow([&](HeroMetaUpgradesPanel& row, int i) {
        row.UpdateInfoByData(i, heroLevel, Data, heroMetaUpgradeDescriptionPanel.Get());
    });
}

void HeroMetaUpgradeScreen::ScrollToLevel(int levelIndex) {
    ScrollTo(levelIndex, 0.02f);
}

void HeroMetaUpgradeScreen::ScrollToLevelInScreen(int levelIndex) {
    ScrollTo(levelIndex, 0.5f);
}

void HeroMetaUpgradeScreen::ScrollTo(int levelIndex, float duration) {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    const float count = static_cast<float>(panelTransforms.size());
    // Level 5 of 20 gives 5 / 20 = 0.25. A level past the count is held at 1, and an empty list
    // gives 0 instead of a division by zero.
    const float position =
        count > 0.0f ? std::clamp(static_cast<float>(levelIndex) / count, 0.0f, 1.0f) : 0.0f;
    // A scroll still on its way would pull against the new one.
    engine::tween::Kill(scroll->GetGameObject());
    engine::ui::VerticalNormalizedPosTo(*scroll, position, duration);
}

void HeroMetaUpgradeScreen::Scroll(engine::Vector2 value) {
    // The threshold grows with the list: 20 entries give 20 * 0.0001 = 0.002. A smaller move
    // returns without storing the new position, so slow drift adds up until it passes the
    // threshold.
    const float threshold = static_cast<float>(panelTransforms.size()) * 1e-4f;
    if (std::fabs(_currentScrollValue - value.y) <= threshold) return;
    HideUpgradePanel();
    _currentScrollValue = value.y;
}

void HeroMetaUpgradeScreen::OnBuyUpgrade(Client::Data::StatType statType, double price, int num) {
    EventBus->HeroMetaUpgradeScreen.OnBuyHeroMetaUpgradeButtonTap(statType, price, num);
}

void HeroMetaUpgradeScreen::HideUpgradePanel() {
    if (HeroMetaUpgradeDescriptionPanel* panel = heroMetaUpgradeDescriptionPanel.Get()) panel->Hide();
}

void HeroMetaUpgradeScreen::CloseScreen() {
    SetShowState(false);
    HideUpgradePanel();
}

// If the UI registry or the main menu is not there, the screen still closes and nothing else
// opens.
void HeroMetaUpgradeScreen::OnBackButtonClick() {
    CloseScreen();
    if (::MainMenuScreen* menu = GameUi ? GameUi->MainMenuScreen.Get() : nullptr)
        menu->OnOpenMainMenuButtonClick();
}

void HeroMetaUpgradeScreen::OnDisable() {
    for (const auto& ref : upgradePanels)
        if (HeroMetaUpgradesPanel* row = ref.Get())
            row->BuyUpgrade.Remove(this, &HeroMetaUpgradeScreen::OnBuyUpgrade);
}
