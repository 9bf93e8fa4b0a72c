#pragma once
// The popup that names what a level-up lacks: "2 more Weapon Scroll" on the resource's picture.
// It is a plain component on the gear screen, switched on by the screen and off by its ok button.
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"
#include "ui/screens/gear/resource_panel.h"

namespace Client::Data::Equip {
class ItemData;
}

namespace Client::Infrastructure::UI::Screens::Equipment {

class YouNeedScreen : public engine::Component {
public:
    engine::Ref<ResourcePanel> slot;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<BaseUI::ActionButton> okButton;

    YouNeedScreen() = default;
    YouNeedScreen(const YouNeedScreen&) = default;

    // First activation: the ok button closes the popup.
    void Awake() override;

    void UpdateData(const Client::Data::Equip::ItemData& resourceData, engine::Color color,
                    const std::string& sprite, int value);
    // Switches the popup's object off.
    void ClosePanel();
};

}  // namespace Client::Infrastructure::UI::Screens::Equipment
