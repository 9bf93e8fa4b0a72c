#pragma once
// One card of the in-run upgrade screen: its background by price, icon, description, level
// slots with the levels bought, and the buy button with the price. A tap on the card or on its
// buy button raises BuyUpgrade with the card and its number; the screen decides what a pick does.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"
#include "ui/kit/ui_records.h"

namespace Data {
class UpgradeData;
}

class UpgradePanel : public engine::Component {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;
    using ActionButtonWithText = Client::Infrastructure::UI::BaseUI::ActionButtonWithText;
    using MovablePanel = Client::Infrastructure::UI::BaseUI::MovablePanel;

    // The price text of a card that costs nothing.
    static inline const std::string FreeText = "FREE";
    // The alpha of the darkening over a card that was not picked.
    static constexpr float UnselectedAlpha = 0.75f;

    engine::Ref<engine::Image> panelImage;
    engine::Ref<ActionButtonWithText> buyButtonView;
    engine::Ref<engine::Image> upgradeImage;
    engine::Ref<engine::Text> descriptionText;
    std::vector<engine::ObjectRef> backgroundLevels;  // the level slots
    std::vector<engine::ObjectRef> levels;            // the filled marks, one per slot
    engine::Ref<ActionButton> buyButton;
    engine::Ref<engine::Text> priceText;
    MovablePanel priceMovablePanel;
    engine::Ref<engine::Image> unselectImage;
    // (card, card number) of a tap.
    engine::Event<::Data::UpgradeData*, int> BuyUpgrade;

    ::Data::UpgradeData* _upgradeData = nullptr;
    bool _isAlreadyBought = false;
    int _currentLevel = 0;
    int _myNum = 0;

    UpgradePanel() = default;
    UpgradePanel(const UpgradePanel&) = default;

    // The card at the level already bought, as card number myNum, on the background sprite.
    // The card goes to the world origin at scale 1: the screen's layout places it again.
    void UpdateInfoByData(::Data::UpgradeData& upgradeData, int level, int myNum,
                          const std::string& raritySprite);
    // The buttons' handler: raises BuyUpgrade.
    void BuyUpgradeClick();
    // The picked card rises and grows, and the mark of the level it buys pulses and appears.
    void BuySkillImpact();
    // A card that was not picked darkens.
    void HideSkillImpact();
    void HidePrice() {}
    // Nothing calls it.
    void ShowPrice();
    // A still copy of the card: no buttons, no animation, its tweens gone, at scale 1.1.
    void Dumming();

    // Leaves its buttons.
    void OnDisable() override;

    // Whether the card shows its row of level slots: only when the slots hold its every level.
    bool ShowsLevelSlots() const;
};
