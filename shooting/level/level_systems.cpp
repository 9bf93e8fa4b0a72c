#include "shooting/level/level_systems.h"

#include <cmath>
#include <string>
#include <vector>

#include "battle/turns/hero_turn.h"
#include "battle/upgrades/upgrade_components.h"
#include "core/state/game_state.h"
#include "core/tutorial/tutorial_requests.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

namespace Client {

using Data::GameStateType;
using engine::ecs::Entity;
using engine::ecs::Filter;
using engine::ecs::World;

namespace {

// Seconds between the level's end and the earliest hand-back.
constexpr float TransitionDelay = 1.0f;
// Scaled seconds the hand-back waits, past its delay, for pickups to fall past the exit.
constexpr float PickupWaitBound = 5.0f;
// Projectiles that the StartBullets upgrade adds at every hand-back.
constexpr int StartBulletsProjectiles = 6;

template <class T>
T* FirstOf(World& world, Filter& filter) {
    Entity first = filter.First();
    return first.Generation != 0 ? world.TryGet<T>(first) : nullptr;
}

// The text of a gun counter: the projectiles in hand.
std::string GunCounterText(int projectiles) {
    return std::to_string(projectiles);
}

// Both gun counters: the first gun's, and the second one's when the view carries one.
void WriteGunCounters(World& world, Filter& guns, int projectiles) {
    int written = 0;
    for (Entity gun : guns) {
        if (written++ == 2) break;
        if (engine::Text* text = world.Get<::ShootingTrajectoryProvider>(gun).BulletsAmountText.Get())
            text->SetText(GunCounterText(projectiles));
    }
}

// The shooting-level cover of the first background entity: on in battle, off while shooting.
void SetCoverActive(World& world, Filter& backgrounds, bool active) {
    if (auto* parallax = FirstOf<::ParallaxProvider>(world, backgrounds))
        if (engine::GameObject* cover = parallax->ShootingLevelCover.Get()) cover->SetActive(active);
}

engine::Vector3 WorldPositionOf(const engine::Ref<engine::Transform>& point) {
    const engine::Transform* t = point.Get();
    return t ? t->Position() : engine::Vector3{};
}

template <class T>
void Raise(World& world, T value = T{}) {
    world.Add<T>(world.NewEntity(), std::move(value));
}

}  // namespace

// ---- spawn (11c) --------------------------------------------------------------------------

void SpawnShootingLevelSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_requestFilter) {
        SpawnView();
        world.Del<SpawnShootingLevelRequest>(e);
    }
}

void SpawnShootingLevelSystem::RestartLevel() {
    _data->PlayerData->ShootingLevelIdx = _data->RuntimeData->LastShootingLevelIdx;
    SpawnView();
}

bool SpawnShootingLevelSystem::SpawnView() {
    // A request raised before a teardown is not kept for a later world.
    auto* world = FirstOf<::WorldProvider>(GetWorld(), *_worldFilter);
    if (!world) {
        engine::Log::Warning("SpawnShootingLevelSystem: no current world; the level is not spawned");
        return false;
    }
    _data->RuntimeData->LastShootingLevelIdx = _data->PlayerData->ShootingLevelIdx;
    if (!world->ShootingLevelPoint)
        engine::Log::Error(
            "SpawnShootingLevelSystem: the world has no ShootingLevelPoint; the view goes to the origin");
    _prefabFactory->Spawn(_data->StaticData->PrefabData.ShootingLevelViewPrefab,
                          WorldPositionOf(world->ShootingLevelPoint), engine::Quaternion::Identity());
    return true;
}

// ---- start (70) ---------------------------------------------------------------------------

void StartShootingLevelSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_requestFilter) {
        if (_trajectoryFilter->Empty()) {
            // The view is spawned in the next frame's spawn group; the request waits for it,
            // unless the world it was raised for is gone.
            if (!_worldFilter->Empty()) return;
            engine::Log::Warning("StartShootingLevelSystem: no current world; the level is not started");
            world.Del<StartShootingLevelRequest>(e);
            continue;
        }
        ::ShootingViewProvider view;
        for (Entity v : *_viewFilter) {
            _debugService->LogSystemWork(*this);
            view = world.Get<::ShootingViewProvider>(v);
        }
        if (_data->PlayerData->Projectiles <= 0) {
            Raise<ReturnFromShootingLevelRequest>(world);
            world.Del<StartShootingLevelRequest>(e);
            return;
        }
        StartLevel(view);
        world.Del<StartShootingLevelRequest>(e);
    }
}

