/*
 * Turns the terms of two temperature sums into label texts, reading weights from the static data
 * and amounts from the player and runtime data. A finished refresh timer wakes Run, which picks
 * the battle or the shooting set by the current game state and then starts the next timer. Init
 * has to start the first timer, or Run would find nothing to react to. The terms are computed here
 * for display, while the totals in label 8 come from the runtime data's own methods, so a change
 * to a formula has to be made in both places.
 */
#include "shooting/temperature/temperature_overlay_system.h"

#include <string>

#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"

namespace Client {

using Data::GameStateType;
using Utility = DevTools::MyTools::Utility;

namespace {

// The "{0:0.0}" and "{0}" patterns of the labels.
std::string OneDecimal(float value) {
    return Utility::FormatFloat(value, 1);
}
std::string Plain(float value) {
    return Utility::FormatFloat(value);
}

// The in-run upgrades' term, the first label of both tables.
float UpgradesTerm(const Data::Core::SharedData& data) {
    return data.StaticData->GameTemperatureData.BoughtUpgrades *
           static_cast<float>(data.RuntimeData->GetBoughtUpgradesPrice());
}

}  // namespace

void UpdateGameTemperatureSystem::Init() {
    StartTimer();
}

void UpdateGameTemperatureSystem::Run() {
    // The timer started in the loop carries no done event yet, so it does not join this filter.
    // One finished timer leads to one new one, which keeps the number of chains constant.
    for ([[maybe_unused]] engine::ecs::Entity e : *_filter) {
        const GameStateType state = _data->RuntimeData->CurrentGameStateType;
        // In a state that matches neither branch nothing is written, but the timer still restarts,
        // so the labels pick up again when a battle or shooting begins.
        if (state == GameStateType::InBattle)
            WriteBattleTerms();
        else if (state == GameStateType::InShooting)
            WriteShootingTerms();
        // The entity that ran out loses its done event in the timer's next run and is gone.
        StartTimer();
    }
}

void UpdateGameTemperatureSystem::WriteBattleTerms() {
    const auto& w = _data->StaticData->GameTemperatureData;
    const ::Data::PlayerData& player = *_data->PlayerData;
    const ::Data::RuntimeData& runtime = *_data->RuntimeData;
    GameScreensPort& ui = *_ui;
    // The health share throws for a hero that is not alive (none during a world's set-up, or a
    // handle left from one that is gone): the label keeps its last text.
    if (runtime.HeroEntity.IsAlive())
        ui.SetGameTemperatureText(0, "HP: +" + OneDecimal((1.0f - runtime.HeroHpInPercent()) * w.HeroHp));
    ui.SetGameTemperatureText(1, "Upgrades: -" + OneDecimal(UpgradesTerm(*_data)));
    ui.SetGameTemperatureText(2,
                              "Wins: -" + OneDecimal(w.WinsAmount * static_cast<float>(player.WinsAmount)));
    ui.SetGameTemperatureText(
        3, "Looses: +" + OneDecimal(w.LoosesAmount * static_cast<float>(player.LoosesAmount)));
    // A flag has no amount to scale: the term is the whole weight or 0.
    ui.SetGameTemperatureText(
        4, "Failed: +" + Plain(player.IsLastBattleWasFailed ? w.IsLastBattleWasFailed : 0.0f));
    // The weight counts while the hero's level is behind the world index: level 2 in world 3 adds
    // it, level 3 in world 3 adds 0.
    ui.SetGameTemperatureText(
        5, "Level: +" + Plain(player.BoughtHeroUpgradeLevel < player.EventWorldIdx ? w.HeroLevel : 0.0f));
    ui.SetGameTemperatureText(
        6, "Currency: -" +
               OneDecimal(w.BattleCurrency * static_cast<float>(player.EarnedInCurrentWorldCurrency)));
    ui.SetGameTemperatureText(7, "Curve: -" + Plain(runtime.WorldCurveValue()));
    ui.SetGameTemperatureText(8, "GT: " + OneDecimal(runtime.GetGameTemperature()));
}

void UpdateGameTemperatureSystem::WriteShootingTerms() {
    const auto& w = _data->StaticData->GameTemperatureData;
    const ::Data::PlayerData& player = *_data->PlayerData;
    const ::Data::RuntimeData& runtime = *_data->RuntimeData;
    GameScreensPort& ui = *_ui;
    // The full weight is used either way and the share decides its sign: 0.5 itself still gives
    // the positive weight, 0.51 the negative one.
    const float rewardTerm = player.ShootingLevelRewardPercent > 0.5f ? -w.ShootingLevelRewardPercent
                                                                      : w.ShootingLevelRewardPercent;
    ui.SetGameTemperatureText(0, "Upgrades: -" + OneDecimal(UpgradesTerm(*_data)));
    ui.SetGameTemperatureText(1, "WinPercent: +" + OneDecimal(rewardTerm));
    ui.SetGameTemperatureText(
        2, "Projectiles: -" + OneDecimal(w.Projectiles * static_cast<float>(player.Projectiles)));
    ui.SetGameTemperatureText(
        3, "Currency: -" +
               OneDecimal(w.ShootingLevelCurrency * static_cast<float>(player.EarnedInCurrentWorldCurrency)));
    ui.SetGameTemperatureText(4, "Curve: -" + Plain(runtime.WorldCurveValue()));
    // Shooting has fewer terms than battle, so these labels are blanked or they would keep their
    // battle texts.
    for (int label = 5; label <= 7; ++label) ui.SetGameTemperatureText(label, "");
    ui.SetGameTemperatureText(8, "GTSL: " + OneDecimal(runtime.GetShootingLevelTemperature()));
}

void UpdateGameTemperatureSystem::StartTimer() {
    auto& world = GetWorld();
    world.Add<Timer<UpdateGameTemperatureTimer>>(world.NewEntity(), {RefreshTime});
}

}  // namespace Client
