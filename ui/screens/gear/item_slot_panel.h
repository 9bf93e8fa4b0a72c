#pragma once
// The slot of one item: its picture on the rarity's background, its level, and the marks of an
// equipped item, of an item that can be levelled up and of a preview (phantom). The gear screen,
// the merge screen and the result screens show items on it; a tap goes to PickButton's handlers.
//
// Every part but the pick button may be left out of a slot's content: a missing part is skipped.
// The rarity colour the SetItem forms take is carried but not applied: the background sprite
// already shows the rarity.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"

namespace Client::Data::Equip {
class ItemData;
}

namespace Client::Infrastructure::UI::Screens::Equipment {

class ItemSlotPanel : public engine::Component {
public:
    using ActionButton = BaseUI::ActionButton;
    using ItemData = Client::Data::Equip::ItemData;

    engine::Ref<ActionButton> pickButton;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> backgroundItemImage;
    engine::Ref<engine::Text> levelText;
    engine::ObjectRef equippedPanel;
    engine::Ref<engine::Image> attentionImage;
    engine::ObjectRef phantomPanel;
    engine::Ref<engine::Image> emptyImage;
    std::string _savedId;
    bool _isSet = false;

    ItemSlotPanel() = default;
    ItemSlotPanel(const ItemSlotPanel&) = default;

    ActionButton* PickButton() const { return pickButton.Get(); }
    const std::string& SavedId() const { return _savedId; }
    // Whether the six-argument form filled the slot since it was last disabled.
    bool IsSet() const { return _isSet; }

    // An owned item of the list: "LVL: n", the equipped mark when isEquipped, the can-upgrade
    // mark when isCanUpgrade is 1.
    virtual void SetItem(const ItemData& itemData, engine::Color rarityColor, const std::string& raritySprite,
                         int level, const std::string& savedId, bool isEquipped, int isCanUpgrade);
    // An item placed in a slot (equipment, merge, detail): as above without the equipped mark and
    // with the phantom hidden; the slot counts as set.
    virtual void SetItem(const ItemData& itemData, engine::Color rarityColor, const std::string& raritySprite,
                         int level, const std::string& savedId, int isCanUpgrade);
    // An item without a level of its own (a reward, a merge result): the level text is left as
    // it is.
    virtual void SetItem(const ItemData& itemData, engine::Color rarityColor, const std::string& raritySprite,
                         int isCanUpgrade);
    // Empty: no picture, background, level or marks, the empty image shown; not set.
    virtual void Disable();
    // The picture and its background shown.
    virtual void Enable();

    // A preview of an item the slot may take: both pictures and the phantom cover.
    void SetPhantomItem(const ItemData& itemData, const std::string& raritySprite);
    // The same as Disable.
    void Init();

private:
    void ShowItem(const ItemData& itemData, const std::string& raritySprite);
    void ShowLevel(int level, const std::string& savedId, int isCanUpgrade);
};

// A list slot. Disable and Enable are the base ones; SetItemMargin does nothing.
class InventoryItemSlotPanel : public ItemSlotPanel {
public:
    InventoryItemSlotPanel() = default;
    InventoryItemSlotPanel(const InventoryItemSlotPanel&) = default;

    void Disable() override;
    void Enable() override;
    void SetItemMargin(const ItemData& itemData, float margin);
};

// A list of slots that holds fewer than `count`: it grows by copies of its first slot, placed
// beside it and named after it, so all items show. Without a first slot an error naming `owner`
// is logged and the list stays as it is.
void GrowSlotsTo(std::vector<engine::Ref<ItemSlotPanel>>& slots, std::size_t count, const char* owner);

}  // namespace Client::Infrastructure::UI::Screens::Equipment
