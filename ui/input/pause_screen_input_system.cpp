#include "ui/input/pause_screen_input_system.h"

#include "battle/world/world_components.h"
#include "core/state/game_state.h"
#include "data/runtime/runtime_data.h"
#include "engine/core/time.h"
#include "engine/ecs/world.h"
#include "ui/kit/base_screen.h"

namespace Client {

using Data::GameStateType;
using Infrastructure::UI::BaseUI::SubscribeOnce;

void PauseScreenInputSystem::Init() {
    auto& events = _eventBus->PauseScreen;
    SubscribeOnce(events.LeaveWorldButtonTap, this, &PauseScreenInputSystem::OnLeaveWorldButtonTap);
    SubscribeOnce(events.ContinueGameButtonTap, this, &PauseScreenInputSystem::OnContinueGameButtonTap);
}

void PauseScreenInputSystem::OnLeaveWorldButtonTap() {
    auto& world = GetWorld();
    engine::Time::SetTimeScale(1.0f);
    _audioService->StopAllSounds();
    world.Add<DespawnWorldRequest>(world.NewEntity());
    if (_screens) {
        _screens->SetShowState(ScreenKind::PauseScreen, false);
        _screens->SetShowState(ScreenKind::GameScreen, false);
        _screens->SetShowState(ScreenKind::MainMenuScreen, true);
    }
    world.Add(world.NewEntity(), SetGameStateRequest{GameStateType::MainMenu});
}

// The state to go back to is the one before the pause once the pause is applied. A continue in
// the pause's own frame (its request still waiting) asks for the state the run is in, which the
// requests then reach in order: pause, then back.
void PauseScreenInputSystem::OnContinueGameButtonTap() {
    const ::Data::RuntimeData& runtime = *_data->RuntimeData;
    engine::Time::SetTimeScale(1.0f);
    const GameStateType back = runtime.CurrentGameStateType == GameStateType::Pause
                                   ? runtime.PreviousGameStateType
                                   : runtime.CurrentGameStateType;
    GetWorld().Add(GetWorld().NewEntity(), SetGameStateRequest{back});
}

}  // namespace Client
