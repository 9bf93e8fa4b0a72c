/*
 * Checks the entity and component rules of a World that systems build on: when a handle counts as
 * alive, what adding and deleting do, and how filters follow. Each test has its own world and
 * reads the result back through handles, Has, Get, counts or component names. The rule behind many
 * of them is that deleting an entity's last component destroys the entity, so the order of adds
 * and deletes matters. Refused operations are observed through a LogCapture created just before
 * them, because they log an error instead of throwing.
 */
#include "engine/ecs/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>

#include "engine/core/log.h"

namespace Client {
// Empty tags that only tell Timer instances apart; each instance must be stored and looked up as a
// separate component.
struct DelayTimer {};
struct DespawnTimer {};
template <class T>
struct Timer {
    float TimeLeft = 0;
};
struct Health {
    // The default is not zero, so tests can tell a default-built value from zeroed memory.
    int Value = 10;
    std::string Owner;
};
struct Marker {};
}  // namespace Client

namespace {

using namespace engine::ecs;
using Client::Health;
using Client::Marker;
using DelayTimer = Client::Timer<Client::DelayTimer>;
using DespawnTimer = Client::Timer<Client::DespawnTimer>;

TEST(EcsEntity, HandlesCompareHashAndCopy) {
    World world;
    Entity a = world.NewEntity();
    Entity b = world.NewEntity();
    Entity copy = a;
    EXPECT_EQ(a, copy);
    EXPECT_NE(a, b);
    // Three handles go in but two stay, since the copy is equal to `a` and must also hash the
    // same.
    std::unordered_set<Entity> set{a, b, copy};
    EXPECT_EQ(set.size(), 2u);
    // A default handle belongs to no world, yet may be asked without harm: it is dead and its
    // world is null.
    EXPECT_FALSE(Entity{}.IsAlive());
    EXPECT_EQ(Entity{}.GetWorld(), nullptr);
    EXPECT_EQ(a.GetWorld(), &world);
}

TEST(EcsEntity, AliveEndsWithDestroyAndWithTheWorld) {
    // Held by pointer so that the world can be destroyed while handles to it are still in scope.
    auto world = std::make_unique<World>();
    Entity kept = world->NewEntity();
    world->Add<Health>(kept);
    Entity destroyed = world->NewEntity();
    world->Add<Health>(destroyed);
    world->Destroy(destroyed);
    EXPECT_TRUE(kept.IsAlive());
    EXPECT_FALSE(destroyed.IsAlive());
    EXPECT_FALSE(world->IsAlive(destroyed));

    // The freed slot is reused with a new generation; the old handle stays dead.
    Entity reused = world->NewEntity();
    // Index names the slot and Generation its use, so an old handle and a new one can share an
    // index and still differ.
    EXPECT_EQ(reused.Index, destroyed.Index);
    EXPECT_NE(reused.Generation, destroyed.Generation);
    EXPECT_FALSE(destroyed.IsAlive());

    World other;
    EXPECT_FALSE(other.IsAlive(kept)) << "a handle belongs to its own world only";

    world.reset();
    // This handle was alive until the reset, so the world's end alone makes it dead; the answer
    // must not depend on reading the freed world.
    EXPECT_FALSE(kept.IsAlive());
    EXPECT_FALSE(reused.IsAlive());
    EXPECT_EQ(kept.GetWorld(), nullptr);
}

TEST(EcsComponents, TemplateInstancesAreDistinctTypes) {
    World world;
    Entity e = world.NewEntity();
    world.Add<DelayTimer>(e, {1.5f});
    EXPECT_TRUE(world.Has<DelayTimer>(e));
    EXPECT_FALSE(world.Has<DespawnTimer>(e));
    world.Add<DespawnTimer>(e, {3.0f});
    EXPECT_FLOAT_EQ(world.Get<DelayTimer>(e).TimeLeft, 1.5f);
    EXPECT_FLOAT_EQ(world.Get<DespawnTimer>(e).TimeLeft, 3.0f);
}

TEST(EcsComponents, AddOverwritesAndKeepsPlace) {
    World world;
    Entity e = world.NewEntity();
    world.Add<Health>(e, {5, "a"});
    world.Add<Marker>(e);
    // The second add replaces the value in place: the count stays 1 and Health still comes before
    // Marker in the name list.
    Health& h = world.Add<Health>(e, {7, "b"});
    EXPECT_EQ(h.Value, 7);
    EXPECT_EQ(world.Get<Health>(e).Owner, "b");
    EXPECT_EQ(world.CountOf<Health>(), 1);
    EXPECT_EQ(world.ComponentNames(e), (std::vector<std::string>{"Client::Health", "Client::Marker"}));
}

TEST(EcsComponents, GetReturnsAReferenceThatSurvivesGrowth) {
    World world;
    Entity e = world.NewEntity();
    Health& h = world.Add<Health>(e);
    h.Value = 42;
    // Adds enough components to make the storage grow. The address check below then shows that
    // existing values are not moved, so systems may hold references across adds.
    for (int i = 0; i < 5000; ++i) world.Add<Health>(world.NewEntity());
    EXPECT_EQ(&h, &world.Get<Health>(e));
    EXPECT_EQ(world.Get<Health>(e).Value, 42);
    EXPECT_EQ(world.TryGet<Marker>(e), nullptr);
}

// What deleting does, depending on what the entity carries.
TEST(EcsComponents, DeleteRules) {
    struct Case {
        const char* name;
        bool addHealth, addMarker;
        bool deleteHealth, deleteMarker;
        bool aliveAfter;
    };
    // The columns are: add Health, add Marker, delete Health, delete Marker, alive afterwards. In
    // the first row Marker was never added, so deleting it leaves Health and the entity alone.
    const Case cases[] = {
        {"absent component: nothing happens", true, false, false, true, true},
        {"one of two deleted: alive", true, true, true, false, true},
        {"the only one deleted: destroyed", true, false, true, false, false},
        {"both deleted: destroyed", true, true, true, true, false},
        {"the only tag deleted: destroyed", false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        Entity e = world.NewEntity();
        if (c.addHealth) world.Add<Health>(e);
        if (c.addMarker) world.Add<Marker>(e);
        // Health goes first, so in the row that deletes both, Marker carries the entity until the
        // next line removes it too.
        if (c.deleteHealth) world.Del<Health>(e);
        if (c.deleteMarker) world.Del<Marker>(e);
        EXPECT_EQ(world.IsAlive(e), c.aliveAfter);
        EXPECT_EQ(world.EntityCount(), c.aliveAfter ? 1 : 0);
    }
}

// A countdown that runs out is replaced by its done event; the order of the two steps decides
// whether an entity that carried only the countdown lives on.
TEST(EcsComponents, ReplacingTheOnlyComponentAddFirstKeepsTheEntity) {
    struct Case {
        const char* name;
        bool addBeforeDelete;
        bool aliveAfter;
    };
    for (Case c : {Case{"add then delete", true, true}, Case{"delete then add", false, false}}) {
        SCOPED_TRACE(c.name);
        World world;
        // Fetched before the entity exists, so the filter has to pick it up when the timer is
        // added.
        auto& timers = world.Filter<Inc<DelayTimer>>();
        Entity e = world.NewEntity();
        world.Add<DelayTimer>(e, {0.1f});
        engine::LogCapture log;
        // The body takes away the very component the filter asks for, so this also relies on the
        // filter allowing its entities to leave during the loop.
        for (Entity t : timers) {
            if (c.addBeforeDelete) {
                world.Add<Marker>(t);
                // Marker is already there, so the entity still has a component when the timer
                // goes.
                world.Del<DelayTimer>(t);
            } else {
                // This removes the only component and with it the entity; the add that follows is
                // refused and logs the one error expected below.
                world.Del<DelayTimer>(t);
                world.Add<Marker>(t);
            }
        }
        EXPECT_EQ(world.IsAlive(e), c.aliveAfter);
        EXPECT_EQ(world.Has<Marker>(e), c.aliveAfter);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.aliveAfter ? 0 : 1);
        EXPECT_TRUE(timers.Empty());
    }
}

TEST(EcsComponents, EntityWithoutComponentsLivesUntilDestroyed) {
    World world;
    Entity e = world.NewEntity();
    // Deleting a component that was never there does not count as losing the last one, so the
    // empty entity lives on.
    world.Del<Health>(e);
    EXPECT_TRUE(world.IsAlive(e));
    world.Destroy(e);
    EXPECT_FALSE(world.IsAlive(e));
    world.Destroy(e);  // again: nothing
    EXPECT_EQ(world.EntityCount(), 0);
}

TEST(EcsComponents, AddingToADeadEntityIsRefusedWithAnError) {
    World world;
    Entity e = world.NewEntity();
    world.Add<Health>(e);
    world.Del<Health>(e);
    engine::LogCapture log;
    world.Add<Health>(e, {99, "ghost"});
    // The message names the component by its full type name, which tells the reader of the log
    // which add was refused.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Client::Health"));
    EXPECT_FALSE(world.IsAlive(e));
    EXPECT_FALSE(world.Has<Health>(e));
    EXPECT_EQ(world.CountOf<Health>(), 0);
    EXPECT_EQ(world.EntityCount(), 0);
    // Nor does a later entity in the same slot inherit anything.
    Entity next = world.NewEntity();
    EXPECT_FALSE(world.Has<Health>(next));
}

TEST(EcsComponents, GetOfAMissingComponentLogsAndGivesAThrowawayValue) {
    World world;
    Entity e = world.NewEntity();
    world.Add<Marker>(e);
    engine::LogCapture log;
    Health& h = world.Get<Health>(e);
    EXPECT_EQ(h.Value, 10);
    h.Value = 1;
    EXPECT_FALSE(world.Has<Health>(e));
    EXPECT_EQ(world.Get<Health>(e).Value, 10);
    // One error for each Get; the Has call between them logs nothing.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST(EcsComponents, DeletedComponentsReleaseTheirValues) {
    World world;
    Entity a = world.NewEntity();
    // Marker keeps the entity alive when Health is deleted, so the test covers the component alone
    // and not the end of the entity.
    world.Add<Marker>(a);
    // A long string needs memory of its own in common library implementations, so a value left
    // behind in the slot would be noticeable.
    world.Add<Health>(a, {3, std::string(100, 'x')});
    world.Del<Health>(a);
    Entity b = world.NewEntity();
    world.Add<Marker>(b);
    // The reused slot starts from the value given, not from the old one.
    world.Add<Health>(b);
    EXPECT_EQ(world.Get<Health>(b).Owner, "");
}

TEST(EcsComponents, NewEntityWithCarriesADefaultComponent) {
    World world;
    Entity e = NewEntityWith<Health>(world);
    ASSERT_TRUE(world.IsAlive(e));
    EXPECT_EQ(world.Get<Health>(e).Value, 10);
    EXPECT_EQ(world.ComponentNames(e), std::vector<std::string>{"Client::Health"});
    Entity tag = NewEntityWith<Marker>(world);
    EXPECT_TRUE(world.Has<Marker>(tag));
}

TEST(EcsTypeErased, NamesInTheEntitysOrder) {
    World world;
    Entity e = world.NewEntity();
    world.Add<DespawnTimer>(e);
    world.Add<Marker>(e);
    world.Add<DelayTimer>(e);
    // Deleting and adding again moves Marker to the end: the order goes from Despawn, Marker,
    // Delay to Despawn, Delay, Marker.
    world.Del<Marker>(e);
    world.Add<Marker>(e);
    EXPECT_EQ(world.ComponentNames(e),
              (std::vector<std::string>{"Client::Timer<Client::DespawnTimer>",
                                        "Client::Timer<Client::DelayTimer>", "Client::Marker"}));
    EXPECT_EQ(world.ComponentTypes(e).size(), 3u);
    // The untyped lookup must give the same address as the typed one, not a copy.
    EXPECT_EQ(static_cast<const DelayTimer*>(world.RawComponent(e, TypeIdOf<DelayTimer>())),
              world.TryGet<DelayTimer>(e));
    EXPECT_TRUE(world.ComponentNames(Entity{}).empty());
}

TEST(EcsTypeErased, CopyAndMoveEveryComponent) {
    struct Case {
        const char* name;
        bool move;
    };
    for (Case c : {Case{"copy", false}, Case{"move", true}}) {
        SCOPED_TRACE(c.name);
        World world;
        Entity from = world.NewEntity();
        world.Add<Health>(from, {4, "source"});
        world.Add<DelayTimer>(from, {2.0f});
        Entity to = world.NewEntity();
        // The target already has a Health, which must be overwritten, and a Marker the source
        // lacks, which must stay.
        world.Add<Health>(to, {1, "target"});
        world.Add<Marker>(to);
        auto& filter = world.Filter<Inc<Health, DelayTimer>>();
        if (c.move) {
            world.MoveComponents(from, to);
        } else {
            world.CopyComponents(from, to);
        }
        EXPECT_EQ(world.Get<Health>(to).Owner, "source");
        EXPECT_FLOAT_EQ(world.Get<DelayTimer>(to).TimeLeft, 2.0f);
        EXPECT_TRUE(world.Has<Marker>(to));
        EXPECT_TRUE(filter.Contains(to));
        EXPECT_EQ(world.IsAlive(from), !c.move);
        // After a copy both entities match. After a move the source has lost everything and is
        // destroyed, so only the target does.
        EXPECT_EQ(filter.Count(), c.move ? 1 : 2);
        if (!c.move) {
            EXPECT_EQ(world.Get<Health>(from).Owner, "source");
        }
    }
}

TEST(EcsTypeNames, FullNames) {
    EXPECT_EQ(TypeName<DelayTimer>(), "Client::Timer<Client::DelayTimer>");
    EXPECT_EQ(TypeName<Client::Marker>(), "Client::Marker");
    // The run-time overload has to agree with the template one, so that names from either source
    // can be compared.
    EXPECT_EQ(TypeName(typeid(DelayTimer)), TypeName<DelayTimer>());
    EXPECT_EQ(TypeName<int>(), "int");
}

}  // namespace