void StartShootingLevelSystem::StartLevel(const ::ShootingViewProvider& view) {
    auto& world = GetWorld();
    ::Data::PlayerData& player = *_data->PlayerData;
    ::Data::RuntimeData& runtime = *_data->RuntimeData;

    SetCoverActive(world, *_parallaxFilter, false);
    Raise(world, SetGameStateRequest{GameStateType::InShooting});
    if (runtime.SpawnOrGenerateShootingLevel())
        Raise<SpawnBlocksRequest>(world);
    else
        Raise<GenerateBlocksRequest>(world);
    Raise<CalculateShootingLevelRequest>(world);
    const bool* howToShootDone = player.TutrorialStates.Find(Data::TutorialStep::HowToShoot);
    if (!howToShootDone || !*howToShootDone)
        Raise(world, StartTutorialRequest{Data::TutorialStep::HowToShoot});
    _prefabFactory->Spawn(_data->StaticData->PrefabData.ProjectilePrefab,
                          WorldPositionOf(view.StartShootingPoint), engine::Quaternion::Identity());

    runtime.ExtraShoots = 0;
    runtime.ShootingLevelMoney = 0.0;
    runtime.CurrentShootingLevelReward = 0.0;
    // Projectiles still counted in flight when the last level was torn down must not hold
    // this level's rounds back.
    runtime.ProjectilesOnLevel = 0;

    IGameScreen& screen = _ui->GetGameScreen();
    screen.HideWaveProgression();
    screen.ShowLevelMoneyPanel();
    screen.UpdateHealButtonState(false, 0);
    screen.HideBulletsText();
    screen.UpdateBulletText();
    screen.TurnHealButton(false);
    WriteGunCounters(world, *_trajectoryFilter, player.Projectiles);
    screen.UpdateExtraShootsText(0);

    // The counters keep showing the number before the loaded projectile left the hand.
    runtime.StartLevelBullets = player.Projectiles;
    player.Projectiles -= 1;
}

// ---- completion (84) ----------------------------------------------------------------------

void CompleteShootingLevelSystem::Run() {
    for (Entity e : *_outFilter) {
        (void)e;
        if (_data->RuntimeData->CurrentGameStateType != GameStateType::InShooting) return;
        // The drum is still firing, or a projectile is still in flight.
        if (_data->PlayerData->Projectiles > 0 || _data->RuntimeData->ProjectilesOnLevel > 0) continue;
        if (_data->RuntimeData->ExtraShoots > 0)
            StartNextRound();
        else
            EndLevel();
    }
}

void CompleteShootingLevelSystem::StartNextRound() {
    ::Data::PlayerData& player = *_data->PlayerData;
    ::Data::RuntimeData& runtime = *_data->RuntimeData;
    player.Projectiles = runtime.StartLevelBullets;
    runtime.ExtraShoots -= 1;
    IGameScreen& screen = _ui->GetGameScreen();
    screen.UpdateBulletText();
    WriteGunCounters(GetWorld(), *_trajectoryFilter, player.Projectiles);
    screen.UpdateExtraShootsText(runtime.ExtraShoots);
    Raise<StartNextShootingLevelRoundRequest>(GetWorld());
    ResetSpeedUp();
}

void CompleteShootingLevelSystem::EndLevel() {
    auto& world = GetWorld();
    for (Entity v : *_viewFilter) {
        (void)v;
        if (!_transitionFilter->Empty()) continue;
        _debugService->LogSystemWork(*this);
        if (auto* gun = FirstOf<::ShootingTrajectoryProvider>(world, *_trajectoryFilter))
            if (engine::Transform* dots = gun->CirclesParent.Get()) dots->GetGameObject().SetActive(false);
        // Written directly, without a request: every system that acts only while shooting
        // stops in this frame; the battle camera follows at the hand-back.
        _data->RuntimeData->CurrentGameStateType = GameStateType::InBattle;
        Entity transition = world.NewEntity();
        world.Add<ShootingLevelTransitionRequest>(transition);
        world.Add<Timer<DelayTimer>>(transition, {TransitionDelay});
        StoreRewardPercent();
        Raise<InitUpgradesRequest>(world);
        ResetSpeedUp();
    }
}

