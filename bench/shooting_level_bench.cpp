// One frame of a busy shooting level in the real scene from content/: 200 projectiles in flight
// among a generated field, one fixed step (the fixed group, then the physics step with its contact
// delivery) and one run of the update group. A floor laid over the exit keeps every projectile
// in the field, so each iteration sees the same crowd.
#include <benchmark/benchmark.h>

#include <chrono>

#include "battle/world/world_components.h"
#include "core/bridge/linked_objects.h"
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/factory/shared_components.h"
#include "core/timers/timer.h"
#include "core/unregistered/shared_requests.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "data/stats/stat.h"
#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/layers.h"
#include "idle_game.h"
#include "shooting/field/field_systems.h"
#include "shooting/level/level_requests.h"

namespace {

using engine::ecs::Entity;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;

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

    // Every other cell of the grid filled as well, checkerwise, so the projectiles still find
    // room to fly between the blocks.
    const engine::Vector3 view = exit + engine::Vector3(0.0f, 10.0f, 0.0f);
    auto& factory = *session.Entry().Factory();
    auto& blocks = world.Filter<engine::ecs::Inc<::BlockProvider>>();
    for (int x = 0; x < 7; ++x)
        for (int y = 0; y < 10; ++y) {
            if ((x + y) % 2) continue;
            const engine::Vector3 cell = view + Client::GenerateBlocksSystem::CellPosition(x, y);
            bool taken = false;
            for (Entity block : blocks)
                taken = taken ||
                        (Client::ObjectOf(world, block)->GetTransform().Position() - cell).Magnitude() < 0.3f;
            if (!taken) factory.Spawn("Block_1", cell, engine::Quaternion::Identity());
        }
    game.App.RunFrames(1);  // set up
    // Blocks that never break, so the field stays as full as it starts.
    for (Entity block : world.Filter<engine::ecs::Inc<::BlockProvider, StatsComponent>>())
        world.Get<StatsComponent>(block).Value.At(Client::Data::StatType::MaxHp).Value = 1e9f;
    // A floor just over the exit, on the walls' layer.
    engine::GameObject& floor = session.GetScene().CreateObject("BenchFloor");
    floor.SetActive(false);
    floor.SetLayer(engine::Layers::NameToLayer("Walls"));
    floor.GetTransform().SetPosition({exit.x, exit.y + 0.3f, 0.0f});
    floor.AddComponent<engine::BoxCollider2D>().Size = {12.0f, 0.3f};
    floor.SetActive(true);

    // The drum in flight, scattered over the field.
    engine::Random::Seed(11);
    for (int i = 0; i < Projectiles; ++i) {
        // Somewhere in the open, clear of every block.
        engine::Vector3 at;
        for (bool clear = false; !clear;) {
            at = {exit.x + engine::Random::Range(-2.3f, 2.3f),
                  engine::Random::Range(exit.y + 1.5f, exit.y + 10.0f), 0.0f};
            clear = true;
            for (Entity block : blocks)
                clear = clear &&
                        (Client::ObjectOf(world, block)->GetTransform().Position() - at).Magnitude() > 0.6f;
        }
        const Entity p =
            factory.Spawn(data.StaticData->PrefabData.ProjectilePrefab, at, engine::Quaternion::Identity());
        world.Add<Client::InitedMarker>(p);
        if (engine::Rigidbody2D* body = Client::BodyOf(world, p))
            body->SetVelocity({engine::Random::Range(-8.0f, 8.0f), engine::Random::Range(-8.0f, 8.0f)});
    }
    data.RuntimeData->ProjectilesOnLevel += Projectiles;
    data.PlayerData->Projectiles = 0;
    // Info lines (a haptic feedback per hit, among others) are not printed: the figure is the
    // game's, not the terminal's.
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    game.App.RunFrames(30);  // into a busy state

    auto& fixed = game.App.Hooks(engine::Phase::FixedUpdate);
    auto& physics = game.App.Hooks(engine::Phase::PhysicsStep);
    auto& update = game.App.Hooks(engine::Phase::Update);
    // Each part's share of the frame, as counters (microseconds per iteration).
    using Clock = std::chrono::steady_clock;
    Clock::duration inFixed{}, inPhysics{}, inUpdate{};
    for (auto _ : state) {
        const auto a = Clock::now();
        fixed.Run();
        const auto b = Clock::now();
        physics.Run();
        const auto c = Clock::now();
        update.Run();
        inFixed += b - a;
        inPhysics += c - b;
        inUpdate += Clock::now() - c;
    }
    const auto perIteration = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["fixed_us"] = perIteration(inFixed);
    state.counters["physics_us"] = perIteration(inPhysics);
    state.counters["update_us"] = perIteration(inUpdate);
    state.counters["projectiles"] =
        world.Filter<engine::ecs::Inc<::ProjectileProvider, Client::InitedMarker>>().Count();
    state.counters["effects"] = world.Filter<engine::ecs::Inc<Client::Timer<Client::DespawnTimer>>>().Count();
    state.counters["blocks"] = world.Filter<engine::ecs::Inc<::BlockProvider>>().Count();
    engine::Log::SetConsoleLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_ShootingLevelFrameWith200Projectiles)->Unit(benchmark::kMicrosecond);

}  // namespace
