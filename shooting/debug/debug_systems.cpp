/*
 * Replays, ends and starts shooting levels on debug conditions, by adding request entities and
 * despawning what the old level left in the scene. StartDebugLevel is the shared step of the
 * restarts: it refills the projectile count and asks for a new level, so its callers decide only
 * when to restart and what to clear. The systems keep no state of their own between runs; their
 * filters and the shared data decide what happens.
 */
#include "shooting/debug/debug_systems.h"

#include "core/bridge/linked_objects.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "engine/core/log.h"

namespace Client {

using engine::ecs::Entity;
using engine::ecs::World;

namespace {

// The world height of an entity's scene object; false when it has none.
bool HeightOf(World& world, Entity e, float& y) {
    const engine::GameObject* object = ObjectOf(world, e);
    if (!object) return false;
    y = object->GetTransform().Position().y;
    return true;
}

}  // namespace

void ShootingDebugSystem::StartDebugLevel() {
    auto& world = GetWorld();
    // The count is overwritten, not added to: with 2 projectiles left and an amount of, say, 50,
    // the player has 50, not 52.
    _data->PlayerData->Projectiles = _data->BalanceData->DebugProjectilesAmount;
    world.Add<SpawnShootingLevelRequest>(world.NewEntity());
    world.Add<StartShootingLevelRequest>(world.NewEntity());
}

// ---- blocks past the gun ------------------------------------------------------------------

void CheckDefeatByBlockSystem::Run() {
    auto& world = GetWorld();
    for ([[maybe_unused]] Entity request : *_requestFilter)
        for (Entity view : *_viewFilter) {
            float viewY = 0.0f;
            if (!HeightOf(world, view, viewY)) continue;
            for (Entity block : *_blockFilter) {
                float blockY = 0.0f;
                // The test is strict: with the view at -3, a block at -3 passes and one at -3.1
                // ends the level.
                if (!HeightOf(world, block, blockY) || blockY >= viewY) continue;
                engine::Log::Info("CheckDefeatByBlockSystem");
                world.Add<ReturnFromShootingLevelRequest>(world.NewEntity());
            }
        }
}

// ---- endless replay -----------------------------------------------------------------------

void DebugCompleteShootingLevelSystem::Run() {
    const ::Data::PlayerData& player = *_data->PlayerData;
    for ([[maybe_unused]] Entity out : *_outFilter) {
        engine::Log::Info("CompleteShootingLevelSystem - -1");
        // Both counts must be below 1, so 0 in hand with 2 still on the level waits. As player is
        // a reference, the refill by StartDebugLevel also makes later out events of the same run
        // stop here, provided DebugProjectilesAmount is at least 1.
        if (player.Projectiles >= 1 || _data->RuntimeData->ProjectilesOnLevel >= 1) continue;
        for (Entity view : *_viewFilter) {
            engine::Log::Info("CompleteShootingLevelSystem - 1");
            _prefabFactory->Despawn(view);
            StartDebugLevel();
            DespawnEvery(*_shootingLineFilter);
            DespawnEvery(*_gateFilter);
            DespawnEvery(*_projectileFilter);
            DespawnEvery(*_exitFilter);
            DespawnEvery(*_lootFilter);
        }
    }
}

void DebugCompleteShootingLevelSystem::DespawnEvery(engine::ecs::Filter& filter) {
    for (Entity e : filter) _prefabFactory->Despawn(e);
}

// ---- replay on request --------------------------------------------------------------------

void ShootingDebugReturnFromShootingLevelSystem::Run() {
    for ([[maybe_unused]] Entity request : *_requestFilter)
        for (Entity view : *_viewFilter) {
            engine::Log::Info("ReturnFromShootingLevelSystem");
            _prefabFactory->Despawn(view);
            StartDebugLevel();
        }
}

// ---- the shooting line --------------------------------------------------------------------

void MoveShootingLineSystem::Run() {
    auto& world = GetWorld();
    for (Entity request : *_requestFilter) world.Del<MoveShootingLineRequest>(request);
}

// ---- a world that starts in a level -------------------------------------------------------

void InitShootingDebugWorldSystem::Run() {
    auto& world = GetWorld();
    for (Entity w : *_worldFilter) {
        // Comes before the screen calls, so the new count is already in PlayerData when the bullet
        // text is updated.
        StartDebugLevel();
        IGameScreen& screen = _ui->GetGameScreen();
        screen.UpdateBulletText();
        screen.ShowBulletsText();
        // Takes the world out of _worldFilter; without it each run would start another level.
        world.Add<InitedMarker>(w);
    }
}

}  // namespace Client
