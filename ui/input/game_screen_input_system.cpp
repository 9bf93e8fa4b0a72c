/*
 * Turns the taps raised on the event bus into changes of the time scale, the run's data and the
 * ECS world. Init hooks up the handlers, and each then runs when its event is raised. Pause and
 * heal leave a request in the world that other systems carry out, while the speed flag and the
 * heal charges change here at once.
 */
#include "ui/input/game_screen_input_system.h"

#include "battle/damage/damage_components.h"
#include "core/state/game_state.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/stats/stat.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ecs/world.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/pause/pause_screen.h"

namespace Client {

using Infrastructure::UI::BaseUI::SubscribeOnce;

void GameScreenInputSystem::Init() {
    auto& events = _eventBus->GameScreen;
    SubscribeOnce(events.PauseButtonTap, this, &GameScreenInputSystem::OnPauseButtonTap);
    SubscribeOnce(events.SpeedUpButtonTap, this, &GameScreenInputSystem::OnSpeedUpButtonTap);
    SubscribeOnce(events.HealButtonTap, this, &GameScreenInputSystem::OnHealButtonTap);
}

void GameScreenInputSystem::OnPauseButtonTap() {
    // Only the time stops at once. The state changes when the request is applied, so until then
    // the runtime data still names the state the run was in.
    engine::Time::SetTimeScale(0.0f);
    GetWorld().Add(GetWorld().NewEntity(), SetGameStateRequest{Data::GameStateType::Pause});
    // The view is filled before the screen is shown, so it does not open with old contents.
    if (::PauseScreen* pause = _gameUi ? _gameUi->PauseScreen.Get() : nullptr) pause->UpdateView();
    if (_screens) _screens->SetShowState(ScreenKind::PauseScreen, true);
}

// The flag is the only memory of the speed-up: continuing from the pause sets the time scale to
// 1 and keeps it, so the first tap after that only clears it.
void GameScreenInputSystem::OnSpeedUpButtonTap() {
    ::Data::RuntimeData& runtime = *_data->RuntimeData;
    // The flag is read before it is turned over: false picks SpeedUpScale and becomes true, true
    // picks 1 and becomes false.
    engine::Time::SetTimeScale(runtime.IsGameSpeedUp ? 1.0f : _data->BalanceData->SpeedUpScale);
    runtime.IsGameSpeedUp = !runtime.IsGameSpeedUp;
}

void GameScreenInputSystem::OnHealButtonTap() {
    using Assets::Scripts::ECS::_Features::Stats::Stats;
    ::Data::PlayerData& player = *_data->PlayerData;
    const engine::ecs::Entity hero = _data->RuntimeData->HeroEntity;
    auto& world = GetWorld();
    // The checks all come before the first change, so a refused tap keeps its charge.
    if (player.HealAmount <= 0) {
        engine::Log::Warning(engine::Str("GameScreenInputSystem: a heal tap with ", player.HealAmount,
                                         " heals left changes nothing"));
        return;
    }
    if (!world.IsAlive(hero)) {
        engine::Log::Warning("GameScreenInputSystem: a heal tap with no live hero changes nothing");
        return;
    }
    // One heal at a time: a tap before the last one was applied costs nothing and asks nothing.
    if (world.Has<HealRequest>(hero)) return;
    const Stats* stats = world.TryGet<Stats>(hero);
    const auto* maxHp = stats ? stats->Value.Find(Data::StatType::MaxHp) : nullptr;
    if (!maxHp) {
        engine::Log::Warning(
            "GameScreenInputSystem: the hero has no MaxHp stat; the heal tap changes nothing");
        return;
    }
    // A MaxValue of 250 asks for 25 health. The request sits on the hero itself, which is where
    // the check for a waiting heal looks for it.
    world.Add(hero, HealRequest{HealShare * maxHp->MaxValue});
    player.HealAmount -= 1;
    if (player.HealAmount <= 0 && _screens)
        _screens->GetGameScreen().UpdateHealButtonState(false, player.HealAmount);
}

}  // namespace Client
