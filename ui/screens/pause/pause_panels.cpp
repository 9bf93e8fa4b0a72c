/*
 * Fills the pause screen's upgrade and stat panels from the static records. An upgrade panel
 * remembers its card and answers a tap by raising SelectUpgrade with the card and its own
 * transform, which tells the listener where the tap was. A stat panel writes the base value, and
 * ShowDifference adds the run's value beside it only when that is higher.
 */
#include "ui/screens/pause/pause_panels.h"

#include "data/static/enum_names.h"
#include "data/static/records.h"
#include "engine/core/log.h"
#include "ui/kit/base_screen.h"
#include "ui/kit/ui_refs.h"
#include "ui/kit/ui_texts.h"
#include "ui/screens/cards/level_slots.h"

using Client::Infrastructure::UI::BaseUI::MoneyText;
using Client::Infrastructure::UI::BaseUI::NumberText;
using Client::Infrastructure::UI::BaseUI::SetActive;
using Client::Infrastructure::UI::BaseUI::SetSprite;
using Client::Infrastructure::UI::BaseUI::SetText;
using Client::Infrastructure::UI::BaseUI::SubscribeOnce;

// --- Upgrade ---

void PauseUpgradePanel::UpdateInfoByData(::Data::UpgradeData& upgradeData, int level) {
    GetGameObject().SetActive(true);
    // Kept as a pointer and handed out again on each tap, so the card must outlive its use by the
    // panel.
    _upgradeData = &upgradeData;
    SetSprite(upgradeImage, upgradeData.UpgradeSprite);
    if (ActionButton* select = selectButton.Get())
        SubscribeOnce(select->ClickEvent, this, &PauseUpgradePanel::SelectUpgradeClick);
    Client::Infrastructure::UI::Screens::ShowLevelSlots(backgroundLevels, levels, upgradeData.MaxLevel,
                                                        level);
}

void PauseUpgradePanel::SelectUpgradeClick() {
    // A tap before the first fill has no card to report and raises nothing.
    if (_upgradeData) SelectUpgrade.Invoke(_upgradeData, &GetTransform());
}

// The next UpdateInfoByData subscribes the button again.
void PauseUpgradePanel::OnDisable() {
    if (ActionButton* select = selectButton.Get())
        select->ClickEvent.Remove(this, &PauseUpgradePanel::SelectUpgradeClick);
}

// --- Stat ---

void PauseStatPanel::ShowName(const ::Data::StatData& data) {
    GetGameObject().SetActive(true);
    SetText(statNameText, data.StatName);
    SetSprite(iconImage, data.StatSprite);
}

// The bracket holds the whole raised value and not the increase: base 100 and value 120 put 120 in
// it. An equal or lower value hides the label and leaves its old text unchanged.
void PauseStatPanel::ShowDifference(float value, float baseValue, std::string bracket) {
    const bool raised = value - baseValue > 0.0f;
    SetActive(difValueText, raised);
    if (raised) SetText(difValueText, std::move(bracket));
}

void PauseStatPanel::UpdateInfoByData(const ::Data::StatData& data, float value, float baseValue,
                                      bool isPercent) {
    ShowName(data);
    if (isPercent) {
        // Percent stats arrive as fractions: a base of 0.25 is written as 25 after the sign.
        SetText(valueText, "%" + MoneyText(baseValue * 100.0f));
        ShowDifference(value, baseValue, "[%" + MoneyText(value * 100.0f) + "]");
    } else {
        SetText(valueText, MoneyText(baseValue));
        ShowDifference(value, baseValue, "[" + MoneyText(value) + "]");
    }
}

void PauseStatPanel::UpdateInfoByDataForHp(const ::Data::StatData& data, float value, float baseValue) {
    ShowName(data);
    SetText(valueText, MoneyText(baseValue));
    engine::Log::Info(engine::Str("SSS ", Client::Data::EnumToString(data.StatType), " ", NumberText(value),
                                  " ", NumberText(baseValue)));
    ShowDifference(value, baseValue, "[" + MoneyText(value) + "]");
}
