/*
 * Takes a world through its life: teardown, spawn of the world object, filling it with hero,
 * background and enemy points, and the start of play. The stages call each other only through
 * request entities and tags, so a stage can be held back by a timer or wait until the one before
 * it is done. They share the player record, which holds the world index and the progress, and the
 * runtime record, which remembers the last spawned world. A stage that finds broken content logs
 * it and does not raise the request for the next.
 */
#include "battle/world/world_systems.h"

#include "battle/hero/hero_view.h"
#include "battle/story/story_requests.h"
#include "battle/waves/wave_components.h"
#include "battle/world/enemy_points.h"
#include "battle/world/pending_request.h"
#include "battle/world/spawn_checks.h"
#include "core/currency/currency.h"
#include "core/state/game_state.h"
#include "core/visual/infinite_parallax.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/animations.h"
#include "data/static/balance_data.h"
#include "data/static/sounds.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/services/analytics.h"
#include "engine/tween/scene_tweens.h"

namespace Client {

using engine::Quaternion;
using engine::ecs::Entity;

namespace {

constexpr float kSpawnAfterTeardownDelay = 0.5f;
constexpr float kHeroSetUpDelay = 1.0f;
// Taken off the length of the mount animation: at 2.0 s the horse sounds wait 1.5 s and begin half
// a second before the walk loop.
constexpr float kWorldSoundLead = 0.5f;
constexpr double kTestUpgradesMoney = 1000.0;

// With 3 worlds, 0 to 2 pass and 3 fails; an empty table accepts no index.
bool IsWorldIndex(const Data::Core::SharedData& data, int index) {
    return index >= 0 && index < static_cast<int>(data.StaticData->Worlds.size());
}

void LogBadWorldIndex(const char* who, int index, const Data::Core::SharedData& data) {
    engine::Log::Error(engine::Str(who, ": world index ", index, " is outside the world table (",
                                   data.StaticData->Worlds.size(), " worlds); no world is spawned"));
}

}  // namespace

// ---- DespawnWorldSystem ------------------------------------------------------------------------

void DespawnWorldSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_requests) {
        if (_debug) _debug->LogSystemWork(*this);
        _data->RuntimeData->HeroEntity = {};
        // A wave restart raises the teardown and the new spawn together. The timer on the request
        // that is already pending puts half a second between the two.
        for (auto r : *_restarts) world.Add<Timer<DelayTimer>>(r, {kSpawnAfterTeardownDelay});
        for (auto s : *_spawns) world.Add<Timer<DelayTimer>>(s, {kSpawnAfterTeardownDelay});
        TearDown();
        world.Del<DespawnWorldRequest>(e);
    }
}

// Entities without an object, such as the enemy points, have no tween to kill but still go in the
// last pass.
void DespawnWorldSystem::TearDown() {
    auto& world = GetWorld();
    // The tweens go first: a pooled pickup outlives the world in its pool, and its flight must
    // not count a bullet for a world that is gone.
    for (auto e : *_worldEntities)
        if (auto* link = world.TryGet<GameObjectProvider>(e))
            if (engine::GameObject* object = link->Value.Get()) engine::tween::Kill(*object);
    for (auto e : *_currentWorlds) _prefabFactory->Despawn(e);
    for (auto e : *_worldEntities) _prefabFactory->Despawn(e);
}

// ---- SpawnWorldSystem --------------------------------------------------------------------------

void SpawnWorldSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_spawns) {
        BuildWorld();
        world.Del<SpawnWorldRequest>(e);
    }
    ::Data::PlayerData& player = *_data->PlayerData;
    // Read after the spawns above, because BuildWorld updates LastWorldIdx: a restart handled in
    // the same run repeats the world just built.
    const int last = _data->RuntimeData->LastWorldIdx;
    for (auto e : *_restarts) {
        // Checked before the saved index is written: a restart before any spawn must not put -1
        // into the save.
        if (IsWorldIndex(*_data, last)) {
            // BuildWorld takes its index from the player record, so the record is set back first:
            // with a last world of 2 and a saved index of 3, world 2 is built.
            player.WorldIdx = last;
            BuildWorld();
        } else {
            LogBadWorldIndex("SpawnWorldSystem: restart", last, *_data);
        }
        // Removed for a bad index too, so the error is logged once and not in every frame.
        world.Del<RestartWorldRequest>(e);
    }
}

