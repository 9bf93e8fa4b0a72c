#include "battle/waves/wave_systems.h"

#include <algorithm>

#include "battle/world/pending_request.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"

namespace Client {

using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;

// ---- InitBattleWaveSystem ----------------------------------------------------------------------

void InitBattleWaveSystem::Run() {
    auto& world = GetWorld();
    ::Data::PlayerData& player = *_data->PlayerData;
    ::Data::RuntimeData& runtime = *_data->RuntimeData;
    for (auto e : *_requests) {
        if (_debug) _debug->LogSystemWork(*this);
        runtime.LastBattleWaveIdx = player.WaveIdx;
        if (world.Has<IncrementRequest>(e)) {
            // The wave display is left alone: the shooting level that opens the wave refreshes it.
            player.WaveIdx += 1;
            player.BattleIdx = 0;
        } else {
            player.BattleIdx = 0;
            const int battles = runtime.IsLastWave() ? runtime.BattlesAmount() : runtime.BattlesAmount() + 1;
            _ui->GetGameScreen().InitProgressBarForWave(battles);
            _ui->GetGameScreen().UpdateWaveText(player.WaveIdx + 1, runtime.WavesAmount());
        }
        world.Destroy(e);
        runtime.GameTemperatureNextFrame();
    }
    // Nothing raises it: no screen event reaches the handler that would.
    for (auto e : *_restarts) {
        player.WaveIdx = runtime.LastBattleWaveIdx;
        engine::ecs::NewEntityWith<DespawnWorldRequest>(world);
        engine::ecs::NewEntityWith<RestartWorldRequest>(world);
        world.Del<RestartBattleWaveRequest>(e);
    }
}

// ---- InitBattleSystem --------------------------------------------------------------------------

void InitBattleSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_requests) {
        StartBattle();
        world.Destroy(e);  // IncrementRequest goes with it and changes nothing
    }
}

void InitBattleSystem::RestartBattle() {
    _data->PlayerData->BattleIdx = _data->RuntimeData->LastBattleIdx;
    StartBattle();
}

void InitBattleSystem::StartBattle() {
    ::Data::RuntimeData& runtime = *_data->RuntimeData;
    runtime.CurrentBattleEnemiesHp = 0.0f;
    runtime.LastBattleIdx = _data->PlayerData->BattleIdx;
    // No battle opens with a Fury round left over from the last kill of the battle before.
    runtime.IsEnemyDiedPreviously = false;
    RaiseWorldRequest<InitEnemiesRequest>(GetWorld());
}

// ---- BattleCompleteSystem ----------------------------------------------------------------------

void BattleCompleteSystem::Run() {
    auto& world = GetWorld();
    ::Data::PlayerData& player = *_data->PlayerData;
    for (auto e : *_requests) {
        world.Destroy(e);
        if (_debug) _debug->LogSystemWork(*this);
        if (_data->RuntimeData->IsLastBattle())
            engine::ecs::NewEntityWith<BattleWaveCompleteEvent>(world);  // one-run: gone after this run
        else
            RaiseWorldRequest<HeroMoveToTheNextBattleRequest>(world);
        player.IsLastBattleWasFailed = false;
        player.BattleIdx += 1;
        player.WinsAmount += 1;
        _ui->GetGameScreen().HideGun();
        RemoveBattleUpgrades();
    }
}

void BattleCompleteSystem::RemoveBattleUpgrades() {
    ::Data::PlayerData& player = *_data->PlayerData;
    auto* stats = GetWorld().TryGet<StatsComponent>(_data->RuntimeData->HeroEntity);
    if (stats) {
        for (const auto& [type, modifier] : player.BattleUpgrades) {
            auto* stat = stats->Value.Find(type);
            if (!stat) continue;
            const float before = stat->Value;
            stat->RemoveModifier(modifier);
            // Health is what the hero has left: removing a health bonus lowers it to the new
            // value when above it, and never heals.
            if (type == Data::StatType::MaxHp) stat->Value = std::min(before, stat->Value);
        }
    }
    // Each modifier goes once: the next battle's removal must not take a second one away.
    player.BattleUpgrades.Clear();
}

// ---- BattleWaveCompleteSystem ------------------------------------------------------------------

void BattleWaveCompleteSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_events) {
        (void)e;
        if (_debug) _debug->LogSystemWork(*this);
        // Tested after the battle index advanced, so it holds only after the boss battle, which
        // world completion takes over.
        if (_data->RuntimeData->IsWorldBossBattle()) continue;
        RaiseWorldRequest<HeroMoveToTheNextBattleRequest>(world);
        const auto next = RaiseWorldRequest<InitBattleWaveRequest>(world);
        world.Add<IncrementRequest>(next);
    }
}

}  // namespace Client
