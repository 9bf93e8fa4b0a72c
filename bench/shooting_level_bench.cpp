// One frame of a busy shooting level in the real scene from content/: 200 projectiles in flight
// among a generated field, one fixed step (the fixed group, then the physics step with its contact
// delivery) and one run of the update group. A floor laid over the exit keeps every projectile
// in the field, so each iteration sees the same crowd.
#include <benchmark/benchmark.h>

#include "battle/world/world_components.h"
#include "core/bridge/linked_objects.h"
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/factory/shared_components.h"
#include "core/unregistered/shared_requests.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/layers.h"
#include "idle_game.h"
#include "shooting/level/level_requests.h"

namespace {

using engine::ecs::Entity;

constexpr int Projectiles = 200;

template <class T>
void Raise(engine::ecs::World& world) {
    world.Add<T>(world.NewEntity());
}

void BM_ShootingLevelFrameWith200Projectiles(benchmark::State& state) {
    bench_support::IdleGame game(state, false);
    if (!game.Session) return;
    auto& session = *game.Session;
    auto& world = *session.Entry().World();
    auto& data = session.Data();
    engine::LogCapture quiet;

    // The first world, as the main menu enters it, and a generated level in it.
    data.PlayerData->EventWorldIdx = 1;
    data.PlayerData->TutrorialStates[Client::Data::TutorialStep::HowToShoot] = true;
    Raise<Client::SpawnWorldRequest>(world);
    game.App.RunFrames(10);
    data.BalanceData->RandomSpawnOrGenerateShootingLevelValue = 1.0f;
    data.PlayerData->Projectiles = Projectiles + 1;
    Raise<Client::SpawnShootingLevelRequest>(world);
    Raise<Client::StartShootingLevelRequest>(world);
    game.App.RunFrames(3);
    auto& exits = world.Filter<engine::ecs::Inc<::ShootingLevelExitProvider>>();
    if (exits.Empty() || data.RuntimeData->CurrentGameStateType != Client::Data::GameStateType::InShooting) {
        state.SkipWithError("the level did not start");
        return;
    }
    const engine::Vector3 exit = Client::ObjectOf(world, exits.First())->GetTransform().Position();

    // A floor just over the exit, on the walls' layer.
    engine::GameObject& floor = session.GetScene().CreateObject("BenchFloor");
    floor.SetActive(false);
    floor.SetLayer(engine::Layers::NameToLayer("Walls"));
    floor.GetTransform().SetPosition({exit.x, exit.y + 0.3f, 0.0f});
    floor.AddComponent<engine::BoxCollider2D>().Size = {12.0f, 0.3f};
    floor.SetActive(true);

    // The drum in flight, scattered over the field.
    engine::Random::Seed(11);
    auto& factory = *session.Entry().Factory();
    for (int i = 0; i < Projectiles; ++i) {
        const engine::Vector3 at{exit.x + engine::Random::Range(-2.3f, 2.3f),
                                 engine::Random::Range(exit.y + 1.0f, -exit.y - 1.0f), 0.0f};
        const Entity p =
            factory.Spawn(data.StaticData->PrefabData.ProjectilePrefab, at, engine::Quaternion::Identity());
        world.Add<Client::InitedMarker>(p);
        if (engine::Rigidbody2D* body = Client::BodyOf(world, p))
            body->SetVelocity({engine::Random::Range(-8.0f, 8.0f), engine::Random::Range(-8.0f, 8.0f)});
    }
    data.RuntimeData->ProjectilesOnLevel += Projectiles;
    data.PlayerData->Projectiles = 0;
    game.App.RunFrames(30);  // into a busy state

    auto& fixed = game.App.Hooks(engine::Phase::FixedUpdate);
    auto& physics = game.App.Hooks(engine::Phase::PhysicsStep);
    auto& update = game.App.Hooks(engine::Phase::Update);
    for (auto _ : state) {
        fixed.Run();
        physics.Run();
        update.Run();
    }
    state.counters["projectiles"] =
        world.Filter<engine::ecs::Inc<::ProjectileProvider, Client::InitedMarker>>().Count();
    state.counters["blocks"] = world.Filter<engine::ecs::Inc<::BlockProvider>>().Count();
}
BENCHMARK(BM_ShootingLevelFrameWith200Projectiles)->Unit(benchmark::kMicrosecond);

}  // namespace
