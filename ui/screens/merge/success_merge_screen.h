#pragma once
// The popup after a merge: the new item on its slot, its rarity in the rarity's colour, its name
// and, for gear, its set. Its ok button closes it.
#include <string>

#include "data/enums.h"
#include "engine/core/math.h"
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/gear/item_slot_panel.h"

namespace Client::Data::Equip {
class ItemData;
}

namespace Client::Infrastructure::UI::Screens {

class SuccessMergeScreen : public BaseUI::BaseScreen {
public:
    engine::Ref<Equipment::InventoryItemSlotPanel> slot;
    engine::Ref<engine::Text> rareText;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> setNameText;
    engine::Ref<BaseUI::ActionButton> okButton;

    SuccessMergeScreen() = default;
    SuccessMergeScreen(const SuccessMergeScreen&) = default;

    // The ok button closes the popup.
    void ManualStart() override;

    void UpdateData(const Client::Data::Equip::ItemData& itemData, engine::Color color,
                    const std::string& sprite, Client::Data::Rarity rarity);
    // Hides the popup.
    void ClosePanel();
};

}  // namespace Client::Infrastructure::UI::Screens
