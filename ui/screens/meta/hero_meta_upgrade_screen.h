#pragma once
// The hero-upgrade tab of the main menu: a vertical list with one row per hero level, each row
// selling the same three permanent upgrades at its own level for crystals. Every showing and
// every purchase redraws all rows from the player data; a purchase goes out through the event
// bus to HeroMetaUpgradeScreenInputSystem.
#include <vector>

#include "data/enums.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/meta/hero_meta_upgrade_panels.h"

class HeroMetaUpgradeScreen : public Client::Infrastructure::UI::BaseUI::BaseScreen {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;

    std::vector<engine::Ref<HeroMetaUpgradesPanel>> upgradePanels;  // row 0 is hero level 1
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<HeroMetaUpgradeDescriptionPanel> heroMetaUpgradeDescriptionPanel;
    std::vector<engine::Ref<engine::RectTransform>> panelTransforms;  // only the count is read
    // The screen's close control ("Back").
    engine::Ref<ActionButton> backButton;
    // The vertical position at which the description was last closed by scrolling.
    float _currentScrollValue = 0.0f;

    HeroMetaUpgradeScreen() = default;
    HeroMetaUpgradeScreen(const HeroMetaUpgradeScreen&) = default;

    void ManualStart() override;

    // The show listener: every row from the player data, the scroll listener, the list at the
    // level last bought.
    void InitUpgradeData();
    // Every row again, after a purchase; the subscriptions stay as they are.
    void UpdateInfo();
    // The list's vertical position for a level: its share of the rows, at once (0.02 s) or
    // visibly (0.5 s).
    void ScrollToLevel(int levelIndex);
    void ScrollToLevelInScreen(int levelIndex);
    // The scroll view's listener: a move past the threshold closes the description.
    void Scroll(engine::Vector2 value);
    // A row's purchase, raised on the event bus.
    void OnBuyUpgrade(Client::Data::StatType statType, double price, int num);
    void HideUpgradePanel();
    void CloseScreen();
    // "Back": closes the screen and opens the menu's battle tab, so the menu is never empty.
    void OnBackButtonClick();

    // Leaves the rows' purchases.
    void OnDisable() override;

    // Whether the row's slots all fit the saved bought-state list; the others are not offered.
    bool IsRowOffered(int row) const;

private:
    // Each row in list order: the offered ones are switched on and passed to `f`, the others off.
    template <class F>
    void ForEachOfferedRow(F f);
    void ScrollTo(int levelIndex, float duration);
};
