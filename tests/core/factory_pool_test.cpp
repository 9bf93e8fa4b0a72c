// Pools of ready-made copies: building them, handing copies out oldest first, growing when
// empty and taking copies back.
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "tests/core/factory_fixture.h"

namespace factory_test {
namespace {

using PoolTest = FactoryFixture;

// Pools become scene roots in list order. A count of 0 still makes a pool, so "Enemy" has one with
// nothing free in it, while "Spark" is a known template missing from the list: it has no pool, and
// asking for a copy gives null.
TEST_F(PoolTest, PoolsAreBuiltAtTheSceneRootWithIdleCopiesThatStartUpLeavesAlone) {
    Build({{"Bullet", 2}, {"Enemy", 0}});
    ASSERT_EQ(scene.RootCount(), 2);
    EXPECT_EQ(scene.Root(0).Name(), "Pool - [Bullet]");
    EXPECT_EQ(scene.Root(1).Name(), "Pool - [Enemy]");
    GameObject& pool = scene.Root(0);
    ASSERT_EQ(pool.ChildCount(), 2);
    for (int i = 0; i < 2; ++i) {
        GameObject& copy = pool.Child(i);
        EXPECT_FALSE(copy.ActiveSelf());
        // Idle copies are parked away from the origin, so a hand-out has to set the pose anew
        // rather than keep what the copy had.
        ExpectNear(copy.GetTransform().Position(), {100, 100, 100});
        ASSERT_TRUE(copy.GetComponent<PoolObject>());
        EXPECT_EQ(copy.GetComponent<PoolObject>()->PrefabRef, "Bullet");
    }
    EXPECT_EQ(poolService->FreeCount("Bullet"), 2);
    EXPECT_TRUE(poolService->IsPrefabHavePool("Enemy"));
    EXPECT_FALSE(poolService->IsPrefabHaveFreeObjectsInPool("Enemy"));
    EXPECT_FALSE(poolService->IsPrefabHavePool("Spark"));
    EXPECT_EQ(poolService->GetGameObjectFromPool("Spark"), nullptr);
    // Idle copies get their entity when spawned, not from the start-up pass.
    EXPECT_EQ(ProvideMonoEntitiesFromScene(scene, world), 0);
}

// This constructor reads the counts through the StaticData pointer of the shared data. Enemy is
// added before Bullet and becomes root 0, so the order is that of insertion and not of the names.
TEST_F(PoolTest, PoolSizesComeFromTheDesignersTableInItsOrder) {
    Client::Data::StaticData tables;
    tables.PrefabData.PoolPrefabData.Add("Enemy", 1);
    tables.PrefabData.PoolPrefabData.Add("Bullet", 3);
    Client::Data::Core::SharedData data;
    // Only the address is stored here, so tables has to stay alive while the pools are built.
    data.StaticData = &tables;
    PoolService pools(scene, templates, data);
    ASSERT_EQ(scene.RootCount(), 2);
    EXPECT_EQ(scene.Root(0).Name(), "Pool - [Enemy]");
    EXPECT_EQ(pools.FreeCount("Enemy"), 1);
    EXPECT_EQ(pools.FreeCount("Bullet"), 3);

    // Capture starts after the first service is built, so the single error counted comes from the
    // service without a table. That service still works, as one with no pools.
    engine::LogCapture log;
    PoolService none(scene, templates, Client::Data::Core::SharedData{});
    EXPECT_FALSE(none.IsPrefabHavePool("Bullet"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Two ready copies serve the first two spawns, and the third finds the queue empty and makes a new
// copy. The new copy carries a PoolObject as well, which is how it finds its way back: the free
// count goes from 2 to 0 and ends at 3.
TEST_F(PoolTest, SpawnsBeyondTheCountGrowThePoolAndAllComeBack) {
    Build({{"Bullet", 2}});
    std::vector<Entity> spawned;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        spawned.push_back(factory->Spawn("Bullet", {float(i), 0, 0}, Quaternion::Identity()));
        objects.push_back(ObjectOf(spawned.back()));
    }
    EXPECT_NE(objects[0], objects[1]);
    EXPECT_NE(objects[1], objects[2]);
    EXPECT_NE(objects[0], objects[2]);
    for (GameObject* o : objects) {
        EXPECT_TRUE(o->ActiveInHierarchy());
        EXPECT_TRUE(o->GetComponent<PoolObject>());
    }
    EXPECT_EQ(poolService->FreeCount("Bullet"), 0);
    for (Entity e : spawned) factory->Despawn(e);
    EXPECT_EQ(poolService->FreeCount("Bullet"), 3);
    GameObject* pool = poolService->PoolParent("Bullet");
    for (GameObject* o : objects) {
        // Going back to the pool means being moved under the pool object and switched off, without
        // a destroy request.
        EXPECT_EQ(o->Parent(), pool);
        EXPECT_FALSE(o->ActiveSelf());
        EXPECT_FALSE(o->IsDestroyRequested());
    }
}

// The pool starts empty, so both copies are made on demand. B goes back before A, the queue is
// then B, A, and the next spawns must return them in that order; taking the latest first would
// give A.
TEST_F(PoolTest, CopiesAreReusedOldestFirst) {
    Build({{"Bullet", 0}});
    Entity a = factory->Spawn("Bullet", {}, Quaternion::Identity());
    Entity b = factory->Spawn("Bullet", {}, Quaternion::Identity());
    GameObject* objectA = ObjectOf(a);
    GameObject* objectB = ObjectOf(b);
    factory->Despawn(b);
    factory->Despawn(a);
    EXPECT_EQ(ObjectOf(factory->Spawn("Bullet", {}, Quaternion::Identity())), objectB);
    EXPECT_EQ(ObjectOf(factory->Spawn("Bullet", {}, Quaternion::Identity())), objectA);
}

// One copy goes through a full cycle: spawned, altered, returned and spawned again elsewhere. The
// object is the same both times, but the entity is new, so handles to the first entity must not
// come alive again.
TEST_F(PoolTest, ReusedCopyComesBackPlacedWithANewEntity) {
    Build({{"Bullet", 1}});
    GameObject& w = SpawnWorld();
    w.GetTransform().SetLocalScale({2, 2, 2});
    GameObject* hero = w.Find("Points/Hero");
    Entity first = factory->Spawn("Bullet", {}, Quaternion::Identity());
    GameObject* copy = ObjectOf(first);
    copy->GetTransform().SetLocalScale({3, 3, 3});  // something a user changed
    factory->Despawn(first);

    Entity second = factory->Spawn("Bullet", {8, -2, 0}, Quaternion::EulerZ(90), &hero->GetTransform());
    EXPECT_EQ(ObjectOf(second), copy);
    EXPECT_FALSE(world.IsAlive(first));
    EXPECT_NE(first, second);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(copy->Parent(), hero);
    ExpectNear(copy->GetTransform().Position(), {8, -2, 0});
    EXPECT_NEAR(copy->GetTransform().EulerZ(), 90, 1e-3f);
    // The changed scale of 3 is gone and the template's 0.5 is back. It is the local scale, so the
    // world's factor of 2 does not show in it.
    ExpectNear(copy->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(copy->GetComponent<MonoEntity>()->Entity, second);
    EXPECT_FALSE(copy->GetComponent<MonoEntity>()->IsPooledIdle());
    EXPECT_TRUE(world.Has<FromThisWorldMarker>(second));
}

// The two ways to despawn are stopped at different points: by entity the dead handle ends the
// call, by object the copy itself must be recognised as already idle.
TEST_F(PoolTest, DespawningACopyTwiceQueuesItOnce) {
    Build({{"Bullet", 0}});
    Entity e = factory->Spawn("Bullet", {}, Quaternion::Identity());
    GameObject* copy = ObjectOf(e);
    factory->Despawn(e);
    factory->Despawn(e);  // the entity is dead: nothing happens
    EXPECT_EQ(poolService->FreeCount("Bullet"), 1);
    factory->Despawn(*copy);  // by object: already queued, not queued again
    EXPECT_EQ(poolService->FreeCount("Bullet"), 1);
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_TRUE(copy->GetComponent<MonoEntity>()->IsPooledIdle());
    // One copy, so two spawns need a second one.
    Entity x = factory->Spawn("Bullet", {}, Quaternion::Identity());
    // With a duplicate in the queue, this spawn would get the object that x is already using.
    Entity y = factory->Spawn("Bullet", {}, Quaternion::Identity());
    EXPECT_NE(ObjectOf(x), ObjectOf(y));
}

// Two reasons to refuse an object are covered: stray has no PoolObject, and foreign has one that
// names a template without a pool. Both stay where they were, so their parent is still null.
TEST_F(PoolTest, ObjectsThatAreNotPooledCopiesAreNotQueued) {
    Build({{"Bullet", 0}});
    GameObject& stray = scene.CreateObject("Stray");
    poolService->PutGameObjectToPool(stray);
    GameObject& foreign = scene.CreateObject("Foreign");
    foreign.AddComponent<PoolObject>().PrefabRef = "Spark";  // a template without a pool
    poolService->PutGameObjectToPool(foreign);
    EXPECT_EQ(poolService->FreeCount("Bullet"), 0);
    EXPECT_EQ(stray.Parent(), nullptr);
    EXPECT_EQ(foreign.Parent(), nullptr);
    EXPECT_FALSE(poolService->IsGameObjectHavePool(&foreign));
    EXPECT_FALSE(poolService->IsGameObjectHavePool(nullptr));
    // Despawning such an object destroys it.
    factory->Despawn(foreign);
    // Destruction is only requested at this point, so the reference can still be read; the object
    // goes when the scene flushes its destroys.
    EXPECT_TRUE(foreign.IsDestroyRequested());
}

// A copy is destroyed without the pool service being told. The first spawn has to pass over it and
// use the survivor, and the second finds nothing left and gets a new copy.
TEST_F(PoolTest, CopyDestroyedWhileIdleIsNeverHandedOut) {
    Build({{"Bullet", 2}});
    GameObject& pool = *poolService->PoolParent("Bullet");
    // Taken while both copies exist, because removing the first one changes what the child indexes
    // mean.
    engine::Ref<GameObject> survivor(&pool.Child(1));
    scene.DestroyImmediate(pool.Child(0));
    Entity e = factory->Spawn("Bullet", {}, Quaternion::Identity());
    EXPECT_EQ(ObjectOf(e), survivor.Get());
    Entity f = factory->Spawn("Bullet", {}, Quaternion::Identity());
    ASSERT_TRUE(ObjectOf(f));
    EXPECT_NE(ObjectOf(f), survivor.Get());
}

}  // namespace
}  // namespace factory_test
