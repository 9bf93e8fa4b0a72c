/*
 * A single tap handler closes the finished world: it swaps the screens, files the despawn and
 * state requests, then grants the reward. The level-up check runs before the grant and, if
 * experience was among the rewards, once more after it.
 */
#include "ui/input/world_complete_screen_input_system.h"

#include "battle/world/world_components.h"
#include "core/state/game_state.h"
#include "engine/ecs/world.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/main_menu/main_menu_screen.h"
#include "ui/screens/results/result_rewards.h"

namespace Client {

using Infrastructure::UI::BaseUI::SubscribeOnce;

void WorldCompleteScreenInputSystem::Init() {
    SubscribeOnce(_eventBus->WorldCompleteScreen.GetRewardAndGoToNextWorldButtonTap, this,
                  &WorldCompleteScreenInputSystem::OnGetRewardAndGoToNextWorldButtonTap);
}

void WorldCompleteScreenInputSystem::OnGetRewardAndGoToNextWorldButtonTap() {
    auto& world = GetWorld();
    ::MainMenuScreen* menu = _gameUi->MainMenuScreen.Get();
    _screens->SetShowState(ScreenKind::GameScreen, false);
    _screens->SetShowState(ScreenKind::MainMenuScreen, true);
    // This refresh comes before the rewards are granted, so the hero level is refreshed again
    // below when they bring experience.
    if (menu) menu->UpdateView();
    // Each request sits on a new entity of its own, so the two can be consumed independently.
    world.Add<DespawnWorldRequest>(world.NewEntity());
    world.Add(world.NewEntity(), SetGameStateRequest{Data::GameStateType::MainMenu});
    // The levels of the completion itself.
    ShowLevelUpIfGained(*_screens, *_data);
    // An experience entry may raise more: the menu's level and the level-up screen follow it.
    if (GrantRewards(world, *_data, CompletedRewardList(*_data)).Experience) {
        if (menu) menu->UpdateHeroLevel();
        ShowLevelUpIfGained(*_screens, *_data);
    }
}

}  // namespace Client
