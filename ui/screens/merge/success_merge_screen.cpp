/*
 * Shows the item a merge produced and closes on the OK button. ManualStart connects that button,
 * and UpdateData fills the slot and texts without showing the popup itself.
 */
#include "ui/screens/merge/success_merge_screen.h"

#include "data/items/item_data.h"
#include "data/shared/shared_data.h"
#include "data/static/enum_names.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"
#include "ui/kit/ui_refs.h"
#include "ui/screens/gear/owned_gear.h"
#include "ui/screens/gear/set_panel.h"

namespace Client::Infrastructure::UI::Screens {

void SuccessMergeScreen::ManualStart() {
    if (auto* ok = okButton.Get())
        BaseUI::SubscribeOnce(ok->ClickEvent, this, &SuccessMergeScreen::ClosePanel);
}

void SuccessMergeScreen::UpdateData(const Client::Data::Equip::ItemData& itemData, engine::Color color,
                                    const std::string& sprite, Client::Data::Rarity rarity) {
    // The slot takes the colour and sprite the caller passes, while the rarity text below looks up
    // its own colour from the rarity, so the caller has to pass values that belong together.
    if (auto* s = slot.Get()) s->SetItem(itemData, color, sprite, 0);
    const engine::Color rarityColor = Equipment::RarityColor(*Data->StaticData, rarity);
    BaseUI::SetText(rareText, engine::Str("<color=", DevTools::MyTools::Utility::ToRGBHex(rarityColor), ">",
                                          Client::Data::EnumToString(rarity), "</color>"));
    BaseUI::SetText(nameText, itemData.ItemName);
    // The set belongs to equipment records, so other kinds of item do not write this text.
    if (const auto* gear = dynamic_cast<const Client::Data::Equip::EquipmentItemData*>(&itemData))
        BaseUI::SetText(setNameText, Equipment::SetTitle(gear->SetType));
}

void SuccessMergeScreen::ClosePanel() {
    SetShowState(false);
}

}  // namespace Client::Infrastructure::UI::Screens
