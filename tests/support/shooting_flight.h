#pragma once
// What a projectile's flight does to the level's counters, for tests that play rounds without
// aiming: the loaded projectile starts flying, and each flying one is counted out of the field.
#include <vector>

#include "core/bridge/providers.h"
#include "core/factory/shared_components.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "engine/ecs/world.h"
#include "shooting/level/level_requests.h"

namespace shooting_test {

class Flight {
public:
    Flight(engine::ecs::World& world, ::Data::PlayerData& player, ::Data::RuntimeData& runtime)
        : _world(world), _player(player), _runtime(runtime) {}

    // The projectile loaded in the gun (no InitedMarker), or an empty handle.
    engine::ecs::Entity Loaded() {
        auto& loaded =
            _world.Filter<engine::ecs::Inc<::ProjectileProvider>, engine::ecs::Exc<Client::InitedMarker>>();
        return loaded.First();
    }
    // The whole drum leaves: the loaded projectile flies and every one in hand follows.
    void FireDrum() {
        if (engine::ecs::Entity loaded = Loaded(); loaded.Generation != 0) {
            _world.Add<Client::InitedMarker>(loaded);
            ++_runtime.ProjectilesOnLevel;
        }
        _runtime.ProjectilesOnLevel += _player.Projectiles;
        _player.Projectiles = 0;
    }
    // One flying projectile leaves the field.
    void Out() {
        --_runtime.ProjectilesOnLevel;
        _world.Add<Client::ProjectileOutEvent>(_world.NewEntity());
    }

private:
    engine::ecs::World& _world;
    ::Data::PlayerData& _player;
    ::Data::RuntimeData& _runtime;
};

}  // namespace shooting_test
