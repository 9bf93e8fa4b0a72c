#pragma once
// Stat widgets: a stat's picture, short name and value (the hero's attack on the gear screen, an
// item's stat with the gain of its next level), and two panels that nothing in the game calls.
#include <string>
#include <vector>

#include "data/static/stat_refs.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Data {
class StatData;
}

namespace Client::Infrastructure::UI::Screens::Equipment {

class StatPanel : public engine::Component {
public:
    // The colour of the next level's gain.
    static inline const std::string NextLevelColor = "#13fcc4";

    engine::Ref<engine::Image> statImage;
    engine::Ref<engine::Text> statNameText;
    engine::Ref<engine::Text> statValueText;

    StatPanel() = default;
    StatPanel(const StatPanel&) = default;

    // "ATK:" and the value as a short number.
    void SetStat(const ::Data::StatData& data, float value);
    // "ATK" and "+2.5%", then " (+3.0%)" in the gain colour when additionalValue > 0. Values are
    // shown times 10.
    void SetStatInPercent(const ::Data::StatData& data, float value, float additionalValue);
};

// Nothing calls it.
class BonusStatPanel : public engine::Component {
public:
    engine::Ref<engine::Image> statImage;
    engine::Ref<engine::Text> statNameText;
    engine::Ref<engine::Text> statValueText;
    engine::Ref<engine::Text> statAdditionalValueText;

    BonusStatPanel() = default;
    BonusStatPanel(const BonusStatPanel&) = default;

    // The picture, and the value times 10 with one decimal.
    void SetStat(const std::string& sprite, float stat);
};

// Nothing calls it.
class StatsPanel : public engine::Component {
public:
    std::vector<engine::Ref<StatPanel>> _statPanels;

    StatsPanel() = default;
    StatsPanel(const StatsPanel&) = default;

    void Init() {}
    // Every stat panel hidden, then one shown per modifier whose value is neither 0 nor NaN, up
    // to the panel count; the panels are not filled.
    void SetStats(const std::vector<Client::Data::StatModifier>& modifiers);
    void Disable();
};

}  // namespace Client::Infrastructure::UI::Screens::Equipment
