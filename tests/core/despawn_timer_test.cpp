// Despawning scene objects when their despawn timer runs out.
#include "core/timers/despawn_at_timer_system.h"
#include "core/timers/timer_system.h"
#include "engine/core/time.h"
#include "tests/core/factory_fixture.h"
#include "tests/core/probe_system.h"

namespace factory_test {
namespace {

using Client::DespawnTimer;
using Client::Timer;
using Client::TimerDoneEvent;
using core_test::Probe;

// Runs a countdown system, a despawn system and a probe in one group, and checks in which frame an
// entity dies and which entities are spared. SetUp adds them in that order, so the probe sees the
// world as the despawn of the same run left it. The tests create entities with SpawnWithTimer and
// advance clock and group together through Frame.
class DespawnTimerTest : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        engine::Time::Reset();
        Build({{"Bullet", 1}});
        group.Add<Client::TimerSystem<DespawnTimer>>();
        group.Add<Client::DespawnAtTimerSystem>();
        // The lambda reads the member at each run, so a test can choose the watched entity after
        // SetUp.
        group.Add<Probe>([this] { aliveAfterDespawn.push_back(world.IsAlive(watched)); });
        group.Inject(*factory);
        group.Init();
    }
    void Frame() {
        // 0.125 is exact in binary, so two frames make exactly 0.25 and no rounding pushes the end
        // into a third.
        engine::Time::BeginFrame(0.125f);
        group.Run();
    }
    Entity SpawnWithTimer(const char* prefab, float seconds, bool request = true) {
        Entity e = factory->Spawn(prefab, {}, Quaternion::Identity());
        if (request) world.Add<DespawnAtTimerRequest>(e);
        world.Add<Timer<DespawnTimer>>(e, {seconds});
        return e;
    }

    engine::ecs::SystemGroup group{world, "test"};
    Entity watched;
    std::vector<bool> aliveAfterDespawn;
};

TEST_F(DespawnTimerTest, ObjectIsDespawnedInTheFrameItsTimerRunsOut) {
    watched = SpawnWithTimer("Bullet", 0.25f);
    GameObject* copy = ObjectOf(watched);
    Frame();
    Frame();  // runs out here
    Frame();
    EXPECT_EQ(aliveAfterDespawn, (std::vector<bool>{true, false, false}));
    // Bullet was given to Build as a pool, so its copy goes back switched off; the Enemy object
    // below is asked to be destroyed instead.
    EXPECT_EQ(poolService->FreeCount("Bullet"), 1);
    EXPECT_FALSE(copy->ActiveSelf());
}

TEST_F(DespawnTimerTest, OnlyEntitiesWithTheRequestAndAnEndedTimerGo) {
    Entity noRequest = SpawnWithTimer("Enemy", 0.125f, false);
    Entity later = SpawnWithTimer("Enemy", 0.5f);
    Entity now = SpawnWithTimer("Enemy", 0.0f);
    GameObject* nowObject = ObjectOf(now);
    watched = now;
    Frame();
    EXPECT_FALSE(world.IsAlive(now));
    EXPECT_TRUE(nowObject->IsDestroyRequested());
    EXPECT_TRUE(world.IsAlive(noRequest));
    // This timer ended too, so the missing request alone kept the entity.
    EXPECT_TRUE(world.Has<TimerDoneEvent<DespawnTimer>>(noRequest));
    EXPECT_TRUE(world.IsAlive(later));
    EXPECT_FALSE(ObjectOf(later)->IsDestroyRequested());
}

}  // namespace
}  // namespace factory_test
