/*
 * Fills the pause screen from the player's upgrade levels and the hero's live stats, and turns its
 * button taps into bus events. UpdateView hides the panels first, then UpdateUpgrades and
 * UpdateStats walk their maps and hand the entry at each position to the panel at the same
 * position, so the panel lists have to follow the maps' order. A panel's SelectUpgrade event leads
 * to ShowUpgradeDescription, which places the description at the tapped upgrade. ManualStart wires
 * the buttons, while UpdateUpgrades wires the panel taps and OnDisable drops them.
 */
#include "ui/screens/pause/pause_screen.h"

#include <algorithm>

#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/records.h"
#include "data/static/static_data.h"
#include "data/stats/stat.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "engine/ui/rect_transform.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/kit/ui_refs.h"
#include "ui/kit/widgets.h"
#include "ui/registry/game_ui.h"

using Client::Data::StatType;
using Client::Infrastructure::UI::BaseUI::LaidOutPosition;
using Client::Infrastructure::UI::BaseUI::SetActive;
using Client::Infrastructure::UI::BaseUI::SetText;
using Client::Infrastructure::UI::BaseUI::SubscribeOnce;

namespace {

// Shifts the element by the least that brings its rectangle inside the area's (on an axis
// where it is larger than the area, its low edge is kept).
void KeepInside(engine::RectTransform& element, const engine::RectTransform& area) {
    const engine::UiRect r = element.WorldRect();
    const engine::UiRect a = area.WorldRect();
    // With an area from 0 to 300, a span of -20 to 80 moves by 20 and one of 250 to 350 by -50. A
    // span of 10 to 410 is too long to fit: max(-110, -10) gives -10, which puts its low edge on 0
    // instead of pushing it out below.
    auto shift = [](float lo, float hi, float areaLo, float areaHi) {
        if (lo < areaLo) return areaLo - lo;
        if (hi > areaHi) return std::max(areaHi - hi, areaLo - lo);
        return 0.0f;
    };
    const engine::Vector3 by{shift(r.X, r.Max().x, a.X, a.Max().x), shift(r.Y, r.Max().y, a.Y, a.Max().y),
                             0.0f};
    engine::Transform& t = element.GetTransform();
    t.SetPosition(t.Position() + by);
}

}  // namespace

void PauseScreen::ManualStart() {
    if (ActionButton* b = settingsButton.Get())
        SubscribeOnce(b->ClickEvent, this, &PauseScreen::OnSettingsButtonClick);
    if (ActionButton* b = leaveButton.Get())
        SubscribeOnce(b->ClickEvent, this, &PauseScreen::OnMainMenuButtonClick);
    if (ActionButton* b = returnButton.Get()) SubscribeOnce(b->ClickEvent, this, &PauseScreen::CloseScreen);
    if (ActionButton* b = continueButton.Get()) SubscribeOnce(b->ClickEvent, this, &PauseScreen::CloseScreen);
}

void PauseScreen::OnSettingsButtonClick() {
    if (GameUi) GameUi->SetShowState(Client::ScreenKind::SettingScreen, true);
}

void PauseScreen::CloseScreen() {
    EventBus->PauseScreen.OnContinueGameButtonTap();
    SetShowState(false);
}

void PauseScreen::OnMainMenuButtonClick() {
    CloseScreen();
    EventBus->PauseScreen.OnLeaveWorldButtonTap();
}

void PauseScreen::UpdateView() {
    SetActive(pauseUpgradeDescriptionPanel, false);
    // Hiding comes before filling, so a panel that no entry reaches does not keep what an earlier
    // opening showed.
    for (const auto& panel : upgrades) SetActive(panel, false);
    // A stat the hero lacks leaves its panel out rather than showing the authored sample.
    for (const auto& panel : stats) SetActive(panel, false);
    UpdateUpgrades();
    UpdateStats();
}

