/*
 * Runs the loading service on hand-driven parts: recorded screen callbacks, a local routine runner
 * and a local tween manager. Starting a load picks the world and shows the screen at once;
 * resuming the runner finishes the load, and updating the tweens moves the percentage text.
 * Because these advance separately, the test can look at the state between them. The progress
 * calculation is called directly, without a service.
 */
#include "core/services/loading/load_game_service.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "engine/routine/routine_runner.h"
#include "engine/tween/tween_manager.h"

namespace {

using namespace Client::Infrastructure::Services;

struct ScreenLog {
    std::vector<std::string> Calls;
    // The callbacks capture this, so the log has to outlive the service that holds the view.
    LoadingScreenView View() {
        return {[this] { Calls.push_back("show"); },
                [this](const std::string& t) { Calls.push_back("text " + t); },
                [this] { Calls.push_back("hide"); }};
    }
};

TEST(LoadGameService, AppliesTheFixedWorldAndHidesAfterOneFrameWithNoLoads) {
    // A negative id keeps the player's own world, so -1 leaves the 3 set below, while 0 counts as
    // a real id and replaces it.
    const std::pair<int, int> cases[] = {{-1, 3}, {0, 0}, {2, 2}};  // AlwaysLoadWorldId, resulting WorldIdx
    for (auto [always, expected] : cases) {
        engine::tween::TweenManager tweens;
        engine::tween::TweenManager::SetCurrent(&tweens);
        ::Data::PlayerData player;
        player.WorldIdx = 3;
        Client::Data::StaticData tables;
        tables.AlwaysLoadWorldId = always;
        Client::Data::Core::SharedData shared;
        shared.PlayerData = &player;
        shared.StaticData = &tables;
        engine::RoutineRunner runner;
        ScreenLog screen;
        LoadGameService service(&shared, screen.View(), &runner);
        service.StartGameLoad();
        EXPECT_EQ(player.WorldIdx, expected);
        EXPECT_EQ(screen.Calls, (std::vector<std::string>{"show", "text 0"}));
        EXPECT_FALSE(service.IsLoadDone());
        runner.ResumeAll();
        EXPECT_TRUE(service.IsLoadDone());
        EXPECT_EQ(screen.Calls.back(), "hide");
        // The counter goes on writing into the hidden screen and ends at 100.
        for (int i = 0; i < 400; ++i) tweens.Update(0.01f, 0.01f);
        EXPECT_EQ(screen.Calls.back(), "text 100");
        engine::tween::TweenManager::SetCurrent(nullptr);
    }
}

TEST(LoadGameService, ProgressIsTheMeanCompletion) {
    struct Load : AssetLoadOperation {
        float Done;
        explicit Load(float d) : Done(d) {}
        float PercentComplete() const override { return Done; }
    };
    // An empty list gives NaN, not 0 or 1, and ordered comparisons with NaN are false, so a
    // threshold test on it cannot succeed.
    EXPECT_TRUE(std::isnan(LoadGameService::Progress({})));
    EXPECT_FLOAT_EQ(LoadGameService::Progress({std::make_shared<Load>(0.5f), std::make_shared<Load>(1.0f)}),
                    0.75f);
}

}  // namespace
