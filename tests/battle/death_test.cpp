// Death: a killed enemy's body hidden, its experience asked for, the death effect, and its
// object despawned later; the hero's death asks for no experience; a character that dies during
// its own turn hands the turn on.
#include <gtest/gtest.h>

#include <vector>

#include "battle/experience/experience_components.h"
#include "battle/turns/turn_systems.h"
#include "fight_fixture.h"

namespace battle_test {
namespace {

using Client::GetExperienceRequest;
using Client::HitRequest;
using Client::MyTurn;
using Client::StatType;

// Kills characters in a running battle and checks what each death leaves in the world. The set-up
// gives both sides enough attack to kill with one blow, and the tests then read components,
// spawned effects and requests after the frame of the hit. The first test also runs on until the
// body is gone, and the last raises the death event by hand, with no hit at all.
class DeathTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        hero = SpawnHero({-3, 0, 0});
        enemy = SpawnEnemy({1, 0, 0}, 30);
        game.World.Add<Client::ExpByDeath>(enemy, {7});
        SetStat(hero, StatType::Attack, 50);
        SetStat(enemy, StatType::Attack, 500);
        // The count adds up over the frames, so a death raised again while the body waits for its
        // despawn would show as 2.
        endOfRun = [this] { deaths += Count<Client::DeathEvent>(); };
    }
    void Hit(Entity victim, Entity hitter) {
        game.World.Add<HitRequest>(victim, {hitter});
        Frame();
    }
    std::vector<int> Experience() {
        std::vector<int> values;
        // Gives the requests still in the world after the frame, so comparing the whole list also
        // catches a second reward for one death.
        for (Entity e : game.World.Filter<engine::ecs::Inc<GetExperienceRequest>>())
            values.push_back(game.World.Get<GetExperienceRequest>(e).Value);
        return values;
    }

    Entity hero, enemy;
    int deaths = 0;
};

TEST_F(DeathTest, AKilledEnemyIsHiddenRewardedAndDespawnedLater) {
    Hit(enemy, hero);
    const int died = frame;
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(game.World.Get<CharacterProvider>(enemy).View->ActiveSelf()) << "the body disappears";
    EXPECT_EQ(Experience(), std::vector<int>{7});
    EXPECT_TRUE(Has<Client::IsEndTurnMarker>(enemy));
    EXPECT_FALSE(Has<Client::MyTarget>(enemy));
    const auto effects = Spawned("DeathVfx");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(PositionOf(effects[0]), PositionOf(enemy));
    EXPECT_EQ(ObjectOf(effects[0])->Parent(), background) << "under the battle background";
    EXPECT_TRUE(Has<DespawnAtTimerRequest>(enemy));

    ASSERT_TRUE(RunUntil([&] { return !game.World.IsAlive(enemy); }, 300));
    // The wait is counted from the frame of the death itself, which is why that frame is saved
    // before the run goes on.
    EXPECT_EQ(frame, died + FramesFor(game.Balance.TimeToDespawnDeadBody));
    EXPECT_EQ(deaths, 1);
}

TEST_F(DeathTest, TheHerosDeathAsksForNoExperience) {
    Hit(hero, enemy);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(Has<Client::DeadState>(hero));
    EXPECT_TRUE(Experience().empty());
    EXPECT_TRUE(Has<DespawnAtTimerRequest>(hero));
}

TEST_F(DeathTest, ACharacterDyingDuringItsOwnTurnHandsTheTurnOn) {
    // With no second enemy there would be nobody on this side to take the turn over.
    const Entity next = SpawnEnemy({2.5f, 0, 0});
    Client::ECS::CurrentGame::Mining::StartEnemyTurn(game.World, enemy);
    Hit(enemy, hero);
    EXPECT_FALSE(Has<MyTurn>(enemy));
    EXPECT_TRUE(Has<MyTurn>(next)) << "the pick follows in the same run";
    EXPECT_TRUE(Has<Client::AttackRequest>(next));
}

TEST_F(DeathTest, ADeathOfSomethingThatIsNoCharacterOnlyDespawnsIt) {
    const Entity thing = game.Factory->Spawn("FightPickup", {0, 0, 0}, engine::Quaternion::Identity());
    // The event sits on an entity of its own and only names the dead one.
    game.World.Add<Client::DeathEvent>(game.World.NewEntity(), {thing});
    Frame();
    EXPECT_TRUE(Has<DespawnAtTimerRequest>(thing));
    EXPECT_TRUE(Experience().empty());
    EXPECT_TRUE(Spawned("DeathVfx").empty());
}

}  // namespace
}  // namespace battle_test
