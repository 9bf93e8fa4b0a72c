#pragma once
// The pieces of the pause screen: an in-run upgrade bought in this world with its levels, a
// hero stat with the part the run added, and the description of the upgrade last tapped.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"

namespace Data {
class UpgradeData;
class StatData;
}  // namespace Data

// An upgrade bought in this world: its icon and the levels bought of its slots.
class PauseUpgradePanel : public engine::Component {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;

    engine::Ref<engine::Image> frameImage;
    engine::Ref<engine::Image> upgradeImage;
    std::vector<engine::ObjectRef> backgroundLevels;  // the level slots
    std::vector<engine::ObjectRef> levels;            // the filled marks, one per slot
    engine::Ref<ActionButton> selectButton;
    // (card, the panel's transform) of a tap.
    engine::Event<::Data::UpgradeData*, engine::Transform*> SelectUpgrade;
    ::Data::UpgradeData* _upgradeData = nullptr;

    PauseUpgradePanel() = default;
    PauseUpgradePanel(const PauseUpgradePanel&) = default;

    // Switches the panel on with the card at its level. A card with more levels than slots (the
    // repeatable ones) shows no slot row.
    void UpdateInfoByData(::Data::UpgradeData& upgradeData, int level);
    // The select button's handler: raises SelectUpgrade.
    void SelectUpgradeClick();
    void OnDisable() override;
};

// A hero stat: after the permanent upgrades, and in brackets what the run made of it when the
// run raised it.
class PauseStatPanel : public engine::Component {
public:
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> statNameText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> difValueText;

    PauseStatPanel() = default;
    PauseStatPanel(const PauseStatPanel&) = default;

    // Switches the panel on; the percent form shows "%" and the value times 100.
    void UpdateInfoByData(const ::Data::StatData& data, float value, float baseValue, bool isPercent);
    // The health: its maximum against the maximum after the permanent upgrades.
    void UpdateInfoByDataForHp(const ::Data::StatData& data, float value, float baseValue);

private:
    void ShowName(const ::Data::StatData& data);
    // The bracket when the run raised the value, nothing otherwise.
    void ShowDifference(float value, float baseValue, std::string bracket);
};

// The name and description of the upgrade last tapped.
class PauseUpgradeDescriptionPanel : public engine::Component {
public:
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> upgradeNameText;
    // The rectangle the panel stays inside when it is moved to an upgrade (the screen's window);
    // the screen's own when empty.
    engine::Ref<engine::RectTransform> area;

    PauseUpgradeDescriptionPanel() = default;
    PauseUpgradeDescriptionPanel(const PauseUpgradeDescriptionPanel&) = default;
};
