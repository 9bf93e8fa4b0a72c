// Game-state requests, the previous state, the change event and the camera that follows.
#include <gtest/gtest.h>

#include <vector>

#include "core/state/game_state.h"
#include "entry_test_fixture.h"

namespace {

using Client::Data::CameraType;
using Client::Data::GameStateType;

// Each test starts after one update run, which has already used up the first-start request, so the
// state is Init and no camera has been switched.
class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        groups = game.BuildGroups();
        groups.Update->Run();  // the first-start request
    }
    // Raises the requests in order and runs the update group once.
    void RunWith(const std::vector<GameStateType>& requests) {
        // Requests are only raised here and nothing changes until the group runs, so several of
        // them meet in a single run.
        for (GameStateType s : requests) game.Raise(SetGameStateRequest{s});
        groups.Update->Run();
    }
    entry_test::GameFixture game;
    Client::SystemGroups groups;
};

TEST_F(StateTest, FirstRunAppliesTheFirstStartRequest) {
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::Init);
    EXPECT_EQ(game.Runtime().PreviousGameStateType, GameStateType::None);
    EXPECT_TRUE(game.Camera.Calls.empty());
    EXPECT_EQ(game.World.CountOf<Client::GameStateChangedEvent>(), 0) << "the event ends with its run";
    EXPECT_EQ(game.World.CountOf<SetGameStateRequest>(), 0);
}

// One row of the table: what to raise before each run, and the state and camera switches expected
// after the last one.
struct Sequence {
    const char* Name;
    std::vector<std::vector<GameStateType>> Runs;  // requests raised before each run
    GameStateType Current, Previous;
    std::vector<CameraType> Cameras;  // every camera switch, in order
};

TEST_F(StateTest, RequestSequences) {
    // The previous state moves with every request, not every run: from Init, raising InBattle and
    // InShooting together ends with InBattle as previous. States without a camera add nothing to
    // the list, so shooting, pause, shooting gives two switches and not three.
    const std::vector<Sequence> cases = {
        {"into battle",
         {{GameStateType::InBattle}},
         GameStateType::InBattle,
         GameStateType::Init,
         {CameraType::Battle}},
        // Applied in order; each change event reapplies the camera of the final state.
        {"two requests in one run",
         {{GameStateType::InBattle, GameStateType::InShooting}},
         GameStateType::InShooting,
         GameStateType::InBattle,
         {CameraType::ShootingLevel, CameraType::ShootingLevel}},
        {"pause and continue while shooting",
         {{GameStateType::InShooting}, {GameStateType::Pause}, {GameStateType::InShooting}},
         GameStateType::InShooting,
         GameStateType::Pause,
         {CameraType::ShootingLevel, CameraType::ShootingLevel}},
        {"states without a camera",
         {{GameStateType::Init},
          {GameStateType::Pause},
          {GameStateType::MainMenu},
          {GameStateType::GameOver}},
         GameStateType::GameOver,
         GameStateType::MainMenu,
         {}},
        {"the same state again is applied",
         {{GameStateType::InBattle}, {GameStateType::InBattle}},
         GameStateType::InBattle,
         GameStateType::InBattle,
         {CameraType::Battle, CameraType::Battle}},
    };
    for (const Sequence& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own game and its own first run, since states and camera calls left by
        // an earlier case would change the result.
        entry_test::GameFixture fresh;
        Client::SystemGroups g = fresh.BuildGroups();
        g.Update->Run();
        for (const auto& run : c.Runs) {
            for (GameStateType s : run) fresh.Raise(SetGameStateRequest{s});
            g.Update->Run();
        }
        EXPECT_EQ(fresh.Runtime().CurrentGameStateType, c.Current);
        EXPECT_EQ(fresh.Runtime().PreviousGameStateType, c.Previous);
        EXPECT_EQ(fresh.Camera.Calls, c.Cameras);
    }
}

TEST_F(StateTest, ContinueFromPauseReturnsToThePreviousState) {
    RunWith({GameStateType::InShooting});
    RunWith({GameStateType::Pause});
    // Stops the test here if it fails, because the next request is built from this value.
    ASSERT_EQ(game.Runtime().PreviousGameStateType, GameStateType::InShooting);
    // The pause screen's continue asks for the previous state.
    RunWith({game.Runtime().PreviousGameStateType});
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InShooting);
    ASSERT_FALSE(game.Camera.Calls.empty());
    EXPECT_EQ(game.Camera.Calls.back(), CameraType::ShootingLevel);
}

// Counts events from outside the group that makes them. After a full update run none are left;
// after a run of the state system alone, both requests have left theirs.
TEST_F(StateTest, ChangeEventsAreOnePerRequestAndSeenOnlyInTheirRun) {
    // A system after the camera switch counts the change events of each run.
    engine::ecs::SystemGroup probe(game.World, "probe");
    struct Count : engine::ecs::System {
        engine::ecs::FilterRef<engine::ecs::Inc<Client::GameStateChangedEvent>> events{this};
        // Adds up over all runs and is never reset, so the first check of 0 is needed for the
        // later 2 to mean two new events.
        int seen = 0;
        void Run() override { seen += events->Count(); }
    };
    Count& count = probe.Add<Count>();
    RunWith({GameStateType::InBattle, GameStateType::Pause, GameStateType::InBattle});
    probe.Run();
    EXPECT_EQ(count.seen, 0) << "deleted at the end of the update run";

    game.Raise(SetGameStateRequest{GameStateType::InShooting});
    game.Raise(SetGameStateRequest{GameStateType::InBattle});
    // This group holds the state system without the one-frame deletion, so the events outlive the
    // run and the probe can count them.
    engine::ecs::SystemGroup manual(game.World, "manual");
    manual.Add<Client::SetGameStateSystem>();
    manual.Inject(game.Shared);
    manual.Init();
    manual.Run();
    probe.Run();
    EXPECT_EQ(count.seen, 2);
}

}  // namespace
