// Enemy loot and bullets: how many pickups a kill and a hit drop, where they land, the staggered
// flights that add one projectile each, one count per arrival when the despawn comes in the same
// frame, a teardown during the flights, the empty battle and the tutorial's completion.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/damage/damage_components.h"
#include "battle/loot/loot_components.h"
#include "battle/loot/loot_systems.h"
#include "battle/waves/wave_components.h"
#include "battle/waves/wave_systems.h"
#include "battle/world/pending_request.h"
#include "battle/world/world_systems.h"
#include "core/timers/despawn_at_timer_system.h"
#include "core/timers/timer_system.h"
#include "core/tutorial/tutorial_requests.h"
#include "data/static/static_data.h"
#include "tests/battle/battle_fixture.h"

namespace battle_test {
namespace {

using namespace Client;
using Client::Data::UpgradeType;

// Follows loot from a kill to the won battle with a short list of systems instead of the whole
// game. Kill marks an enemy dead and raises its event, the next frame turns that into pickups, and
// RequestLoot then sends them flying. Arrivals add projectiles, and once no pickup is left a check
// request becomes a completion, which raises WinsAmount a second later. Upgrade levels must be set
// before the kill is processed, and a frame must pass between the kill and the loot request, or
// there are no pickups to collect.
class LootTest : public BattleTest {
protected:
    // The loot systems with the timers and the timed despawn they rely on, in the game's order.
    void SetUp() override {
        // The order is part of what is tested: the timers run ahead of the systems that act on
        // their end, and the timed despawn runs ahead of the loot systems.
        Use<TimerSystem<DelayTimer>, TimerSystem<DespawnTimer>, DespawnAtTimerSystem,
            DropBulletAtHitEnemyLootSystem, DropEnemyLootSystem, GetEnemyLootSystem, AllEnemyLootGotSystem,
            BattleCompleteSystem>();
    }
    Entity SpawnEnemy(engine::Vector3 at) {
        return Game.Factory->Spawn("Enemy_Melee", at, engine::Quaternion::Identity());
    }
    // The state stays on the enemy while the event sits on an entity of its own and points back to
    // it; the drop happens in the next frame, not here.
    void Kill(Entity enemy) {
        World().Add<DeadState>(enemy);
        World().Add(World().NewEntity(), DeathEvent{enemy});
    }
    // As the turn engine raises it once every enemy is dead.
    Entity RequestLoot(float delay = 0.0f) {
        const Entity request = RaiseWorldRequest<GetEnemyLootRequest>(World());
        // Without a delay no timer is added and the request is free to be taken in the next frame;
        // a positive delay holds it back until the timer ends.
        if (delay > 0.0f) World().Add<Timer<DelayTimer>>(request, {delay});
        return request;
    }
    engine::Vector3 PositionOf(Entity e) {
        return World().Get<GameObjectProvider>(e).Value->GetTransform().Position();
    }
};

// Expected pickups are 1 plus dropBulletsAmount, plus 1 more if the enemy was also hit and
// BulletOnHit is owned: 1 + 2 + 1 = 4 in the last row.
struct DropCase {
    const char* name;
    int dropBulletsAmount, bulletOnHit;
    bool hitToo;
    int pickups;
};

TEST_F(LootTest, AKillDropsOnePlusDropBulletsAmountAndAHitWithBulletOnHitOneMore) {
    const DropCase cases[] = {
        {"a kill", 0, 0, false, 1},
        {"a kill with two more bullets", 2, 0, false, 3},
        {"a killing hit without BulletOnHit", 0, 0, true, 1},
        {"a killing hit with BulletOnHit", 0, 1, true, 2},
        {"a killing hit with both", 2, 1, true, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Pickups of the previous row would be counted again, so they go first.
        for (Entity p : All<EnemyLootTag>()) Game.Factory->Despawn(p);
        Player().UpgradesLevel.Set(UpgradeType::DropBulletsAmount, c.dropBulletsAmount);
        Player().UpgradesLevel.Set(UpgradeType::BulletOnHit, c.bulletOnHit);
        const Entity enemy = SpawnEnemy({1.0f, 2.25f, 0.0f});
        // Added before the same frame as the death, so the drop for the hit and the drop for the
        // kill are counted together.
        if (c.hitToo) World().Add<HitRequest>(enemy, {Runtime().HeroEntity, 0.0f});
        Kill(enemy);
        Frame();
        EXPECT_EQ(Count<EnemyLootTag>(), c.pickups);
        // Equal counts show that the pickups all carry the world's marker and the bullet provider,
        // not just the tag.
        EXPECT_EQ((Count<EnemyLootTag, FromThisWorldMarker, EnemyDropBulletProvider>()), c.pickups);
        Game.Factory->Despawn(enemy);
    }
}

// The flag is checked while it must still be false, first for the hero and then without Fury, and
// the one case that sets it comes last; in another order an earlier true would hide a mistake.
TEST_F(LootTest, TheHerosDeathDropsNothingAndAKillUnderFuryIsRemembered) {
    const Entity hero = Game.Factory->Spawn("Hero", {}, engine::Quaternion::Identity());
    Kill(hero);
    Frame();
    EXPECT_EQ(Count<EnemyLootTag>(), 0);
    EXPECT_FALSE(Runtime().IsEnemyDiedPreviously);
    Kill(SpawnEnemy({}));
    Frame();
    EXPECT_FALSE(Runtime().IsEnemyDiedPreviously) << "Fury is not owned";
    Player().UpgradesLevel.Set(UpgradeType::Fury, 1);
    Kill(SpawnEnemy({}));
    Frame();
    EXPECT_TRUE(Runtime().IsEnemyDiedPreviously);
}

TEST_F(LootTest, PickupsLandNearTheEnemyAndFromALedgeOneSeventyFiveLower) {
    // At 4.0 the pickup keeps the enemy's height, at 4.5 it lands at 4.5 - 1.75 = 2.75, so the
    // ledge rule begins somewhere between the two.
    for (auto [height, landing] : {std::pair{2.25f, 2.25f}, {4.0f, 4.0f}, {4.5f, 2.75f}}) {
        SCOPED_TRACE(height);
        for (Entity p : All<EnemyLootTag>()) Game.Factory->Despawn(p);
        Kill(SpawnEnemy({1.0f, height, 0.0f}));
        Frame();
        const Entity pickup = First<EnemyLootTag>();
        // Gives the drop time to finish, since the landing place is checked and not the way there.
        RunFor(0.5f);
        const engine::Vector3 at = PositionOf(pickup);
        EXPECT_NEAR(at.y, landing, 1e-3f);
        // The sideways scatter is random, so only its range is fixed: up to 1 to either side of
        // the enemy at x = 1.
        EXPECT_LE(std::abs(at.x - 1.0f), 1.0f + 1e-4f);
        float angle = World().Get<GameObjectProvider>(pickup).Value->GetTransform().EulerZ();
        // Brings an angle given as 0 to 360 into the signed range: 270 becomes -90 and passes the
        // lower bound.
        if (angle > 180.0f) angle -= 360.0f;
        EXPECT_GE(angle, -90.0f - 1e-3f);
        EXPECT_LT(angle, 90.0f);
    }
}

TEST_F(LootTest, PickupsFlyOneAfterAnotherAddAProjectileEachAndTheBattleCompletesOnce) {
    const Entity enemy = SpawnEnemy({1.0f, 2.25f, 0.0f});
    // Level 4 gives 1 + 4 = 5 pickups, enough to see the stagger between flights.
    Player().UpgradesLevel.Set(UpgradeType::DropBulletsAmount, 4);
    Kill(enemy);
    Frame();
    ASSERT_EQ(Count<EnemyLootTag>(), 5);
    // Set before the request, so the target is in place when the flights start.
    Game.Screens.GameScreenStandIn.AddBulletWorldPosition = {3.0f, 9.0f, 0.0f};
    RequestLoot();
    std::vector<float> arrivals;
    // Minus one means not seen yet; each moment is written once, in the first frame that shows it.
    float lastGone = -1.0f, won = -1.0f;
    int mostCompletions = 0;
    for (int frame = 1; frame <= 180 && won < 0.0f; ++frame) {
        Frame();
        const float now = frame * kFrame;
        // A while and not an if: two arrivals in one frame are both recorded, with the same time.
        while (static_cast<int>(arrivals.size()) < TraceCount("GameScreen.AddBullet"))
            arrivals.push_back(now);
        if (lastGone < 0.0f && Count<EnemyLootTag>() == 0) lastGone = now;
        if (Player().WinsAmount == 1) won = now;
        // Keeps the largest number present at the same time, so a second completion raised beside
        // the first would show even though both are gone at the end.
        mostCompletions = std::max(mostCompletions, Count<BattleCompleteRequest>());
    }
    // Arrival j comes 0.2 j + [0.1, 0.2] + 0.5 s after the request (the first frame counts).
    ASSERT_EQ(arrivals.size(), 5u);
    for (int j = 0; j < 5; ++j) {
        // For j = 2 the arrival lies between 0.4 + 0.1 + 0.5 = 1.0 s and 0.4 + 0.2 + 0.5 = 1.1 s,
        // widened by a frame on either side.
        EXPECT_GE(arrivals[j], 0.2f * j + 0.6f - kFrame - 1e-4f) << j;
        EXPECT_LE(arrivals[j], 0.2f * j + 0.7f + kFrame + 1e-4f) << j;
    }
    EXPECT_EQ(Player().Projectiles, 5);
    EXPECT_EQ(Game.Haptics.PresetCount(engine::HapticPreset::SoftImpact), 5);
    EXPECT_NEAR(lastGone, arrivals.back(), 2 * kFrame) << "each pickup goes when its flight ends";
    EXPECT_EQ(mostCompletions, 1) << "one completion for all arrivals";
    EXPECT_NEAR(won - lastGone, 1.0f, 0.02f) << "1 s after the last pickup is gone";
    EXPECT_EQ(Count<BattleCompleteRequest>(), 0);
    EXPECT_EQ(Count<CheckAllEnemyLootGotRequest>(), 0);
}

TEST_F(LootTest, AnArrivalCountsOnceWhenThePickupIsDespawnedInTheSameFrame) {
    Kill(SpawnEnemy({1.0f, 2.25f, 0.0f}));
    Frame();
    const Entity pickup = First<EnemyLootTag>();
    // The object is remembered apart from its entity, because the entity is gone at the end while
    // the pooled object can still be asked whether it is active.
    engine::GameObject* object = World().Get<GameObjectProvider>(pickup).Value.Get();
    {
        // Fixes the random wait, so the flight's end falls in the same frame on each run; the
        // block keeps this to the frame in which the flight starts.
        engine::ScriptedRandom wait{0.1};
        RequestLoot();
        Frame();  // the flight starts and takes its first step in this frame, the timer in the next
    }
    // The despawn timer is made to end a frame earlier than it would, with the flight's last step:
    // the despawn (update group) comes first in that frame, then the flight ends (tweens).
    World().Get<Timer<DespawnTimer>>(pickup).Value -= 1.5f * kFrame;
    int despawnedAt = -1, countedAt = -1;
    for (int frame = 1; frame <= 120; ++frame) {
        Frame();
        if (despawnedAt < 0 && !World().IsAlive(pickup)) despawnedAt = frame;
        if (countedAt < 0 && Player().Projectiles > 0) countedAt = frame;
    }
    // Guards the set-up itself: if the two events drifted into different frames, the single count
    // below would prove nothing about this case.
    EXPECT_EQ(despawnedAt, countedAt) << "the case under test: both in one frame";
    EXPECT_EQ(Player().Projectiles, 1);
    EXPECT_EQ(TraceCount("GameScreen.AddBullet"), 1);
    EXPECT_FALSE(object->ActiveSelf()) << "back in its pool";
    // The despawn must not cut the chain either: the arrival still leads to the completion and the
    // win.
    EXPECT_EQ(Player().WinsAmount, 1);
}

TEST_F(LootTest, ATeardownDuringTheFlightsCountsNothingForTheWorldThatIsGone) {
    // This list adds the world's teardown between the timers and the timed despawn, and leaves out
    // the drop on a hit, as no enemy is hit here.
    Use<TimerSystem<DelayTimer>, TimerSystem<DespawnTimer>, DespawnWorldSystem, DespawnAtTimerSystem,
        DropEnemyLootSystem, GetEnemyLootSystem, AllEnemyLootGotSystem, BattleCompleteSystem>();
    Player().UpgradesLevel.Set(UpgradeType::DropBulletsAmount, 2);
    Kill(SpawnEnemy({1.0f, 2.25f, 0.0f}));
    Frame();
    std::vector<engine::GameObject*> objects;
    for (Entity p : All<EnemyLootTag>()) objects.push_back(World().Get<GameObjectProvider>(p).Value.Get());
    RequestLoot();
    // At 0.3 s the first flight is under way, as its wait is at most 0.2 s, but none has arrived,
    // since the earliest arrival is at about 0.6 s.
    RunFor(0.3f);
    Raise<DespawnWorldRequest>();
    // Long enough for anything left over to show: the third pickup would arrive by about 1.1 s and
    // the win would follow 1 s later.
    RunFor(3.0f);
    EXPECT_EQ(Player().Projectiles, 0);
    EXPECT_EQ(TraceCount("GameScreen.AddBullet"), 0);
    EXPECT_EQ(Count<CheckAllEnemyLootGotRequest>() + Count<BattleCompleteRequest>(), 0);
    EXPECT_EQ(Player().WinsAmount, 0);
    for (auto* object : objects) EXPECT_FALSE(object->ActiveSelf()) << "back in its pool";
}

TEST_F(LootTest, ABattleWithoutPickupsCompletesAsAfterAnyLoot) {
    RequestLoot(1.0f);
    // Just short of the request's 1 s delay, so neither the check nor the completion may exist
    // yet.
    RunFor(0.9f);
    EXPECT_EQ(Count<CheckAllEnemyLootGotRequest>() + Count<BattleCompleteRequest>(), 0);
    const float won = RunUntil([&] { return Player().WinsAmount == 1; });
    EXPECT_NEAR(0.9f + won, 2.0f, 0.05f) << "the loot's 1 s, then the completion's 1 s";
}

TEST_F(LootTest, AMissingPickupTemplateIsSkippedAndTheBattleStillCompletes) {
    // Replaced before the kill, so the drop looks for a template that does not exist.
    Game.Static.PrefabData.DropBulletPrefab = "NoSuchPickup";
    engine::LogCapture log;
    Kill(SpawnEnemy({1.0f, 2.25f, 0.0f}));
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no template 'NoSuchPickup'"));
    EXPECT_EQ(Count<EnemyLootTag>(), 0);
    // Counts all entities of the world, which would reveal one that was marked before the failed
    // spawn and then left behind.
    EXPECT_EQ(Count<FromThisWorldMarker>(), 1) << "only the enemy: no marker-only entity is left";
    RequestLoot();
    // With no pickup to wait for, the request takes the way of an empty battle and still brings
    // the win.
    EXPECT_EQ(RunUntil([&] { return Player().WinsAmount == 1; }) > 0.0f, true);
}

TEST_F(LootTest, TheLastArrivalsCompleteTheBulletTutorialUntilItIsDone) {
    for (bool done : {false, true}) {
        SCOPED_TRACE(done);
        Player().TutrorialStates.Set(Client::Data::TutorialStep::CollectBullets, done);
        // The two requests of the first pass would otherwise be counted in the second, where none
        // is expected.
        for (auto e : All<CompleteTutorialRequest>()) World().Destroy(e);
        // Two checks in one frame stand for two last arrivals at once: both ask for the tutorial's
        // completion while it is not done, yet together they complete the battle once.
        RaiseWorldRequest<CheckAllEnemyLootGotRequest>(World());
        RaiseWorldRequest<CheckAllEnemyLootGotRequest>(World());
        Frame();
        EXPECT_EQ(Count<CompleteTutorialRequest>(), done ? 0 : 2);
        EXPECT_EQ(Count<BattleCompleteRequest>(), 1) << "at most one per run";
        EXPECT_EQ(Count<CheckAllEnemyLootGotRequest>(), 0);
        // Removed by hand so that the next pass again starts without a completion.
        for (auto e : All<BattleCompleteRequest>()) World().Destroy(e);
    }
}

TEST_F(LootTest, ChecksWaitWhilePickupsAreLeft) {
    Kill(SpawnEnemy({}));
    Frame();
    RaiseWorldRequest<CheckAllEnemyLootGotRequest>(World());
    // Several frames pass to show that the check is kept, neither dropped nor answered early,
    // while a pickup is alive.
    Frames(3);
    EXPECT_EQ(Count<CheckAllEnemyLootGotRequest>(), 1);
    EXPECT_EQ(Count<BattleCompleteRequest>(), 0);
    // Removing the pickups is the only change, so the completion in the next frame comes from the
    // check that was waiting.
    for (Entity p : All<EnemyLootTag>()) Game.Factory->Despawn(p);
    Frame();
    EXPECT_EQ(Count<CheckAllEnemyLootGotRequest>(), 0);
    EXPECT_EQ(Count<BattleCompleteRequest>(), 1);
}

}  // namespace
}  // namespace battle_test
