/*
 * Makes the gear screen and its item widgets known to the component registry, each under a type
 * name with its fields listed by name. RegisterGearTypes is the way in: it registers two enums,
 * then the widgets, then the screen with the record and the keyed maps it holds. Each field pairs
 * a string with a member pointer, so renaming a C++ member leaves the registered name as it was,
 * and a new member stays unknown to the registry until it gets a line here.
 */
#include "ui/screens/gear/gear_types.h"

#include "engine/scene/type_registry.h"
#include "ui/registry/content_fields.h"
#include "ui/screens/gear/inventory_screen.h"

namespace Client {

namespace {

using engine::ComponentRegistry;
using namespace Client::Infrastructure::UI::Screens;
using namespace Client::Infrastructure::UI::Screens::Equipment;

// The slot's fields, for the slot and for the list slot built on it.
template <class Slot>
void RegisterSlot(ComponentRegistry& registry, const char* name) {
    // A member pointer taken through the derived type also finds inherited members, so one list
    // serves both slot types, and a field added here reaches both.
    registry.Register<Slot>(name)
        .Field("pickButton", &Slot::pickButton)
        .Field("itemImage", &Slot::itemImage)
        .Field("backgroundItemImage", &Slot::backgroundItemImage)
        .Field("levelText", &Slot::levelText)
        .Field("equippedPanel", &Slot::equippedPanel)
        .Field("attentionImage", &Slot::attentionImage)
        .Field("phantomPanel", &Slot::phantomPanel)
        .Field("emptyImage", &Slot::emptyImage);
}

// The parts that the screen is put together from, each registered as a component of its own so
// that the screen's fields can refer to it.
void RegisterWidgets(ComponentRegistry& registry) {
    // The same field list under two type names: the name chosen decides which of the two classes
    // is meant.
    RegisterSlot<ItemSlotPanel>(registry, "ItemSlotPanel");
    RegisterSlot<InventoryItemSlotPanel>(registry, "InventoryItemSlotPanel");
    registry.Register<SetPanel>("SetPanel")
        .Field("setItems", &SetPanel::setItems)
        .Field("setNameText", &SetPanel::setNameText);
    registry.Register<StatPanel>("StatPanel")
        .Field("statImage", &StatPanel::statImage)
        .Field("statNameText", &StatPanel::statNameText)
        .Field("statValueText", &StatPanel::statValueText);
    registry.Register<ResourcePanel>("ResourcePanel")
        .Field("backgroundImage", &ResourcePanel::backgroundImage)
        .Field("resourceImage", &ResourcePanel::resourceImage)
        .Field("resourceValueText", &ResourcePanel::resourceValueText);
    // The first three names repeat those of StatPanel, but the two lists are separate: a change to
    // a shared name has to be made in both.
    registry.Register<BonusStatPanel>("BonusStatPanel")
        .Field("statImage", &BonusStatPanel::statImage)
        .Field("statNameText", &BonusStatPanel::statNameText)
        .Field("statValueText", &BonusStatPanel::statValueText)
        .Field("statAdditionalValueText", &BonusStatPanel::statAdditionalValueText);
    // The registered name keeps the underscore of the member; it is a name like the others and has
    // to stay as it is wherever it is used.
    registry.Register<StatsPanel>("StatsPanel").Field("_statPanels", &StatsPanel::_statPanels);
    registry.Register<YouNeedScreen>("YouNeedScreen")
        .Field("slot", &YouNeedScreen::slot)
        .Field("descriptionText", &YouNeedScreen::descriptionText)
        .Field("okButton", &YouNeedScreen::okButton);
}

// Registers the screen after describing the record type that its bonuses list is made of.
void RegisterScreen(ComponentRegistry& registry) {
    // ItemRarityBonus is a plain record and not a component, so it is described on its own and
    // never enters the registry as a type to attach.
    engine::DescribeRecord<ItemRarityBonus>("ItemRarityBonus")
        .Field("RarityPanel", &ItemRarityBonus::RarityPanel)
        .Field("RarityLockGo", &ItemRarityBonus::RarityLockGo)
        .Field("BonusDescription", &ItemRarityBonus::BonusDescription);
    using S = InventoryScreen;
    // Held in a variable because KeyedField is a free function that takes the registration as an
    // argument, which interrupts the chain of Field calls.
    auto screen = registry.Register<S>("InventoryScreen");
    screen.Field("allInventoryTab", &S::allInventoryTab)
        .Field("setsTab", &S::setsTab)
        .Field("setsPanelTabImage", &S::setsPanelTabImage)
        .Field("allInventoryPanelTabImage", &S::allInventoryPanelTabImage)
        .Field("selectColor", &S::selectColor)
        .Field("defaultColor", &S::defaultColor);
    // These two members are maps and not lists: the screen looks a worn item's slot up by its
    // equipment type and a set's panel by its set, so an entry is found by its key and not by its
    // place.
    KeyedField(screen, "EquipItemPanelByType", "equippedItemPanels", &S::equippedItemPanels);
    KeyedField(screen, "EquipSetByType", "setPanels", &S::setPanels);
    // Unlike the maps above, scrollPanels and bonuses are read by position, so their authored
    // order carries meaning: the place in the list decides which scroll type or which rarity is
    // shown there.
    screen.Field("scrollPanels", &S::scrollPanels)
        .Field("inventoryPanels", &S::inventoryPanels)
        .Field("scrollRect", &S::scrollRect)
        .Field("youNeedScreen", &S::youNeedScreen)
        .Field("pickedPanel", &S::pickedPanel)
        .Field("pickedItemRarityText", &S::pickedItemRarityText)
        .Field("pickedItemNameText", &S::pickedItemNameText)
        .Field("pickedItemLevelText", &S::pickedItemLevelText)
        .Field("pickedItemPanel", &S::pickedItemPanel)
        .Field("bonuses", &S::bonuses)
        .Field("pickedStatPanel", &S::pickedStatPanel)
        .Field("equipItemButton", &S::equipItemButton)
        .Field("unequipItemButton", &S::unequipItemButton)
        .Field("levelUpButton", &S::levelUpButton)
        .Field("maxLevelUpButton", &S::maxLevelUpButton)
        .Field("closePickPanelButton", &S::closePickPanelButton)
        .Field("pickedPricePanel", &S::pickedPricePanel)
        .Field("pickedScrollsPanel", &S::pickedScrollsPanel)
        .Field("pickedSetNameText", &S::pickedSetNameText)
        .Field("pickedSetDescriptionText", &S::pickedSetDescriptionText)
        .Field("setActiveColor", &S::setActiveColor)
        .Field("setDisabledColor", &S::setDisabledColor)
        .Field("goToMergeButton", &S::goToMergeButton)
        .Field("mergeAttentionImage", &S::mergeAttentionImage)
        .Field("unequipAllItemsButton", &S::unequipAllItemsButton)
        .Field("goToSetsTabButton", &S::goToSetsTabButton)
        .Field("goToSetsTabButtonAttentionImage", &S::goToSetsTabButtonAttentionImage)
        .Field("goToAllInventoryTabButton", &S::goToAllInventoryTabButton)
        .Field("goToAllInventoryTabButtonAttentionImage", &S::goToAllInventoryTabButtonAttentionImage)
        .Field("atkHeroStatPanel", &S::atkHeroStatPanel)
        .Field("hpHeroStatPanel", &S::hpHeroStatPanel)
        .Field("defHeroStatPanel", &S::defHeroStatPanel);
}

}  // namespace

// The enums go in ahead of the screen whose maps are keyed by them. Everything lands in the one
// shared registry instance.
void RegisterGearTypes() {
    RegisterContentEnum<Data::EquipmentType>();
    RegisterContentEnum<Data::SetType>();
    auto& registry = ComponentRegistry::Instance();
    RegisterWidgets(registry);
    RegisterScreen(registry);
}

}  // namespace Client
