/*
 * Fills a small popup from one resource and its missing amount, and closes it from its own button.
 * UpdateData writes the slot and the sentence but does not switch the object on, so the caller has
 * to do that too.
 */
#include "ui/screens/gear/you_need_screen.h"

#include "data/items/item_data.h"
#include "engine/core/log.h"
#include "ui/kit/base_screen.h"
#include "ui/kit/ui_refs.h"

namespace Client::Infrastructure::UI::Screens::Equipment {

void YouNeedScreen::Awake() {
    if (auto* ok = okButton.Get()) BaseUI::SubscribeOnce(ok->ClickEvent, this, &YouNeedScreen::ClosePanel);
}

void YouNeedScreen::UpdateData(const Client::Data::Equip::ItemData& resourceData, engine::Color color,
                               const std::string& sprite, int value) {
    if (auto* panel = slot.Get()) panel->SetResourceWithColor(resourceData.ItemSprite, value, color, sprite);
    BaseUI::SetText(descriptionText, engine::Str(value, " more ", resourceData.ItemName));
}

void YouNeedScreen::ClosePanel() {
    GetGameObject().SetActive(false);
}

}  // namespace Client::Infrastructure::UI::Screens::Equipment
