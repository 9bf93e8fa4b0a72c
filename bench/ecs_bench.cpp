// ECS costs: one filter loop over 10,000 entities, and one run of an update group of 130 systems
// (with nested groups and one-run types) whose filters match nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "engine/ecs/system.h"
#include "engine/ecs/world.h"

namespace {

using namespace engine::ecs;

struct Position {
    float X = 0, Y = 0;
};
struct Velocity {
    float X = 1, Y = 2;
};
struct Frozen {};

void BM_EcsFilterLoop10k(benchmark::State& state) {
    World world;
    // 11,000 candidates, one in eleven excluded: 10,000 visited per loop.
    for (int i = 0; i < 11000; ++i) {
        Entity e = world.NewEntity();
        world.Add<Position>(e);
        world.Add<Velocity>(e);
        if (i % 11 == 0) world.Add<Frozen>(e);
    }
    auto& filter = world.Filter<Inc<Position, Velocity>, Exc<Frozen>>();
    for (auto _ : state) {
        for (Entity e : filter) {
            Position& p = world.Get<Position>(e);
            const Velocity& v = world.Get<Velocity>(e);
            p.X += v.X;
            p.Y += v.Y;
        }
        benchmark::ClobberMemory();
    }
    state.counters["entities"] = filter.Count();
}
BENCHMARK(BM_EcsFilterLoop10k);

template <int N>
struct Request {};
template <int N>
struct Event {};
struct Blocked {};

template <int N>
class IdleSystem : public System {
public:
    void Run() override {
        for (Entity e : _requests) GetWorld().Del<Request<N>>(e);
    }

private:
    FilterRef<Inc<Request<N>>, Exc<Blocked>> _requests{this};
};

template <int First, int... I>
void AddSystems(SystemGroup& group, std::integer_sequence<int, I...>) {
    (group.Add<IdleSystem<First + I>>(), ...);
}

template <int... I>
void AddOneFrames(SystemGroup& group, std::integer_sequence<int, I...>) {
    (group.OneFrame<Event<I>>(), ...);
}

template <int First, int Count>
std::unique_ptr<SystemGroup> Nested(World& world, const char* name) {
    auto group = std::make_unique<SystemGroup>(world, name);
    AddSystems<First>(*group, std::make_integer_sequence<int, Count>{});
    return group;
}

void BM_EcsUpdateGroupRun130Idle(benchmark::State& state) {
    World world;
    // Unrelated entities, as in a running game.
    for (int i = 0; i < 1000; ++i) world.Add<Position>(world.NewEntity());
    SystemGroup update(world, " - UPDATE");
    AddSystems<0>(update, std::make_integer_sequence<int, 9>{});
    update.Add(Nested<9, 14>(world, "TimerSystems"));
    update.Add(Nested<23, 4>(world, "SpawnSystems"));
    update.Add(Nested<27, 1>(world, "InputSystems"));
    update.Add(Nested<28, 1>(world, "MovementSystems"));
    update.Add(Nested<29, 11>(world, "UserInterfaceSystems"));
    AddSystems<40>(update, std::make_integer_sequence<int, 90>{});
    AddOneFrames(update, std::make_integer_sequence<int, 15>{});
    update.Init();
    for (auto _ : state) update.Run();
    state.counters["systems"] = static_cast<double>(update.RunOrder().size());
}
BENCHMARK(BM_EcsUpdateGroupRun130Idle);

}  // namespace
