#pragma once
// The owned pieces of one gear set on the gear screen's sets tab, under the set's name.
#include <vector>

#include "data/enums.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "ui/screens/gear/item_slot_panel.h"

namespace Client::Infrastructure::UI::Screens::Equipment {

class SetPanel : public engine::Component {
public:
    std::vector<engine::Ref<ItemSlotPanel>> setItems;
    engine::Ref<engine::Text> setNameText;

    SetPanel() = default;
    SetPanel(const SetPanel&) = default;

    const std::vector<engine::Ref<ItemSlotPanel>>& SetItems() const { return setItems; }
    // The title: "Cowboy Set".
    void UpdateData(Client::Data::SetType setType);
};

// "{set} Set" of the set's name.
std::string SetTitle(Client::Data::SetType setType);

}  // namespace Client::Infrastructure::UI::Screens::Equipment
