#pragma once
// The in-run upgrade screen after a shooting level: the world's earned coins and the three cards
// of the offer the draw wrote into it, each bought with those coins. One pick per showing: the
// picked card plays its animation, the others darken, and 0.9 s of game time later the screen
// hides and the pick goes out on the event bus (ChooseUpgradeScreenInputSystem applies it and
// gives the hero its turn). An offer with no card the hero can buy shows "Skip" instead, the
// only way on from it.
#include <string>
#include <vector>

#include "core/game/screen_ports.h"
#include "engine/routine/routine.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/cards/upgrade_panel.h"

class ChooseUpgradeScreen : public Client::Infrastructure::UI::BaseUI::BaseScreen,
                            public Client::IChooseUpgradeScreen {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;

    // Game time from a pick to the screen's hide and the pick's event.
    static constexpr float BuyDelay = 0.9f;
    // Game time from a showing to the layout placing the cards once more.
    static constexpr float LayoutDelay = 0.2f;

    std::vector<engine::Ref<UpgradePanel>> upgradePanels;  // three, in card order
    engine::Ref<engine::Text> moneyText;
    engine::Ref<engine::HorizontalLayoutGroup> horizontalLayoutGroup;
    // Shown only for an offer with no card the hero can buy.
    engine::Ref<ActionButton> skipButton;
    bool _isUpgraded = false;  // a card was picked (or the offer skipped) during this showing
    std::vector<::Data::UpgradeData*> _upgradeDatas;

    ChooseUpgradeScreen() = default;
    ChooseUpgradeScreen(const ChooseUpgradeScreen&) = default;

    void ManualStart() override;

    // The card background of a price: StaticData.UpgradeCardSprites index 0 up to 100, 1 below
    // 200, 2 from 200.
    static int CardSpriteIndex(double price);

    // The show listener: every card of the offer on its panel, "Skip" when none can be bought,
    // the layout, "show_skills".
    void UpdateInfo();
    // Nothing calls it; the draw writes the offer through SetUpgradeDatas.
    void InitUpgradeData(std::vector<::Data::UpgradeData*> upgradeDatas) {
        _upgradeDatas = std::move(upgradeDatas);
    }
    void UpdateMoneyText(double moneyCount) override;
    void SetUpgradeDatas(std::vector<::Data::UpgradeData*> cards) override {
        InitUpgradeData(std::move(cards));
    }
    // Nothing calls it.
    void CloseScreen();
    // A panel's BuyUpgrade: the first pick of a showing counts, later ones are ignored.
    void OnBuyUpgrade(::Data::UpgradeData* data, int num);
    // "Skip": takes the one pick of the showing, hides the screen and says so on the bus.
    void OnSkipUpgrade();

    // Leaves the panels' picks.
    void OnDisable() override;

    // Whether a card of the offer on a panel can be bought.
    bool HasBuyableCard() const;

private:
    // The layout switched on and asked to place the cards.
    void EnableLayout();
    engine::Routine EnableLayoutLater(engine::Ref<ChooseUpgradeScreen> self);
    engine::Routine BuyUpgradeRoutine(engine::Ref<ChooseUpgradeScreen> self, ::Data::UpgradeData* data);
    // The cards that are on a panel: the first ones of the offer, up to the panel count.
    std::size_t ShownCardCount() const;
};