void SpawnWorldSystem::BuildWorld() {
    auto& world = GetWorld();
    const int index = _data->PlayerData->WorldIdx;
    const auto& worlds = _data->StaticData->Worlds;
    if (!IsWorldIndex(*_data, index)) {
        LogBadWorldIndex("SpawnWorldSystem", index, *_data);
        return;
    }
    // Recorded before the spawn, so a later restart asks for this world even when its template
    // turns out to be incomplete.
    _data->RuntimeData->LastWorldIdx = index;
    const std::string& prefab = worlds[index].Prefab;
    const Entity e = _prefabFactory->Spawn(prefab, engine::Vector3::Zero(), Quaternion::Identity());
    if (!RequireComplete<WorldProvider>(world, e, prefab, "SpawnWorldSystem")) {
        // RequireComplete has already logged what it found. The object goes before it gets
        // CurrentWorldTag, so it is never taken for the current world.
        _prefabFactory->Despawn(e);
        return;
    }
    world.Add<CurrentWorldTag>(e);
    // Spawns that pass no parent of their own, as the battle view's does, rely on this default.
    // The check above has proved that the entity has a GameObjectProvider, so Get finds one here.
    _prefabFactory->SetDefaultParent(&world.Get<GameObjectProvider>(e).Value->GetTransform());
    if (_debug)
        _debug->Log(engine::Str("Create level with idx: ", index,
                                ", max lvl: ", static_cast<int>(worlds.size()) - 1));
}

// ---- InitWorldSystem ---------------------------------------------------------------------------

void InitWorldSystem::Run() {
    auto& world = GetWorld();
    ::Data::PlayerData& player = *_data->PlayerData;
    for (auto e : *_worlds) {
        // An older world's battle view is still there (its teardown is on its way): the world
        // stays unbuilt and is tried again in the next frame.
        if (!_battleViews->Empty()) return;
        // The state changes through a request and not at once, which is why InitEnemiesSystem has
        // to wait for it.
        world.Add(world.NewEntity(), SetGameStateRequest{Data::GameStateType::InBattle});
        _ui->GetGameScreen().ShowWaveProgression();
        StartOrResumeProgress();
        // Must follow StartOrResumeProgress, which sets this currency to 0 on a fresh start and
        // would wipe out the test money.
        if (_data->BalanceData->IsTestUpgrades) player.EarnedInCurrentWorldCurrency += kTestUpgradesMoney;
        // Projectiles and heals start from zero even in a resumed world, whose wave and battle
        // indices are kept.
        player.Projectiles = 0;
        player.HealAmount = 0;
        _ui->GetGameScreen().UpdateHealButtonState(false, 0);
        // A world whose pieces are broken is marked built all the same, so it is not spawned
        // into again every frame; it never starts.
        if (SpawnWorldPieces(world.Get<WorldProvider>(e))) {
            // A non-zero EventWorldIdx asks for the start directly. Otherwise the story request is
            // raised in its place, and this system does not start the world itself.
            if (player.EventWorldIdx != 0)
                RaiseWorldRequest<StartWorldRequest>(world);
            else
                RaiseWorldRequest<InitGameStoryRequest>(world);
            const ::Data::WorldData& record = _data->StaticData->Worlds[player.WorldIdx];
            _audioService->Play(Data::Sounds::WorldMusic(record.OstNum));
            engine::services::Analytics::Level(player.WorldIdx).Start();
        }
        world.Add<InitedMarker>(e);
    }
}

void InitWorldSystem::StartOrResumeProgress() {
    ::Data::PlayerData& player = *_data->PlayerData;
    // One set flag is enough to begin the world anew. With all three unset, the saved experience,
    // currency and indices stay, so a world left at wave index 3 goes on from there.
    if (!player.IsLastWorldCompleted && !player.IsLastWorldWasRestarted && !player.IsAnotherWorldSelected)
        return;
    player.EarnedInCurrentWorldXp = 0;
    player.ShootingLevelIdx = 0;
    player.WaveIdx = 0;
    player.BattleIdx = 0;
    player.EarnedInCurrentWorldCurrency = 0;
    GetWorld().Add(GetWorld().NewEntity(), AddCoinsRequest{0});
    // Cleared once acted on: a flag left set would wipe the progress again at the next build.
    player.IsLastWorldCompleted = false;
    player.IsLastWorldWasRestarted = false;
    player.IsAnotherWorldSelected = false;
}

