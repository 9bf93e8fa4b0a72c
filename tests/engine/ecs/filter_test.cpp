/*
 * Checks that a filter keeps the list of entities carrying its included components and none of the
 * excluded ones, in the order they came to match. Changes to the world reach the filter at once
 * for Count, First and Entities, while a running loop keeps to the entities it began with and
 * passes over those destroyed meanwhile. The range loop and Each are put through the same changes,
 * since Each also hands out component references and so must skip entities that lost one.
 */
#include "engine/ecs/filter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/ecs/system.h"
#include "engine/ecs/world.h"

namespace {

using namespace engine::ecs;

struct A {
    int V = 0;
};
struct B {};
struct C {};

// Goes through the range loop on purpose, so the result shows what a loop visits; Entities() is
// compared with it separately.
std::vector<Entity> Visit(Filter& f) {
    std::vector<Entity> seen;
    for (Entity e : f) seen.push_back(e);
    return seen;
}

TEST(EcsFilter, IncludeAndExcludeFollowEveryChange) {
    World world;
    // The filter is made before the entity exists, so each result below comes from following
    // changes and not from a first scan of the world.
    auto& f = world.Filter<Inc<A, B>, Exc<C>>();
    Entity e = world.NewEntity();
    struct Step {
        const char* what;
        void (*apply)(World&, Entity);
        bool matches;
    };
    // The steps build on each other, all on one entity. Overwriting A must leave the count at 1,
    // not enter the entity twice, and deleting C must bring it back without A or B being touched.
    const Step steps[] = {
        {"add A", [](World& w, Entity x) { w.Add<A>(x); }, false},
        {"add B", [](World& w, Entity x) { w.Add<B>(x); }, true},
        {"overwrite A", [](World& w, Entity x) { w.Add<A>(x, {5}); }, true},
        {"add C", [](World& w, Entity x) { w.Add<C>(x); }, false},
        {"delete C", [](World& w, Entity x) { w.Del<C>(x); }, true},
        {"delete B", [](World& w, Entity x) { w.Del<B>(x); }, false},
        {"add B again", [](World& w, Entity x) { w.Add<B>(x); }, true},
        {"destroy", [](World& w, Entity x) { w.Destroy(x); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.apply(world, e);
        EXPECT_EQ(f.Contains(e), s.matches);
        EXPECT_EQ(f.Count(), s.matches ? 1 : 0);
        EXPECT_EQ(f.Empty(), !s.matches);
        EXPECT_EQ(Visit(f), s.matches ? std::vector<Entity>{e} : std::vector<Entity>{});
    }
}

TEST(EcsFilter, SameTypeSetsShareOneFilterAndLateFiltersSeeExistingEntities) {
    World world;
    Entity e = world.NewEntity();
    world.Add<A>(e);
    world.Add<B>(e);
    // Both components are already present here, so a new filter has to pick up existing entities
    // when it is made.
    auto& f1 = world.Filter<Inc<A, B>>();
    // Neither the order of the types nor an empty Exc makes a different filter, hence the
    // comparison of addresses.
    auto& f2 = world.Filter<Inc<B, A>, Exc<>>();
    EXPECT_EQ(&f1, &f2);
    EXPECT_EQ(Visit(f1), std::vector<Entity>{e});
    auto& withExclude = world.Filter<Inc<A, B>, Exc<C>>();
    EXPECT_NE(&f1, &withExclude);
}

TEST(EcsFilter, OrderOfComingToMatchIsKeptWhenOthersLeave) {
    World world;
    auto& f = world.Filter<Inc<A>, Exc<C>>();
    std::vector<Entity> es;
    // All five are created before any gets A, so creation order and matching order differ and
    // cannot be mistaken for each other.
    for (int i = 0; i < 5; ++i) es.push_back(world.NewEntity());
    // Came to match in the order 3, 1, 4, 0, 2.
    for (int i : {3, 1, 4, 0, 2}) world.Add<A>(es[i]);
    EXPECT_EQ(f.First(), es[3]);
    world.Add<C>(es[1]);  // 1 leaves
    world.Del<A>(es[4]);  // 4 leaves (and is destroyed)
    EXPECT_EQ(Visit(f), (std::vector<Entity>{es[3], es[0], es[2]}));
    world.Del<C>(es[1]);  // 1 comes back: now last
    EXPECT_EQ(Visit(f), (std::vector<Entity>{es[3], es[0], es[2], es[1]}));
    EXPECT_EQ(f.Entities(), Visit(f));
}

TEST(EcsFilter, ManyLeavingKeepsOrderAcrossCompaction) {
    World world;
    auto& f = world.Filter<Inc<A>>();
    std::vector<Entity> es;
    for (int i = 0; i < 300; ++i) {
        es.push_back(world.NewEntity());
        world.Add<A>(es.back(), {i});
    }
    std::vector<Entity> expected;
    // Two of every three entities leave, 200 of 300, which leaves many gaps in the list. The 100
    // that stay must keep their order, and a late one must still go to the end.
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0) {
            expected.push_back(es[i]);
        } else {
            world.Destroy(es[i]);
        }
    }
    EXPECT_EQ(Visit(f), expected);
    EXPECT_EQ(f.Count(), 100);
    Entity late = world.NewEntity();
    world.Add<A>(late);
    expected.push_back(late);
    EXPECT_EQ(Visit(f), expected);
}

// A loop visits the entities that matched when it began.
TEST(EcsFilter, LoopSnapshot) {
    struct Case {
        const char* name;
        // Called once for the first visited entity; `others` are the rest, `spare` matches nothing yet.
        void (*during)(World&, std::vector<Entity>& others, Entity spare);
        // The range loop needs no component, so an entity that merely stopped matching still
        // counts here.
        int visitedInLoop;  // of the three that matched at the start (plus the spare, if it joined)
        int countAfter;
        int visitedByEach;  // Each cannot hand a component that is gone, so it passes that entity over
    };
    const Case cases[] = {
        {"entity joining during the loop waits for the next loop",
         [](World& w, std::vector<Entity>&, Entity spare) { w.Add<A>(spare); }, 3, 4, 3},
        {"entity leaving during the loop is still visited",
         [](World& w, std::vector<Entity>& o, Entity) { w.Add<C>(o[2]); }, 3, 2, 3},
        {"leaving and coming back is visited once",
         [](World& w, std::vector<Entity>& o, Entity) {
             // The entity leaves and rejoins, so the count ends at 3 again. Its new place at the
             // end of the list must not give the running loop a second visit.
             w.Add<C>(o[1]);
             w.Del<C>(o[1]);
         },
         3, 3, 3},
        {"entity destroyed during the loop is passed over",
         [](World& w, std::vector<Entity>& o, Entity) { w.Destroy(o[2]); }, 2, 2, 2},
        {"destroyed and its slot reused by a matching entity",
         [](World& w, std::vector<Entity>& o, Entity) {
             // The new entity may take over the freed slot. The loop must tell it from the
             // destroyed one: two visits, yet a count of 3 afterwards, because the newcomer
             // matches.
             w.Destroy(o[2]);
             Entity n = w.NewEntity();
             w.Add<A>(n);
         },
         2, 3, 2},
        {"a component removed during the loop",
         [](World& w, std::vector<Entity>& o, Entity) { w.Del<A>(o[1]); }, 3, 2, 2},
        {"many new components, so the pool grows during the loop",
         [](World& w, std::vector<Entity>&, Entity) {
             // The value -1 marks the newcomers, as the original three carry 0, 1 and 2. The check
             // after Each uses it to prove that none of them was visited.
             for (int i = 0; i < 1000; ++i) w.Add<A>(w.NewEntity(), {-1});
         },
         3, 1003, 3},
    };
    // Three entities carrying A (and B, so that losing A does not destroy them) and a spare.
    struct Setup {
        // The world has to be declared before the filter reference, because members are
        // initialised in order and the reference comes from the world.
        World world;
        Filter& f = world.Filter<Inc<A>, Exc<C>>();
        std::vector<Entity> es;
        Entity spare;
        Setup() {
            for (int i = 0; i < 3; ++i) {
                es.push_back(world.NewEntity());
                world.Add<A>(es.back(), {i});
                world.Add<B>(es.back());
            }
            spare = world.NewEntity();
            world.Add<B>(spare);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Each half starts from a fresh world, since the change made during the loop would
            // otherwise carry over into the second half.
            Setup s;
            int visited = 0;
            bool first = true;
            for (Entity e : s.f) {
                ++visited;
                if (first) {
                    first = false;
                    // The change is made on the first visit, which is es[0]. The cases touch only
                    // others[1], others[2] or the spare, so the entity being visited stays intact.
                    c.during(s.world, s.es, s.spare);
                }
                (void)e;
            }
            EXPECT_EQ(visited, c.visitedInLoop);
            EXPECT_EQ(s.f.Count(), c.countAfter);
            EXPECT_EQ(static_cast<int>(Visit(s.f).size()), c.countAfter) << "the next loop sees the changes";
        }
        {
            Setup s;
            std::vector<int> values;
            s.f.Each([&](Entity e, A& a) {
                // The change runs while the reference a is already held. The address check after
                // it therefore shows that the reference still points at the entity's component
                // even when the pool has grown by 1000.
                if (values.empty()) c.during(s.world, s.es, s.spare);
                EXPECT_EQ(&a, s.world.TryGet<A>(e)) << "the component handed is the entity's own";
                values.push_back(a.V);
            });
            // Removing A from one entity gives 2 here but 3 in the range loop above, as there is
            // no A left to hand over.
            EXPECT_EQ(static_cast<int>(values.size()), c.visitedByEach);
            for (int v : values) EXPECT_GE(v, 0) << "only entities of the snapshot are visited";
            EXPECT_EQ(s.f.Count(), c.countAfter);
        }
    }
}

TEST(EcsFilter, NestedAndInterruptedLoopsApplyChangesOnceAllEnd) {
    World world;
    auto& f = world.Filter<Inc<A>>();
    Entity x = world.NewEntity();
    world.Add<A>(x);
    Entity y = world.NewEntity();
    world.Add<B>(y);
    for (Entity outer : f) {
        (void)outer;
        for (Entity inner : f) {
            (void)inner;
            // The entity y joins while two loops are open. Breaking out ends only the inner one,
            // and the outer loop still must not reach y: its body runs once, for x.
            world.Add<A>(y);
            break;
        }
        // Queries made inside a loop already include y; only the loop's own visits are held to the
        // start.
        EXPECT_EQ(f.Count(), 2);
        EXPECT_EQ(f.First(), x);
        EXPECT_EQ(f.Entities(), (std::vector<Entity>{x, y}));
    }
    EXPECT_EQ(Visit(f), (std::vector<Entity>{x, y}));
}

TEST(EcsFilterEach, HandsEachMatchingEntityItsOwnComponentsInOrder) {
    World world;
    auto& f = world.Filter<Inc<A, B>, Exc<C>>();
    std::vector<Entity> expected;
    for (int i = 0; i < 600; ++i) {  // more than one page of components
        Entity e = world.NewEntity();
        // Numbers with remainder 3 by 7 lack A, and multiples of 5 carry the excluded C. So 1
        // matches, 3 has only B, and 5 is kept out by C.
        if (i % 7 != 3) world.Add<A>(e, {i});
        world.Add<B>(e);
        if (i % 5 == 0) world.Add<C>(e);
        if (i % 7 != 3 && i % 5 != 0) expected.push_back(e);
    }
    // Holes in the middle of the list, from entities that left outside any loop.
    for (std::size_t i = 0; i < expected.size(); i += 4) world.Add<C>(expected[i]);
    std::erase_if(expected, [&](Entity e) { return world.Has<C>(e); });

    std::vector<Entity> seen;
    // The parameters are in the opposite order to Inc<A, B>, so components must be matched by type
    // and not by position.
    f.Each([&](Entity e, B&, A& a) {
        seen.push_back(e);
        EXPECT_EQ(&a, &world.Get<A>(e));
        // Written through the reference and read back from the world afterwards, which shows that
        // Each hands out no copy.
        a.V += 1000;
    });
    EXPECT_EQ(seen, expected);
    for (Entity e : expected) EXPECT_GE(world.Get<A>(e).V, 1000);

    int count = 0;
    // The entity parameter may be left out, a subset of the included components is enough, and
    // they may be taken as const.
    f.Each([&](const A&) { ++count; });
    EXPECT_EQ(count, static_cast<int>(expected.size()));
    EXPECT_THROW(f.Each([](C&) {}), std::logic_error) << "C is excluded, so nothing carries it";

    // A callback that throws ends the loop; what it changed applies as after any loop.
    Entity late = world.NewEntity();
    world.Add<B>(late);
    // The entity late already has B, so gaining A makes it match just before the throw. The
    // exception must reach the caller, and the filter must afterwards list late last and loop over
    // it as usual.
    EXPECT_THROW(f.Each([&](A&) {
        world.Add<A>(late);
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_EQ(f.Entities().back(), late);
    EXPECT_EQ(Visit(f).back(), late);
}

TEST(EcsFilter, FirstOfAnEmptyFilterIsAnEmptyHandle) {
    World world;
    auto& f = world.Filter<Inc<A>>();
    // With nothing to return, First gives a default Entity, which a caller can compare against
    // instead of checking Empty beforehand.
    EXPECT_EQ(f.First(), Entity{});
    EXPECT_TRUE(f.Empty());
    EXPECT_TRUE(Visit(f).empty());
}

}  // namespace
