/*
 * Turns stat numbers into the texts of the stat widgets, either as a plain amount or scaled by ten
 * as a share, and switches on as many panels of a group as there are stats to show.
 */
#include "ui/screens/gear/stat_panels.h"

#include <cmath>

#include "data/static/records.h"
#include "ui/kit/ui_refs.h"
#include "ui/kit/ui_texts.h"

namespace Client::Infrastructure::UI::Screens::Equipment {

using BaseUI::FixedText;
using BaseUI::SetActive;
using BaseUI::SetSprite;
using BaseUI::SetText;

void StatPanel::SetStat(const ::Data::StatData& data, float value) {
    SetSprite(statImage, data.StatSprite);
    SetText(statNameText, data.StatShortName + ":");
    SetText(statValueText, BaseUI::MoneyText(value));
}

void StatPanel::SetStatInPercent(const ::Data::StatData& data, float value, float additionalValue) {
    SetSprite(statImage, data.StatSprite);
    SetText(statNameText, data.StatShortName);
    // Ten times, not a hundred: the item stats are authored in tenths of a percent.
    std::string text = "+" + FixedText(value * 10.0f, 1) + "%";
    // A zero or negative addition leaves the bracket off. With value 1.5 and addition 0.2 the text
    // reads as 15 percent, then 2 percent more in the next-level colour.
    if (additionalValue > 0.0f)
        text += " <color=" + NextLevelColor + ">(+" + FixedText(additionalValue * 10.0f, 1) + "%)</color>";
    SetText(statValueText, std::move(text));
}

void BonusStatPanel::SetStat(const std::string& sprite, float stat) {
    SetSprite(statImage, sprite);
    SetText(statValueText, FixedText(stat * 10.0f, 1));
}

void StatsPanel::SetStats(const std::vector<Client::Data::StatModifier>& modifiers) {
    Disable();
    std::size_t shown = 0;
    for (const auto& modifier : modifiers) {
        // Stops at the last panel, so further modifiers are dropped instead of indexing past the
        // end.
        if (shown >= _statPanels.size()) break;
        // A skipped modifier uses up no panel: values 0, 5 and 3 switch on the first two. NaN
        // needs its own test because it never equals zero.
        if (modifier.Value == 0.0f || std::isnan(modifier.Value)) continue;
        SetActive(_statPanels[shown++], true);
    }
}

void StatsPanel::Disable() {
    for (const auto& panel : _statPanels) SetActive(panel, false);
}

}  // namespace Client::Infrastructure::UI::Screens::Equipment
