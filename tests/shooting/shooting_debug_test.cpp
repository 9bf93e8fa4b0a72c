// The shooting level's developer systems, registered in a test group of their own beside the
// real groups of the fixture: the losing test for blocks past the gun, the endless replay (which
// leaves a level alone while projectiles fly or are in hand), the replay on request, the line
// mover that moves nothing, and the start of a world straight in a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "shooting/debug/debug_systems.h"
#include "tests/shooting/shooting_fixture.h"

namespace {

using Client::ReturnFromShootingLevelRequest;
using Client::SpawnShootingLevelRequest;
using Client::StartShootingLevelRequest;
using engine::ecs::Entity;

class ShootingDebugTest : public shooting_test::ShootingFixture {
protected:
    void SetUp() override {
        ShootingFixture::SetUp();
        game.Balance.DebugProjectilesAmount = 30;
        debug.Add<Client::CheckDefeatByBlockSystem>();
        debug.Add<Client::DebugCompleteShootingLevelSystem>();
        debug.Add<Client::ShootingDebugReturnFromShootingLevelSystem>();
        debug.Add<Client::MoveShootingLineSystem>();
        debug.Add<Client::InitShootingDebugWorldSystem>();
        debug.OneFrame<Client::ProjectileOutEvent>();
        debug.Inject(game.Shared).Inject(game.Screens).Inject(*game.Factory);
        debug.Init();
    }

    // One run of the developer systems alone, in place of the update group's run.
    std::vector<std::string> DebugRun() {
        engine::LogCapture log;
        debug.Run();
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) lines.push_back(line.Text);
        return lines;
    }
    // An object under the world at height y, linked both ways with an entity carrying T.
    template <class T>
    Entity Place(const char* name, float y = 0.0f) {
        auto& o = game.Scene.CreateObject(name, worldObject);
        o.GetTransform().SetPosition({0.0f, y, 0.0f});
        Entity e = game.World.NewEntity();
        game.World.Add<GameObjectProvider>(e).Value = &o;
        game.World.Add<T>(e);
        o.AddComponent<MonoEntity>().Entity = e;
        return e;
    }
    Entity View() { return game.World.Filter<engine::ecs::Inc<::ShootingViewProvider>>().First(); }

    engine::ecs::SystemGroup debug{game.World, "ShootingDebug"};
};

TEST_F(ShootingDebugTest, EachBlockBelowTheViewEndsTheLevelOnEveryFrameWhileTheRequestLives) {
    StartLevel(3);
    const float viewY = game.World.Get<GameObjectProvider>(View()).Value->GetTransform().Position().y;
    Place<::BlockProvider>("Low", viewY - 1.0f);
    Place<::BlockProvider>("Lower", viewY - 3.0f);
    Place<::BlockProvider>("High", viewY + 0.5f);
    EXPECT_TRUE(DebugRun().empty()) << "nothing without the request";
    EXPECT_EQ(Count<ReturnFromShootingLevelRequest>(), 0);

    game.Raise(Client::CheckDefeatByShootingLineRequest{});
    const std::vector<std::string> twoBlocks = {"CheckDefeatByBlockSystem", "CheckDefeatByBlockSystem"};
    EXPECT_EQ(DebugRun(), twoBlocks);
    EXPECT_EQ(DebugRun(), twoBlocks) << "the request is kept";
    EXPECT_EQ(Count<ReturnFromShootingLevelRequest>(), 4);
    EXPECT_EQ(Count<Client::CheckDefeatByShootingLineRequest>(), 1);
}

