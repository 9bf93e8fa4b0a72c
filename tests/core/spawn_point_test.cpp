// Spawn points spawn their template once, when their object is active.
#include "core/movement/spawn_point_system.h"
#include "tests/core/factory_fixture.h"

namespace factory_test {
namespace {

using Client::SpawnData;
using Client::WorkedOutMarker;

// Runs the spawn system alone in its group, on top of the shared factory fixture. The group is run
// by hand, so a test can change the scene between two runs.
class SpawnPointTest : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        Build({{"Bullet", 1}});
        group.Add<Client::SpawnPointSystem>();
        // The factory is injected before Init, so the system has it by the time the group first
        // runs.
        group.Inject(*factory);
        group.Init();
    }
    // A spawn point deep inside the world: World/Points/Hero/SpawnPoint, spawning at its child
    // "Spot".
    Entity Point(GameObject& under, int id) {
        // The point and its spot have different positions, and the spot is also turned by 45
        // degrees, so a spawn placed at the wrong one of the two shows up in the checks.
        GameObject& o = scene.CreateObject("SpawnPoint", &under);
        o.GetTransform().SetLocalPosition({0, 2, 0});
        GameObject& spot = scene.CreateObject("Spot", &o);
        spot.GetTransform().SetLocalPosition({1, 0, 0});
        spot.GetTransform().SetLocalEulerZ(45);
        o.AddComponent<MonoEntity>();
        o.AddComponent<GameObjectMonoProvider>();
        o.AddComponent<SpawnPointMonoProvider>().Value.Value = &spot.GetTransform();
        auto& data = o.AddComponent<SpawnPointDataMonoProvider>();
        data.Value.Prefab.Id = "Bullet";
        data.Value.Id = id;
        Entity e = world.NewEntity();
        o.GetComponent<MonoEntity>()->Provide(e);
        return e;
    }
    int SpawnedCount() { return world.CountOf<SpawnData>(); }

    engine::ecs::SystemGroup group{world, "spawn"};
};

// Only the hero is switched off, not the point itself, so waiting depends on whether the whole
// chain of parents is active.
TEST_F(SpawnPointTest, InactivePointWaitsThenSpawnsExactlyOnce) {
    GameObject& w = SpawnWorld();
    GameObject* hero = w.Find("Points/Hero");
    hero->SetActive(false);
    Entity point = Point(*hero, 7);
    GameObject* pointObject = ObjectOf(point);
    // Read before the spawn, because the point then gets a new parent. The bullet must still
    // appear at this world position.
    const Vector3 spotAt = hero->Find("SpawnPoint/Spot")->GetTransform().Position();

    group.Run();
    group.Run();
    EXPECT_EQ(SpawnedCount(), 0);
    // An inactive point is not marked as worked out; the mark would stop it from spawning later.
    EXPECT_FALSE(world.Has<WorkedOutMarker>(point));

    hero->SetActive(true);
    group.Run();
    ASSERT_EQ(SpawnedCount(), 1);
    Entity spawned = world.Filter<engine::ecs::Inc<SpawnData>>().First();
    const SpawnData& data = world.Get<SpawnData>(spawned);
    EXPECT_EQ(data.Id, 7);
    EXPECT_EQ(data.SpawnEntity, point);
    // The data refers to the point's own transform, not to the spot where the bullet was placed.
    EXPECT_EQ(data.Point.Get(), &pointObject->GetTransform());
    EXPECT_TRUE(world.Has<WorkedOutMarker>(point));
    EXPECT_TRUE(world.Has<FromThisWorldMarker>(spawned));

    // Placed at the spot, under the point, which was lifted directly under the world.
    GameObject* bullet = ObjectOf(spawned);
    EXPECT_EQ(bullet->Parent(), pointObject);
    EXPECT_EQ(pointObject->Parent(), &w);
    ExpectNear(bullet->GetTransform().Position(), spotAt);
    EXPECT_NEAR(bullet->GetTransform().EulerZ(), 45, 1e-3f);

    group.Run();
    EXPECT_EQ(SpawnedCount(), 1);
}

// The components are added straight to an entity with no object link, so the system cannot spawn.
// It still marks the point as worked out, and that is why the second run does not log the error
// again.
TEST_F(SpawnPointTest, PointWithoutObjectLinkIsReportedOnceAndSpawnsNothing) {
    Entity point = world.NewEntity();
    GameObject& spot = scene.CreateObject("Spot");
    world.Add<SpawnPointProvider>(point, {&spot.GetTransform()});
    world.Add<SpawnPointDataProvider>(point, {{"Bullet"}, 1});
    engine::LogCapture log;
    group.Run();
    group.Run();
    EXPECT_EQ(SpawnedCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(world.Has<WorkedOutMarker>(point));
}

}  // namespace
}  // namespace factory_test