// The order follows what each piece needs: the sections hang under the handlers of the battle
// view, and the enemy points come from the battle section. The first piece that lacks what the
// later steps need ends the build with false; pieces spawned by then are not removed here.
bool InitWorldSystem::SpawnWorldPieces(const WorldProvider& points) {
    auto& world = GetWorld();
    const Data::PrefabData& prefabs = _data->StaticData->PrefabData;
    const ::Data::WorldData& record = _data->StaticData->Worlds[_data->PlayerData->WorldIdx];
    const Quaternion identity = Quaternion::Identity();
    auto& factory = *_prefabFactory;
    constexpr const char* who = "InitWorldSystem";
    // Has to come before the points are used, since the hero, parallax and background points are
    // dereferenced below without a test of their own.
    if (const auto missing = MissingFields(points); !missing.empty()) {
        engine::Log::Error(engine::Str(who, ": the world's WorldProvider leaves ", JoinNames(missing), " empty"));
        return false;
    }

    engine::Transform* heroPoint = points.HeroInstantiatePoint.Get();
    const Entity hero = factory.Spawn(prefabs.HeroPrefab, heroPoint->Position(), identity, heroPoint);
    if (!RequireProvider<HeroTagProvider>(world, hero, prefabs.HeroPrefab, who) ||
        !RequireProvider<CharacterProvider>(world, hero, prefabs.HeroPrefab, who))
        return false;
    // Named once here; the world still plays, and the hero's steps skip what is missing.
    RequireComplete<CharacterProvider>(world, hero, prefabs.HeroPrefab, who, 1, true);

    engine::Transform* parallaxPoint = points.ParallaxPoint.Get();
    const Entity layers =
        factory.Spawn(record.ParallaxPrefab, parallaxPoint->Position(), identity, parallaxPoint);
    const auto* parallax = RequireProvider<ParallaxProvider>(world, layers, record.ParallaxPrefab, who);
    if (!parallax) return false;
    // Only the sky scrolls from here on; the ground layer scrolls while the hero rides.
    if (InfiniteParallax* sky = parallax->SkyLayer.Get()) sky->StartParallax();

    const Entity viewEntity =
        factory.Spawn(prefabs.BattleViewPrefab, points.BattleBackgroundPoint->Position(), identity);
    // The provider must be complete and not just present, because both section handlers are
    // dereferenced right after.
    const auto* view = RequireComplete<BattleViewProvider>(world, viewEntity, prefabs.BattleViewPrefab, who);
    if (!view) return false;
    engine::Transform* sectionHandler = view->BattleSectionHandler.Get();
    engine::Transform* runHandler = view->RunSectionHandler.Get();

    const Entity section =
        factory.Spawn(record.BattleSectionPrefab, sectionHandler->Position(), identity, sectionHandler);
    const auto* positions =
        RequireProvider<BattlePositionsProvider>(world, section, record.BattleSectionPrefab, who);
    if (!positions) return false;
    // Nothing below reads the run section, so its result is dropped and it gets no provider check.
    factory.SpawnGo(record.RunSectionPrefab, runHandler->Position(), identity, runHandler);

    CreateEnemyPoints(world, *positions);
    _data->RuntimeData->BattleBackgroundHandler = sectionHandler;
    return true;
}

// ---- StartWorldSystem --------------------------------------------------------------------------

void StartWorldSystem::Run() {
    if (_builtWorlds->Empty()) return;  // the request waits for its world
    auto& world = GetWorld();
    for (auto e : *_requests) {
        world.Destroy(e);
        // Stays 0 when the hero, its character or its skeleton is missing; the sound delay is then
        // -0.5.
        float goHorse = 0.0f;
        const Entity hero = _heroes->First();
        if (world.IsAlive(hero)) {
            world.Add<Timer<DelayTimer>>(hero, {kHeroSetUpDelay});  // the hero's set-up waits for it
            if (const auto* character = world.TryGet<CharacterProvider>(hero)) {
                SetCanvasShown(*character, false);
                if (auto* skeleton = HeroAnimator(*character)) {
                    goHorse = skeleton->AnimationDuration(Data::Animations::IsGoHorse);
                    skeleton->SetAnimation(0, Data::Animations::IsGoHorse, false);
                    // Queued on the same track with the mount's length as its delay, so the loop
                    // takes over when the mount ends.
                    skeleton->AddAnimation(0, Data::Animations::IsWalkHorse, true, goHorse);
                }
            }
        }
        // Without IncrementRequest the wave index stays and only the battle index returns to 0.
        // The wave system runs at position 24 and the battle system at 25, so the battle reads the
        // index already reset.
        RaiseWorldRequest<InitBattleWaveRequest>(world);
        RaiseWorldRequest<InitBattleRequest>(world);
        // Kept as designed: with a mount shorter than half a second the delay is negative and
        // the sounds play in the next frame.
        const Entity sound = RaiseWorldRequest<StartWorldSoundRequest>(world);
        world.Add<Timer<DelayTimer>>(sound, {goHorse - kWorldSoundLead});
        _ui->GetGameScreen().UpdateBulletText();
        _ui->SetShowState(ScreenKind::GameScreen, true);
    }
}

// ---- StartWorldSoundSystem ---------------------------------------------------------------------

void StartWorldSoundSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_requests) {
        // The entity was made for this request alone, so destroying it whole makes the sounds play
        // once and leaves nothing behind.
        world.Destroy(e);
        _audioService->Play(Data::Sounds::FirstHorseRunSound);
        _audioService->Play(Data::Sounds::HorseSound);
    }
}

}  // namespace Client