void CompleteShootingLevelSystem::StoreRewardPercent() {
    const ::Data::RuntimeData& runtime = *_data->RuntimeData;
    const double share = runtime.ShootingLevelMoney / runtime.CurrentShootingLevelReward;
    // A field without reward has no share; the last one stays for the temperature.
    if (runtime.CurrentShootingLevelReward == 0.0 || !std::isfinite(share)) {
        engine::Log::Warning(engine::Str(
            "CompleteShootingLevelSystem: potential reward ", runtime.CurrentShootingLevelReward,
            " and money ", runtime.ShootingLevelMoney, " give no share; ShootingLevelRewardPercent stays ",
            _data->PlayerData->ShootingLevelRewardPercent));
        return;
    }
    _data->PlayerData->ShootingLevelRewardPercent = static_cast<float>(share);
}

void CompleteShootingLevelSystem::ResetSpeedUp() {
    if (!_data->RuntimeData->IsGameSpeedUp) return;
    engine::Time::SetTimeScale(1.0f);
    _data->RuntimeData->IsGameSpeedUp = false;
}

// ---- hand-back (85) -----------------------------------------------------------------------

void CompleteShootingLevelTransitionSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_requestFilter) {
        // The world was torn down during the wait: no upgrade screen, bonus or state change
        // over whatever came after it.
        if (_viewFilter->Empty()) {
            world.Del<ShootingLevelTransitionRequest>(e);
            world.Del<ShootingLevelHandBackWait>(e);
            continue;
        }
        // Money collected but not shown yet is a text still to come.
        if (!_worldUiCurrencyFilter->Empty() || !_lootFilter->Empty() ||
            _data->RuntimeData->TempDroppedCoins > 0) {
            WaitForPickups(e);
            continue;
        }
        world.Del<ShootingLevelTransitionRequest>(e);
        world.Del<ShootingLevelHandBackWait>(e);
        _debugService->LogSystemWork(*this);
        HandBack();
    }
}

void CompleteShootingLevelTransitionSystem::WaitForPickups(Entity request) {
    auto& world = GetWorld();
    auto& wait = world.Has<ShootingLevelHandBackWait>(request)
                     ? world.Get<ShootingLevelHandBackWait>(request)
                     : world.Add<ShootingLevelHandBackWait>(request);
    wait.Seconds += engine::Time::DeltaTime();
    if (wait.PickupsCollectedInPlace || wait.Seconds < PickupWaitBound || _lootFilter->Empty()) return;
    // A pickup that never leaves the field must not hold the battle forever: the collection
    // systems take the rest where they lie, and the wait goes on only for their texts.
    wait.PickupsCollectedInPlace = true;
    engine::Log::Warning(engine::Str("CompleteShootingLevelTransitionSystem: ", _lootFilter->Count(),
                                     " pickups still in the field ", PickupWaitBound,
                                     " s after the delay; they are collected where they are"));
    for (Entity pickup : *_lootFilter) world.Add<CollectInPlaceMarker>(pickup);
}

void CompleteShootingLevelTransitionSystem::HandBack() {
    auto& world = GetWorld();
    ::Data::PlayerData& player = *_data->PlayerData;
    SetCoverActive(world, *_parallaxFilter, true);
    Raise(world, SetGameStateRequest{GameStateType::InBattle});
    _ui->SetShowState(ScreenKind::ChooseUpgradeScreen, true);

    IGameScreen& screen = _ui->GetGameScreen();
    screen.HideLevelMoneyPanel();
    screen.HideExtraShootPanel();
    if (player.HealAmount > 0) screen.UpdateHealButtonState(true, 0);
    screen.ShowBulletsText();
    screen.HideSpeedUpPanel();
    if (player.HealAmount > 0) screen.TurnHealButton(true);
    engine::Time::SetTimeScale(1.0f);
    ShowWaveDisplay();

    const int* startBullets = player.UpgradesLevel.Find(Data::UpgradeType::StartBullets);
    if (startBullets && *startBullets > 0) {
        player.Projectiles += StartBulletsProjectiles;
        screen.UpdateBulletText();
    }
    _data->RuntimeData->IsEnemyDiedPreviously = false;
    player.ShootingLevelIdx += 1;
    Raise<DespawnShootingLevelRequest>(world);
}