TEST_F(ShootingDebugTest, TheEndlessReplayWaitsForTheLastProjectileThenStartsANewLevel) {
    StartLevel(2);
    Frame();
    const Entity firstView = View();
    Place<::ShootingLevelProvider>("ShootingLine");
    Place<::MultiGateProvider>("Gate");
    Place<Client::ECS::CurrentGame::Mining::LootTag>("Coin");

    // An out while a projectile is in hand, and one while another still flies: nothing changes.
    ASSERT_EQ(game.Player.Projectiles, 1);
    game.Raise(Client::ProjectileOutEvent{});
    EXPECT_EQ(DebugRun(), std::vector<std::string>{"CompleteShootingLevelSystem - -1"});
    flight.FireDrum();
    flight.Out();
    ASSERT_EQ(game.Runtime().ProjectilesOnLevel, 1);
    EXPECT_EQ(DebugRun(), std::vector<std::string>{"CompleteShootingLevelSystem - -1"});
    EXPECT_EQ(View(), firstView);
    EXPECT_EQ(game.Player.Projectiles, 0);
    EXPECT_EQ(Count<SpawnShootingLevelRequest>() + Count<StartShootingLevelRequest>(), 0);
    EXPECT_EQ(Count<::MultiGateProvider>(), 1);

    // The last one leaves: the level goes, and a new one with the developers' projectiles comes.
    flight.Out();
    EXPECT_EQ(DebugRun(), (std::vector<std::string>{"CompleteShootingLevelSystem - -1",
                                                    "CompleteShootingLevelSystem - 1"}));
    EXPECT_EQ(Count<::ShootingViewProvider>(), 0);
    EXPECT_EQ(game.Player.Projectiles, 30);
    EXPECT_EQ(Count<SpawnShootingLevelRequest>(), 1);
    EXPECT_EQ(Count<StartShootingLevelRequest>(), 1);
    for (int count :
         {Count<::ShootingLevelProvider>(), Count<::MultiGateProvider>(), Count<::ProjectileProvider>(),
          Count<::ShootingLevelExitProvider>(), Count<Client::ECS::CurrentGame::Mining::LootTag>()})
        EXPECT_EQ(count, 0);
    EXPECT_EQ(Count<Client::ProjectileOutEvent>(), 0);

    Frames(2);
    ASSERT_EQ(Count<::ShootingViewProvider>(), 1);
    EXPECT_NE(View(), firstView);
    EXPECT_EQ(game.Runtime().CurrentGameStateType, Client::Data::GameStateType::InShooting);
    EXPECT_EQ(game.Player.Projectiles, 29) << "one is loaded";
    EXPECT_NE(flight.Loaded().Generation, 0u);
}

TEST_F(ShootingDebugTest, TheReplayOnRequestTakesOnlyAMarkedViewAndKeepsItsRequest) {
    StartLevel(3);
    game.Raise(ReturnFromShootingLevelRequest{});
    EXPECT_TRUE(DebugRun().empty()) << "an unmarked view is left alone";
    EXPECT_EQ(Count<::ShootingViewProvider>(), 1);

    game.World.Add<Client::EmptyMarker>(View());
    EXPECT_EQ(DebugRun(), std::vector<std::string>{"ReturnFromShootingLevelSystem"});
    EXPECT_EQ(Count<::ShootingViewProvider>(), 0);
    EXPECT_EQ(game.Player.Projectiles, 30);
    EXPECT_EQ(Count<SpawnShootingLevelRequest>(), 1);
    EXPECT_EQ(Count<StartShootingLevelRequest>(), 1);
    EXPECT_EQ(Count<ReturnFromShootingLevelRequest>(), 1);
    EXPECT_TRUE(DebugRun().empty()) << "no marked view is left";
}

TEST_F(ShootingDebugTest, TheLineMoverOnlyTakesItsRequest) {
    StartLevel(3);
    const Entity line = Place<::ShootingLevelProvider>("ShootingLine", -2.0f);
    const int entities = game.World.EntityCount();
    game.Raise(Client::MoveShootingLineRequest{});
    DebugRun();
    EXPECT_EQ(Count<Client::MoveShootingLineRequest>(), 0);
    EXPECT_EQ(game.World.EntityCount(), entities);
    EXPECT_EQ(game.World.Get<GameObjectProvider>(line).Value->GetTransform().Position().y, -2.0f);
}

TEST_F(ShootingDebugTest, ANewWorldStartsStraightInALevelOnce) {
    // The fixture's world is built already; a second current world is not.
    Entity fresh = game.World.NewEntity();
    game.World.Add<::WorldProvider>(fresh);
    game.World.Add<Client::CurrentWorldTag>(fresh);
    DebugRun();
    EXPECT_EQ(game.Player.Projectiles, 30);
    EXPECT_EQ(Count<SpawnShootingLevelRequest>(), 1);
    EXPECT_EQ(Count<StartShootingLevelRequest>(), 1);
    EXPECT_EQ(game.Trace,
              (std::vector<std::string>{"GameScreen.UpdateBulletText", "GameScreen.ShowBulletsText"}));
    EXPECT_TRUE(game.World.Has<Client::InitedMarker>(fresh));
    DebugRun();
    EXPECT_EQ(Count<SpawnShootingLevelRequest>(), 1) << "once per world";
}

}  // namespace
