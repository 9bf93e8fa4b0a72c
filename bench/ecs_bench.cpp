// ECS costs: filter loops (the checked range-for with Get, and Each), and one run of an update
// group of 130 systems (with nested groups and one-run types) whose filters match nothing.
//
// The EachAB loops are the shape of the common ECS comparison: N entities carrying A and B, half
// of them also C, a loop over A and B excluding C that reads both and writes A. "per_entity" is the time per
// visited entity; scripts/ecs-loop-instructions counts the instructions per visited entity.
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

// 11,000 candidates, one in eleven excluded: 10,000 visited per loop.
Filter& MakeMovingWorld(World& world) {
    for (int i = 0; i < 11000; ++i) {
        Entity e = world.NewEntity();
        world.Add<Position>(e);
        world.Add<Velocity>(e);
        if (i % 11 == 0) world.Add<Frozen>(e);
    }
    return world.Filter<Inc<Position, Velocity>, Exc<Frozen>>();
}

void BM_EcsFilterLoop10k(benchmark::State& state) {
    World world;
    Filter& filter = MakeMovingWorld(world);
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

void BM_EcsFilterEach10k(benchmark::State& state) {
    World world;
    Filter& filter = MakeMovingWorld(world);
    for (auto _ : state) {
        filter.Each([](Position& p, const Velocity& v) {
            p.X += v.X;
            p.Y += v.Y;
        });
        benchmark::ClobberMemory();
    }
    state.counters["entities"] = filter.Count();
}
BENCHMARK(BM_EcsFilterEach10k);

struct A {
    float X = 0, Y = 0;
};
struct B {
    float X = 1, Y = 2;
};
struct C {};

using AbNotC = Inc<A, B>;

// Kept out of line, so that the instruction count can be taken over exactly these loops.
[[gnu::noinline]] void EachAbLoop(Filter& filter) {
    filter.Each([](A& a, const B& b) {
        a.X += b.X;
        a.Y += b.Y;
    });
}
[[gnu::noinline]] void CheckedAbLoop(World& world, Filter& filter) {
    for (Entity e : filter) {
        A& a = world.Get<A>(e);
        const B& b = world.Get<B>(e);
        a.X += b.X;
        a.Y += b.Y;
    }
}

Filter& MakeAbWorld(World& world, int count) {
    for (int i = 0; i < count; ++i) {
        Entity e = world.NewEntity();
        world.Add<A>(e);
        world.Add<B>(e);
        if (i % 2 == 1) world.Add<C>(e);
    }
    return world.Filter<AbNotC, Exc<C>>();
}

void ReportPerEntity(benchmark::State& state, const Filter& filter) {
    state.counters["visited"] = filter.Count();
    // Seconds per visited entity (shown with an SI prefix: "1.7n" is 1.7 ns).
    state.counters["per_entity"] = benchmark::Counter(
        filter.Count(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EcsEachAB(benchmark::State& state) {
    World world;
    Filter& filter = MakeAbWorld(world, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        EachAbLoop(filter);
        benchmark::ClobberMemory();
    }
    ReportPerEntity(state, filter);
}
BENCHMARK(BM_EcsEachAB)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_EcsCheckedLoopAB(benchmark::State& state) {
    World world;
    Filter& filter = MakeAbWorld(world, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CheckedAbLoop(world, filter);
        benchmark::ClobberMemory();
    }
    ReportPerEntity(state, filter);
}
BENCHMARK(BM_EcsCheckedLoopAB)->Arg(10000);

template <int N>
struct Request {};
template <int N>
struct Event {};
struct Blocked {};

// A system with one loop, written with the range-for or with Each.
template <int N, bool UsesEach>
class IdleSystem : public System {
public:
    void Run() override {
        if constexpr (UsesEach) {
            _requests.Each([this](Entity e, Request<N>&) { GetWorld().Del<Request<N>>(e); });
        } else {
            for (Entity e : _requests) GetWorld().Del<Request<N>>(e);
        }
    }

private:
    FilterRef<Inc<Request<N>>, Exc<Blocked>> _requests{this};
};

template <bool UsesEach, int First, int... I>
void AddSystems(SystemGroup& group, std::integer_sequence<int, I...>) {
    (group.Add<IdleSystem<First + I, UsesEach>>(), ...);
}

template <int... I>
void AddOneFrames(SystemGroup& group, std::integer_sequence<int, I...>) {
    (group.OneFrame<Event<I>>(), ...);
}

template <bool UsesEach, int First, int Count>
std::unique_ptr<SystemGroup> Nested(World& world, const char* name) {
    auto group = std::make_unique<SystemGroup>(world, name);
    AddSystems<UsesEach, First>(*group, std::make_integer_sequence<int, Count>{});
    return group;
}

template <bool UsesEach>
void BM_EcsUpdateGroupRun130Idle(benchmark::State& state) {
    World world;
    // Unrelated entities, as in a running game.
    for (int i = 0; i < 1000; ++i) world.Add<Position>(world.NewEntity());
    SystemGroup update(world, " - UPDATE");
    AddSystems<UsesEach, 0>(update, std::make_integer_sequence<int, 9>{});
    update.Add(Nested<UsesEach, 9, 14>(world, "TimerSystems"));
    update.Add(Nested<UsesEach, 23, 4>(world, "SpawnSystems"));
    update.Add(Nested<UsesEach, 27, 1>(world, "InputSystems"));
    update.Add(Nested<UsesEach, 28, 1>(world, "MovementSystems"));
    update.Add(Nested<UsesEach, 29, 11>(world, "UserInterfaceSystems"));
    AddSystems<UsesEach, 40>(update, std::make_integer_sequence<int, 90>{});
    AddOneFrames(update, std::make_integer_sequence<int, 15>{});
    update.Init();
    for (auto _ : state) update.Run();
    state.counters["systems"] = static_cast<double>(update.RunOrder().size());
}
BENCHMARK(BM_EcsUpdateGroupRun130Idle<false>)->Name("BM_EcsUpdateGroupRun130Idle");
BENCHMARK(BM_EcsUpdateGroupRun130Idle<true>)->Name("BM_EcsUpdateGroupRun130IdleEach");

}  // namespace
