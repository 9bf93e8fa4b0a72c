/*
 * Drives systems through groups and checks what a caller can observe: call order, lifetime of
 * one-run events, injection, filter binding and the skipping of idle reactive systems. A test
 * builds a World, then a SystemGroup on it, adds members, and compares a log or counters with
 * literal values. Probe is the usual member: it appends each call to a string vector owned by the
 * test and then runs an optional lambda, which reaches the world through the probe it is given.
 * The group takes the world by reference and the probes keep a pointer to the log, so both are
 * declared before the group.
 */
#include "engine/ecs/system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace Client {
// Serves only as a template argument that makes Timer<DelayTimer> a type of its own; the tests
// check its full name, so the namespace matters.
struct DelayTimer {};
template <class T>
struct Timer {
    float TimeLeft = 0;
};
struct Event {};
struct OtherEvent {};

// Records what it saw each run, for the order tests.
template <class T>
class TimerSystem : public engine::ecs::System {};
}  // namespace Client

namespace {

using namespace engine::ecs;
using Client::Event;
using Client::OtherEvent;
using DelayTimer = Client::Timer<Client::DelayTimer>;

// A system whose run and init are given as functions and that logs its calls.
class Probe : public System {
public:
    // The log is borrowed and written without a null check, so it has to outlive every call the
    // group makes on this probe.
    Probe(std::string name, std::vector<std::string>* log) : _name(std::move(name)), _log(log) {}
    // Either function may stay empty, in which case only the log entry is made. The probe passes
    // itself in, so a lambda can use its filter and world without capturing the probe.
    std::function<void(Probe&)> OnInit, OnRun;
    // Takes the owning system so that it can be bound later; until the probe is in a group, using
    // the filter throws.
    FilterRef<Inc<Event>> Events{this};

    void Init() override {
        _log->push_back("init " + _name);
        if (OnInit) OnInit(*this);
    }
    void Run() override {
        _log->push_back("run " + _name);
        if (OnRun) OnRun(*this);
    }
    void Destroy() override { _log->push_back("destroy " + _name); }

private:
    std::string _name;
    std::vector<std::string>* _log;
};

// Overrides Init alone, so it shows that a member without its own Run or Destroy still takes a
// place in the group but adds no entry for those calls.
class InitOnly : public System {
public:
    explicit InitOnly(std::vector<std::string>* log) : _log(log) {}
    void Init() override { _log->push_back("init only"); }

private:
    std::vector<std::string>* _log;
};

TEST(EcsGroup, InitAndRunInPositionOrderWithNestedGroupsAtTheirPosition) {
    World world;
    std::vector<std::string> log;
    SystemGroup update(world, " - UPDATE");
    update.Add<Probe>("1", &log);
    auto nested = std::make_unique<SystemGroup>(world, "TimerSystems");
    nested->Add<Probe>("2a", &log);
    nested->Add<Probe>("2b", &log);
    // Ownership moves to the outer group here, and the nested group takes the second position,
    // between "1" and the InitOnly member.
    update.Add(std::move(nested));
    update.Add<InitOnly>(&log);
    update.Add<Probe>("3", &log);

    update.Init();
    EXPECT_EQ(log, (std::vector<std::string>{"init 1", "init 2a", "init 2b", "init only", "init 3"}));
    log.clear();
    update.Run();
    EXPECT_EQ(log, (std::vector<std::string>{"run 1", "run 2a", "run 2b", "run 3"}));
    log.clear();
    update.Destroy();
    // Teardown is the exact reverse of the start order, and the reversal reaches into the nested
    // group: 2b goes before 2a.
    EXPECT_EQ(log, (std::vector<std::string>{"destroy 3", "destroy 2b", "destroy 2a", "destroy 1"}));

    EXPECT_EQ(update.Name(), " - UPDATE");
    // Members counts direct members, with the nested group as one: "1", the group, InitOnly and
    // "3". RunOrder flattens the group into 2a and 2b, which gives five.
    EXPECT_EQ(update.Members().size(), 4u);
    EXPECT_EQ(update.RunOrder().size(), 5u);
}

// A group of five probes; the probe at position `maker` makes an event entity in the first run.
// Every probe records how many events it saw in each run.
struct EventRun {
    // World and log must stay above the group: fields are built in this order and destroyed in
    // reverse, and the group is built on the world.
    World world;
    std::vector<std::string> log;
    SystemGroup group{world, "G"};
    std::vector<std::vector<int>> seen;  // [run][position]
    // Row of `seen` being filled. Run raises it only after the group has finished, so all probes
    // of one run write to the same row; with three rows, at most three runs fit.
    int run = 0;

