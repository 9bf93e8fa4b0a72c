/*
 * Handles the defeat screen's taps by changing player data at once and leaving the heavier work to
 * other systems. That work is queued as request components, each on a new entity. Init must run
 * before the screen can raise anything, and the handlers then run inside the tap itself.
 */
#include "ui/input/battle_failed_screen_input_system.h"

#include "battle/world/world_components.h"
#include "core/state/game_state.h"
#include "data/player/player_data.h"
#include "engine/core/time.h"
#include "engine/ecs/world.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/main_menu/main_menu_screen.h"
#include "ui/screens/results/result_rewards.h"

namespace Client {

using Infrastructure::UI::BaseUI::SubscribeOnce;

void BattleFailedScreenInputSystem::Init() {
    auto& events = _eventBus->BattleFailedScreen;
    SubscribeOnce(events.RestartWorldButtonTap, this,
                  &BattleFailedScreenInputSystem::OnRestartWorldButtonTap);
    SubscribeOnce(events.LeaveButtonTap, this, &BattleFailedScreenInputSystem::OnLeaveButtonTap);
    SubscribeOnce(events.RestartBattleButtonTap, this,
                  &BattleFailedScreenInputSystem::OnRestartBattleButtonTap);
}

// The earnings of the failed run stay as they are: the next world start clears them, since the
// restart flag is set.
void BattleFailedScreenInputSystem::OnRestartWorldButtonTap() {
    auto& world = GetWorld();
    ::Data::PlayerData& player = *_data->PlayerData;
    player.BattleIdx = 0;
    player.IsLastWorldWasRestarted = true;
    _screens->GetGameScreen().HideBossWaveProgression();
    world.Add<DespawnWorldRequest>(world.NewEntity());
    world.Add<RestartWorldRequest>(world.NewEntity());
}

void BattleFailedScreenInputSystem::OnLeaveButtonTap() {
    auto& world = GetWorld();
    ::Data::PlayerData& player = *_data->PlayerData;
    player.BattleIdx = 0;
    player.IsLastWorldWasRestarted = true;
    // The time scale is global, so a paused or sped-up value would otherwise carry over into the
    // menu.
    engine::Time::SetTimeScale(1.0f);
    world.Add<DespawnWorldRequest>(world.NewEntity());
    // The pause may never have been opened: hiding it then changes nothing.
    _screens->SetShowState(ScreenKind::PauseScreen, false);
    _screens->SetShowState(ScreenKind::GameScreen, false);
    _screens->SetShowState(ScreenKind::MainMenuScreen, true);
    world.Add(world.NewEntity(), SetGameStateRequest{Data::GameStateType::MainMenu});
    // Granted after the menu is switched on, so its hero level can be refreshed. Both follow-ups
    // run only if the grant reports experience; a missing menu skips the refresh but not the
    // level-up check.
    if (GrantRewards(world, *_data, FailedRewardList(*_data)).Experience) {
        if (::MainMenuScreen* menu = _gameUi->MainMenuScreen.Get()) menu->UpdateHeroLevel();
        ShowLevelUpIfGained(*_screens, *_data);
    }
}

void BattleFailedScreenInputSystem::OnRestartBattleButtonTap() {
    // Only queues the request: unlike the two handlers above, it leaves the battle index, restart
    // flag and screens alone.
    GetWorld().Add<RestartBattleWaveRequest>(GetWorld().NewEntity());
}

}  // namespace Client
