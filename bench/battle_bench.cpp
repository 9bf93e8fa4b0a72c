// One run of the real game's full update group mid-battle: the first world entered, the hero
// against three enemies, the hero's bullet in flight toward its target while the hero waits for
// it to end its turn. The bullet is slowed to a crawl so that every run sees the same battle.
#include <benchmark/benchmark.h>

#include "battle/turns/turn_components.h"
#include "bench/idle_game.h"
#include "core/bridge/providers.h"
#include "core/movement/transform_moving.h"
#include "core/unregistered/shared_requests.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "engine/core/random.h"

namespace {

using bench_support::IdleGame;
using engine::ecs::Entity;

// Seeds whose first battle holds three enemies.
constexpr unsigned kThreeEnemySeeds[] = {13, 33, 46, 66, 78};

// The hero's bullet in flight once the world is entered and the first shot is fired; an empty
// handle when that does not happen within a minute of game time.
Entity FirstHeroBullet(IdleGame& game) {
    Client::Data::Core::SharedData& data = game.Session->Data();
    data.PlayerData->EventWorldIdx = 1;  // the first world is done: no intro story
    data.PlayerData->TutrorialStates[Client::TutorialStep::CollectBullets] = true;
    engine::ecs::World& world = *game.Session->Entry().World();
    world.Add<Client::SpawnWorldRequest>(world.NewEntity());
    for (int frame = 0; frame < 60 * 60; ++frame) {
        game.App.RunFrames(1);
        const Entity hero = data.RuntimeData->HeroEntity;
        if (auto* turn = world.TryGet<Client::MyTurn>(hero))
            if (!turn->TurnObjects.empty() && world.IsAlive(turn->TurnObjects.front()))
                return turn->TurnObjects.front();
    }
    return {};
}

void BM_UpdateGroupMidBattle(benchmark::State& state) {
    for (unsigned seed : kThreeEnemySeeds) {
        engine::Random::Seed(seed);
        IdleGame game(state);
        if (!game.Session) return;
        engine::LogCapture quiet;  // the battle's traces stay out of the report
        const Entity bullet = FirstHeroBullet(game);
        engine::ecs::World& world = *game.Session->Entry().World();
        if (!world.IsAlive(bullet)) {
            state.SkipWithError("the hero fired no bullet in the first battle");
            return;
        }
        if (world.Filter<engine::ecs::Inc<EnemyTagProvider>>().Count() != 3) continue;
        world.Get<Client::TransformMoving>(bullet).Speed = 1e-7f;
        engine::ecs::SystemGroup& update = *game.Session->Entry().UpdateSystems();
        for (auto _ : state) update.Run();
        state.counters["entities"] = world.EntityCount();
        return;
    }
    state.SkipWithError("no seed of the list gives a first battle of three enemies");
}
BENCHMARK(BM_UpdateGroupMidBattle);

}  // namespace