    // A maker outside 0 to 4, such as -1, matches no position, so no probe makes an event.
    explicit EventRun(int maker) {
        group.OneFrame<Event>();
        // -1 marks a probe that did not run, which keeps it apart from one that ran and counted
        // zero events.
        seen.assign(3, std::vector<int>(5, -1));
        for (int p = 0; p < 5; ++p) {
            Probe& probe = group.Add<Probe>(std::to_string(p), &log);
            // The lambda keeps `this`, so an EventRun must not be copied or moved once built. The
            // position and maker are captured by value because the loop variable is gone when the
            // probe runs.
            probe.OnRun = [this, p, maker](Probe& self) {
                // Counting comes before making, so the maker itself reports 0 in the first run.
                seen[run][p] = self.Events->Count();
                if (p == maker && run == 0) NewEntityWith<Event>(self.GetWorld());
            };
        }
        group.Init();
    }
    void Run() {
        group.Run();
        ++run;
    }
};

TEST(EcsGroup, OneRunEventIsSeenByLaterMembersOnlyAndGoneAfterTheRun) {
    for (int maker = 0; maker < 5; ++maker) {
        SCOPED_TRACE("made at position " + std::to_string(maker));
        EventRun r(maker);
        r.Run();
        r.Run();
        for (int p = 0; p < 5; ++p) {
            // With maker 2, positions 0, 1 and 2 count 0 in the first run and positions 3 and 4
            // count 1.
            EXPECT_EQ(r.seen[0][p], p > maker ? 1 : 0) << "position " << p << ", same run";
            EXPECT_EQ(r.seen[1][p], 0) << "position " << p << ", next run";
        }
        // The event was the entity's only component, so removing it at the end of the run also
        // destroys the entity.
        EXPECT_EQ(r.world.EntityCount(), 0) << "an entity with only the event is gone";
    }
}

TEST(EcsGroup, EventMadeBetweenRunsIsSeenByTheWholeNextRunOnly) {
    EventRun r(-1);
    Entity e = NewEntityWith<Event>(r.world);
    r.Run();
    r.Run();
    EXPECT_EQ(r.seen[0], std::vector<int>(5, 1));
    EXPECT_EQ(r.seen[1], std::vector<int>(5, 0));
    EXPECT_FALSE(e.IsAlive());
}

// An entity carrying a one-run event gets a timer: before the run's end it survives, after it the
// entity was already gone and the add is refused.
TEST(EcsGroup, TimerAddedBeforeTheEventIsDeletedKeepsTheEntity) {
    struct Case {
        const char* name;
        bool addInsideRun;
        bool aliveAfter;
    };
    for (Case c : {Case{"added by a member", true, true}, Case{"added after the run", false, false}}) {
        SCOPED_TRACE(c.name);
        World world;
        SystemGroup group(world, "G");
        // Both types are one-run, and the entity below carries both, so without a timer it loses
        // its last component at the end of the run.
        group.OneFrame<Event>().OneFrame<OtherEvent>();
        std::vector<std::string> log;
        Probe& p = group.Add<Probe>("timer maker", &log);
        p.OnRun = [&](Probe& self) {
            if (!c.addInsideRun) return;
            // Adding a timer during the loop does not change which entities match, since the
            // filter asks only for Event.
            for (Entity e : *self.Events) self.GetWorld().Add<DelayTimer>(e, {1.0f});
        };
        group.Init();
        Entity e = world.NewEntity();
        world.Add<Event>(e);
        world.Add<OtherEvent>(e);
        group.Run();
        if (!c.addInsideRun) {
            // Started just before the refused add, so the count covers that one error and nothing
            // logged earlier.
            engine::LogCapture capture;
            world.Add<DelayTimer>(e, {1.0f});
            EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
        }
        EXPECT_EQ(world.IsAlive(e), c.aliveAfter);
        if (c.aliveAfter) {
            // Both events are gone and the timer is all that is left, which is what kept the
            // entity alive.
            EXPECT_EQ(world.ComponentNames(e), std::vector<std::string>{"Client::Timer<Client::DelayTimer>"});
        }
    }
}

TEST(EcsGroup, OneRunTypesAreKeptInRegistrationOrderOnce) {
    World world;
    SystemGroup group(world, "G");
    // The third call repeats the first type. It neither adds a second entry nor moves OtherEvent
    // behind Event.
    group.OneFrame<OtherEvent>().OneFrame<Event>().OneFrame<OtherEvent>();
    EXPECT_EQ(group.OneFrameNames(), (std::vector<std::string>{"Client::OtherEvent", "Client::Event"}));
}

TEST(EcsGroup, OneRunTypesOfANestedGroupGoAtTheEndOfItsOwnRun) {
    World world;
    std::vector<std::string> log;
    SystemGroup outer(world, "outer");
    auto inner = std::make_unique<SystemGroup>(world, "inner");
    inner->OneFrame<Event>();
    inner->Add<Probe>("inner", &log);
    outer.Add(std::move(inner));
    // Starts at -1 so that the expected 0 also proves the last probe really ran.
    int seenAfter = -1;
    Probe& after = outer.Add<Probe>("after", &log);
    after.OnRun = [&](Probe& self) { seenAfter = self.Events->Count(); };
    outer.Init();
    NewEntityWith<Event>(world);
    outer.Run();
    // The inner group removes the event when its own run ends, which is before the outer group
    // reaches "after".
    EXPECT_EQ(seenAfter, 0);
}

// --- injection -----------------------------------------------------------------------------

struct ICoroutineRunnerLike {
    virtual ~ICoroutineRunnerLike() = default;
    virtual int Id() const = 0;
};
struct Other {
    virtual ~Other() = default;
};
// With Other as the first base, the ICoroutineRunnerLike part normally lies at a different address
// than the object itself. An injection that passed on the raw address without converting it would
// hand out a wrong pointer.
struct EntryLike : Other, ICoroutineRunnerLike {
    int Id() const override { return 7; }
};
struct SharedData {
    int Value = 3;
};
// No test injects this type, so the field asking for it shows what an unmatched request looks
// like.
struct CleanService {};

// Has one field for each way a request can be met: by exact type, by implemented interface, not at
// all, and by the group's own world.
class Consumer : public System {
public:
    Inject<SharedData> Data{this};
    Inject<ICoroutineRunnerLike> Runner{this};
    Inject<EntryLike> Entry{this};
    Inject<CleanService> Clean{this};
    Inject<World> WorldField{this};
    std::function<void()> OnInit;
    void Init() override {
        if (OnInit) OnInit();
    }
};

TEST(EcsInject, ByTypeOrImplementedInterfaceAndUnmatchedStaysEmpty) {
    World world;
    EntryLike entry;
    SharedData data;
    SystemGroup group(world, " - UPDATE");
    group.Inject(entry).Inject(data);
    Consumer& c = group.Add<Consumer>();
    group.Init();
    EXPECT_EQ(c.Data.Get(), &data);
    EXPECT_EQ(c.Entry.Get(), &entry);
    // Asserted rather than expected, because the lines below call through the pointer.
    ASSERT_TRUE(c.Runner);
    EXPECT_EQ(c.Runner.Get(), static_cast<ICoroutineRunnerLike*>(&entry));
    EXPECT_EQ(c.Runner->Id(), 7);
    EXPECT_FALSE(c.Clean);
    EXPECT_EQ(&c.GetWorld(), &world);
    // The world was not passed to Inject; the group supplies the one it was built on.
    EXPECT_EQ(c.WorldField.Get(), &world);
}

TEST(EcsInject, NestedGroupsReceiveTheHoldersInjectionsBeforeAnyInit) {
    World world;
    EntryLike entry;
    SharedData data;
    SystemGroup update(world, " - UPDATE");
    Consumer& first = update.Add<Consumer>();
    auto inner = std::make_unique<SystemGroup>(world, "TimerSystems");
    auto innermost = std::make_unique<SystemGroup>(world, "Deeper");
    // The reference stays valid through the moves below, since they hand over the owning pointer
    // and leave the group and its members in place.
    Consumer& deep = innermost->Add<Consumer>();
    inner->Add(std::move(innermost));
    update.Add(std::move(inner));
    // Injecting after the members and nested groups were added still reaches them, because fields
    // are filled when Init is called on the outer group.
    update.Inject(entry).Inject(data);
    // The first member's Init already finds the deepest member injected.
    SharedData* seenByFirstInit = nullptr;
    // Reads a member two groups down, so this holds only if the whole tree is filled before the
    // first Init.
    first.OnInit = [&] { seenByFirstInit = deep.Data.Get(); };
    update.Init();
    EXPECT_EQ(seenByFirstInit, &data);
    EXPECT_EQ(deep.Runner.Get(), static_cast<ICoroutineRunnerLike*>(&entry));
    EXPECT_FALSE(deep.Clean);
}

TEST(EcsInject, SameTypeAgainReplacesAndFirstMatchingObjectWins) {
    World world;
    SharedData a, b;
    EntryLike entry1, entry2;
    SystemGroup group(world, "G");
    group.Inject(a).Inject(entry1).Inject(b).Inject(entry2);
    Consumer& c = group.Add<Consumer>();
    group.Init();
    EXPECT_EQ(c.Data.Get(), &b);
    EXPECT_EQ(c.Entry.Get(), &entry2);
    // Four calls but two types: b took the place of a, and entry2 that of entry1.
    EXPECT_EQ(group.Injected().size(), 2u);
}

TEST(EcsNames, SystemsReportTheirFullNames) {
    World world;
    std::vector<std::string> log;
    SystemGroup group(world, "G");
    group.Add<Client::TimerSystem<Client::DelayTimer>>();
    group.Add<Probe>("x", &log);
    EXPECT_EQ(group.RunOrder(),
              (std::vector<std::string>{"Client::TimerSystem<Client::DelayTimer>", "{anonymous}::Probe"}));
    // FullName gives the type of the group, not the "G" it was constructed with.
    EXPECT_EQ(group.FullName(), "engine::ecs::SystemGroup");
}

TEST(EcsSystem, FilterMembersAreBoundWhenAddedToAGroup) {
    World world;
    std::vector<std::string> log;
    Probe loose("loose", &log);
    EXPECT_FALSE(loose.HasWorld());
    // Using a filter without a world throws instead of reading a null pointer.
    EXPECT_THROW(loose.Events->Count(), std::logic_error);
    SystemGroup group(world, "G");
    Probe& bound = group.Add<Probe>("bound", &log);
    NewEntityWith<Event>(world);
    // Init was not called, so the binding must already have happened in Add.
    EXPECT_EQ(bound.Events->Count(), 1);
    // Compares addresses: the system shares the world's filter object and has no copy of its own.
    EXPECT_EQ(&bound.Events.Get(), &world.Filter<Inc<Event>>());
}

}  // namespace