void PauseScreen::UpdateUpgrades() {
    auto& allUpgrades = Data->StaticData->AllUpgrades;
    int k = 0;
    // Every entry counts, bought or not: the panel of position k belongs to the k-th type.
    for (const auto& [type, level] : Data->PlayerData->UpgradesLevel) {
        // The position is taken before the level check, so unbought types still use up a place.
        // Levels 0, 2, 1 leave panel 0 hidden and fill panels 1 and 2.
        const int position = k++;
        if (level <= 0) continue;
        for (auto& card : allUpgrades) {
            if (card.UpgradeType != type) continue;
            engine::Log::Info(engine::Str("TUT ", Client::Data::EnumToString(type), " ", level));
            PauseUpgradePanel* panel =
                position < static_cast<int>(upgrades.size()) ? upgrades[position].Get() : nullptr;
            if (!panel) {
                engine::Log::Warning(engine::Str("PauseScreen: no upgrade panel at position ", position,
                                                 " for ", Client::Data::EnumToString(type),
                                                 "; it is left out"));
                continue;
            }
            panel->UpdateInfoByData(card, level);
            // OnDisable removes this handler, and the next UpdateView puts it back for the types
            // that are bought by then.
            SubscribeOnce(panel->SelectUpgrade, this, &PauseScreen::ShowUpgradeDescription);
        }
    }
}

void PauseScreen::UpdateStats() {
    using Assets::Scripts::ECS::_Features::Stats::Stats;
    const engine::ecs::Entity hero = Data->RuntimeData->HeroEntity;
    // The hero may be dead or gone while the screen opens, so its world is asked for only after
    // IsAlive.
    const Stats* heroStats = hero.IsAlive() ? hero.GetWorld()->TryGet<Stats>(hero) : nullptr;
    if (!heroStats) {
        engine::Log::Warning("PauseScreen: no hero with stats; the stats are left out");
        return;
    }
    int j = 0;
    for (const auto& [type, stat] : heroStats->Value) {
        // A stat without a record in AllStats still takes its place: if the second one has none,
        // the third still goes to panel 2.
        const int position = j++;
        for (const auto& data : Data->StaticData->AllStats) {
            if (data.StatType != type) continue;
            PauseStatPanel* panel =
                position < static_cast<int>(stats.size()) ? stats[position].Get() : nullptr;
            if (!panel) {
                engine::Log::Warning(engine::Str("PauseScreen: no stat panel at position ", position, " for ",
                                                 Client::Data::EnumToString(type), "; it is left out"));
                continue;
            }
            // Health shows its MaxValue, since Value is not the figure passed for it; the other
            // stats pass Value and their percent flag.
            if (type == StatType::MaxHp)
                panel->UpdateInfoByDataForHp(data, stat.MaxValue, stat.ValueAfterMetaUpgrades);
            else
                panel->UpdateInfoByData(data, stat.Value, stat.ValueAfterMetaUpgrades, data.IsPercent);
        }
    }
}

void PauseScreen::ShowUpgradeDescription(::Data::UpgradeData* upgradeData, engine::Transform* transform) {
    PauseUpgradeDescriptionPanel* panel = pauseUpgradeDescriptionPanel.Get();
    if (!panel || !upgradeData || !transform) return;
    engine::GameObject& object = panel->GetGameObject();
    object.SetActive(true);
    // The panel has to be at the upgrade's place before KeepInside measures it, as the correction
    // is added to the current position.
    object.GetTransform().SetPosition(LaidOutPosition(*transform));
    // Without an area of its own the panel is kept inside this screen's rectangle; with neither,
    // it stays where it was put.
    const engine::RectTransform* area =
        panel->area ? panel->area.Get() : GetComponent<engine::RectTransform>();
    if (auto* rect = object.GetComponent<engine::RectTransform>(); rect && area) KeepInside(*rect, *area);
    SetText(panel->descriptionText, upgradeData->UpgradeDescription);
    SetText(panel->upgradeNameText, upgradeData->UpgradeName);
}

void PauseScreen::OnDisable() {
    // Only the panel taps are dropped here. The button handlers come from ManualStart, which
    // UpdateView does not repeat, so they are left in place.
    for (const auto& ref : upgrades)
        if (PauseUpgradePanel* panel = ref.Get())
            panel->SelectUpgrade.Remove(this, &PauseScreen::ShowUpgradeDescription);
}