void CompleteShootingLevelTransitionSystem::ShowWaveDisplay() {
    const ::Data::RuntimeData& runtime = *_data->RuntimeData;
    IGameScreen& screen = _ui->GetGameScreen();
    if (runtime.IsWorldBossBattle()) {
        screen.ShowBossWaveProgression();
        return;
    }
    screen.InitProgressBarForWave(runtime.IsLastWave() ? runtime.BattlesAmount()
                                                       : runtime.BattlesAmount() + 1);
    screen.UpdateWaveText(_data->PlayerData->WaveIdx + 1, runtime.WavesAmount());
    screen.ShowWaveProgression();
}

// ---- despawn (86) -------------------------------------------------------------------------

void DespawnShootingLevelSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_requestFilter) {
        world.Del<DespawnShootingLevelRequest>(e);
        DespawnLevel();
    }
}

void DespawnShootingLevelSystem::DespawnLevel() {
    auto& world = GetWorld();
    // Spawning a field under a point lifts the point out of the view to the world object; such
    // a point does not go with the view and is removed after the field.
    std::vector<engine::Ref<engine::Transform>> liftedPoints;
    if (auto* view = FirstOf<::ShootingViewProvider>(world, *_viewFilter)) {
        auto* link = world.TryGet<::GameObjectProvider>(_viewFilter->First());
        const engine::Transform* viewTransform = link && link->Value ? &link->Value->GetTransform() : nullptr;
        for (const auto& point : {view->SpawnLevelPoint, view->GenerateLevelPoint})
            if (point && point->Parent() != viewTransform) liftedPoints.push_back(point);
        _prefabFactory->Despawn(_viewFilter->First());
    }
    DespawnEvery(*_shootingLineFilter);
    DespawnEvery(*_exitFilter);
    DespawnEvery(*_gateFilter);
    DespawnEvery(*_lootFilter);
    DespawnEvery(*_projectileFilter);
    DespawnEvery(*_blockFilter);
    // Bonus objects are no blocks, and a premade field's root holds them: untouched, they would
    // outlive the level.
    DespawnEvery(*_healFilter);
    DespawnEvery(*_oneMoreTurnFilter);
    DespawnEvery(*_premadeFieldFilter);
    for (const auto& point : liftedPoints)
        if (engine::Transform* t = point.Get()) _prefabFactory->Despawn(t->GetGameObject());
}

void DespawnShootingLevelSystem::DespawnEvery(Filter& filter) {
    for (Entity e : filter) _prefabFactory->Despawn(e);
}

// ---- next round (87) ----------------------------------------------------------------------

void StartNextShootingLevelRoundSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_requestFilter) {
        for (Entity v : *_viewFilter) {
            if (_data->RuntimeData->ProjectilesOnLevel > 0) continue;
            engine::Log::Info("StartNextShootingLevelRoundSystem");
            _prefabFactory->Spawn(_data->StaticData->PrefabData.ProjectilePrefab,
                                  WorldPositionOf(world.Get<::ShootingViewProvider>(v).StartShootingPoint),
                                  engine::Quaternion::Identity());
            // The counters keep showing the refilled number.
            _data->PlayerData->Projectiles -= 1;
        }
        world.Del<StartNextShootingLevelRoundRequest>(e);
    }
}

// ---- a level not played (88) --------------------------------------------------------------

void ReturnFromShootingLevelSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_requestFilter) {
        for (Entity v : *_viewFilter) {
            engine::Log::Info("ReturnFromShootingLevelSystem");
            _prefabFactory->Despawn(v);
            SetCoverActive(world, *_parallaxFilter, true);
            Raise(world, SetGameStateRequest{GameStateType::InBattle});
            if (!BeginHeroTurn(world, _data->RuntimeData->HeroEntity, _data->BalanceData->HeroTurnDelayTime))
                engine::Log::Warning("ReturnFromShootingLevelSystem: no hero entity; no turn begins");
        }
        world.Del<ReturnFromShootingLevelRequest>(e);
    }
}

}  // namespace Client