namespace {

// Counts its runs; it loops over two filters only.
class Reacting : public ReactiveSystem {
public:
    int Runs = 0;
    FilterRef<Inc<Event>> Events{this};
    // Excluding Event keeps the two filters apart, so an entity with both components counts for
    // the first one only.
    FilterRef<Inc<OtherEvent>, Exc<Event>> Others{this};
    void Run() override { ++Runs; }
};

}  // namespace

// A reactive system is run while any of its filters has an entity and passed over while all are
// empty; a plain system is run every time.
TEST(EcsSystem, AReactiveSystemRunsOnlyWhileItsFiltersHaveEntities) {
    World world;
    std::vector<std::string> log;
    SystemGroup group(world, "G");
    Reacting& reacting = group.Add<Reacting>();
    group.Add<Probe>("plain", &log);
    group.Init();
    group.Run();
    EXPECT_EQ(reacting.Runs, 0);
    const Entity other = NewEntityWith<OtherEvent>(world);
    group.Run();
    EXPECT_EQ(reacting.Runs, 1);
    world.Add<Event>(other);  // leaves the second filter, enters the first
    group.Run();
    EXPECT_EQ(reacting.Runs, 2);
    world.Destroy(other);
    group.Run();
    EXPECT_EQ(reacting.Runs, 2);
    // Four group runs took place, and the plain system logged each of them, also those where the
    // reactive one was passed over.
    EXPECT_EQ(std::count(log.begin(), log.end(), "run plain"), 4);
}

