/*
 * Opens a run and closes it. At start-up the main menu is shown, the runtime inventories are set
 * up and the first state is asked for through a request entity. When the hero dies, the loss is
 * booked in the player data and GameFailedEvent is raised on a new entity.
 */
#include "core/game/game_systems.h"

#include "core/bridge/providers.h"
#include "core/game/character_life_components.h"
#include "core/state/game_state.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/sounds.h"
#include "engine/core/log.h"
#include "engine/services/analytics.h"

namespace Client {

void InitGameSystem::Init() {
    if (_ui) {
        _ui->GetGameScreen().HideSpeedUpPanel();
        _ui->SetShowState(ScreenKind::MainMenuScreen, true);
    } else {
        engine::Log::Error("InitGameSystem: no screens were injected; the main menu stays hidden");
    }
    // Runs with or without screens, and before the Init state is requested.
    _data->RuntimeData->InitInventories();
    auto& world = GetWorld();
    world.Add(world.NewEntity(), SetGameStateRequest{Data::GameStateType::Init});
}

void GameOverSystem::Run() {
    auto& world = GetWorld();
    // Events are handled one by one: two hero deaths in one run would add two losses.
    _filter.Each([&](const DeathEvent& death) {
        if (!world.Has<HeroTagProvider>(death.Dead)) return;
        ::Data::PlayerData& player = *_data->PlayerData;
        engine::services::Analytics::Level(player.WorldIdx).Fail();
        // Written directly: no request, no event, no camera change, the previous state kept.
        _data->RuntimeData->CurrentGameStateType = Data::GameStateType::GameOver;
        player.LoosesAmount += 1;
        player.IsLastBattleWasFailed = true;
        if (_ui) _ui->SetShowState(ScreenKind::BattleFailedScreen, true);
        if (_audioService) _audioService->Play(Data::Sounds::LooseSound);
        engine::ecs::NewEntityWith<GameFailedEvent>(world);
    });
}

}  // namespace Client