// A group keeps the members it found busy while nothing changes; an entity made by a member in
// the middle of a run still wakes the reactive members after it in that same run, also when the
// runs before were quiet, and one made between runs wakes them in the next.
TEST(EcsSystem, AReactiveSystemWakesInTheRunThatGivesItAnEntity) {
    World world;
    std::vector<std::string> log;
    SystemGroup group(world, "G");
    Probe& maker = group.Add<Probe>("maker", &log);
    Reacting& reacting = group.Add<Reacting>();
    group.Init();
    int runs = 0;
    Entity made;
    maker.OnRun = [&](Probe&) {
        // The counter is raised before the comparison, so the entity appears during the third run,
        // after two quiet ones.
        if (++runs == 3) made = NewEntityWith<Event>(world);
    };
    group.Run();
    group.Run();
    EXPECT_EQ(reacting.Runs, 0);
    group.Run();  // the maker's third run
    EXPECT_EQ(reacting.Runs, 1);
    group.Run();
    // Event is not registered as one-run here, so the entity stays and wakes the system again.
    EXPECT_EQ(reacting.Runs, 2);
    world.Destroy(made);
    group.Run();
    group.Run();
    EXPECT_EQ(reacting.Runs, 2);
    NewEntityWith<OtherEvent>(world);  // between runs
    group.Run();
    EXPECT_EQ(reacting.Runs, 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "run maker"), 7);
}
