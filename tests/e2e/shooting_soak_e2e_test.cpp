// Whole shooting levels in the real game booted from content/, one run per seed: levels on both
// kinds of field, raised as the battle raises them, played by a player who aims at random (a drag
// direction and a pull above the threshold, random holds, a tap now and then), plays every extra
// round, sometimes speeds the game up with the HUD's button and sometimes tears the world down
// mid-level and starts afresh; then part of the run enters its levels through the world's own waves
// and resumes through the upgrade screen. For every seed: no crash, every level hands back within
// its bound, no error, tunnelling ("LEAVE") or bounded-wait warning in the log, nothing of a level
// left after its hand-back, earnings and level money matching the coins, and no growth of entities
// or objects from level to level. GAME_SOAK_SEEDS=1000 runs a thousand seeds outside CI.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/unregistered/shared_requests.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/support/level_checks.h"
#include "tests/support/shooting_game.h"
#include "tests/support/shooting_player.h"
#include "tests/support/world_player.h"
#include "ui/registry/game_ui.h"
#include "ui/screens/cards/choose_upgrade_screen.h"
#include "ui/screens/hud/game_screen.h"

namespace {

using Client::Data::GameStateType;
using test_support::LevelChecks;
using test_support::ShootingGame;

int SoakSeeds() {
    const char* seeds = std::getenv("GAME_SOAK_SEEDS");
    const int n = seeds ? std::atoi(seeds) : 0;
    return n > 0 ? n : 4;
}

// Levels raised directly per seed, and frames of world play after them.
constexpr int DirectLevels = 4;
constexpr int WorldFrames = 30000;

int ObjectCount(engine::Scene& scene) {
    int n = 0;
    scene.Visit(true, [&](const engine::GameObject&) { ++n; });
    return n;
}

class ShootingSoak : public ::testing::TestWithParam<int> {
protected:
    // One frame, watched.
    bool Frame() {
        game.Frames(1);
        return checks.Observe();
    }
    bool GunWaits() {
        return game.Runtime().CurrentGameStateType == GameStateType::InShooting &&
               game.Runtime().ProjectilesOnLevel == 0 && shooter.ShootingCameraLive() &&
               game.Count<::ShootingTrajectoryProvider>() > 0;
    }
    // A random aim: down and to a side with a pull above the threshold, held a while; or a tap.
    void Aim() {
        if (engine::Random::Range(0, 10) == 0) {
            shooter.Drag({0.0f, -0.05f}, engine::Random::Range(0, 3));
            return;
        }
        const float x = engine::Random::Range(-1.6f, 1.6f);
        const float pull = engine::Random::Range(0.8f, 3.0f);
        shooter.Shoot({x, -pull}, engine::Random::Range(1, 12));
        // The HUD's speed-up button, as a tap on it fires it.
        if (engine::Random::Range(0, 5) == 0 && hud && hud->speedUpButton)
            hud->speedUpButton->ClickEvent.Invoke();
    }
    // The card screen, skipped; true when it was showing.
    bool SkipCards() {
        if (!ui || !ui->IsShown(Client::ScreenKind::ChooseUpgradeScreen)) return false;
        if (auto* screen = ui->ChooseUpgradeScreen.Get(); screen && !screen->_isUpgraded)
            screen->OnSkipUpgrade();
        return true;
    }
    void Fail(const std::string& what) {
        ADD_FAILURE() << "seed " << GetParam() << ": " << what << "\n" << checks.Dump();
    }

    ShootingGame game;
    test_support::ShootingPlayer shooter{game.App(), game.Scene(), game.World()};
    LevelChecks checks{game};
    Client::GameUI* ui = nullptr;
    GameScreen* hud = nullptr;
};

TEST_P(ShootingSoak, LevelsEndHandBackAndLeaveNothingBehind) {
    const int seed = GetParam();
    engine::Random::Seed(static_cast<std::uint32_t>(seed));
    ASSERT_TRUE(game.Ok());
    engine::LogCapture log;
    ui = game.Scene().FindObjectOfType<Client::GameUI>(true);
    hud = game.Scene().FindObjectOfType<GameScreen>(true);
    game.Player().TutrorialStates[Client::Data::TutorialStep::HowToShoot] = true;
    ASSERT_TRUE(game.EnterWorld()) << "seed " << seed;

    int entitiesAtFirst = -1, objectsAtFirst = -1;
    for (int level = 0; level < DirectLevels; ++level) {
        game.Shared().BalanceData->RandomSpawnOrGenerateShootingLevelValue = level % 2 ? -1.0f : 1.0f;
        game.RaiseLevel(engine::Random::Range(2, 7));
        const bool tearDown = engine::Random::Range(0, 4) == 0;
        const int handBacks = checks.HandBacks();
        int frames = 0;
        for (; frames < 20000 && checks.HandBacks() == handBacks; ++frames) {
            if (tearDown && frames == 90) {
                checks.Abandon();
                game.LeaveWorld();
                if (!game.EnterWorld()) return Fail("the world did not come back after a teardown");
                break;
            }
            if (GunWaits()) Aim();
            if (!Frame()) return Fail(checks.Problems().front());
        }
        if (!tearDown && checks.HandBacks() == handBacks) return Fail("the level never handed back");
        // Back in the battle: the card offer is skipped and the world settles.
        for (int i = 0; i < 30; ++i) {
            SkipCards();
            if (!Frame()) return Fail(checks.Problems().front());
        }
        if (tearDown) continue;
        const int entities = game.World().EntityCount(), objects = ObjectCount(game.Scene());
        if (entitiesAtFirst < 0) {
            entitiesAtFirst = entities;
            objectsAtFirst = objects;
        } else if (entities > entitiesAtFirst + 40 || objects > objectsAtFirst + 60) {
            return Fail(engine::Str("grown from ", entitiesAtFirst, " entities and ", objectsAtFirst,
                                    " objects after the first level to ", entities, " and ", objects));
        }
    }

    // The world's own waves raise the next levels; the player resumes through the card screen.
    checks.Abandon();
    game.LeaveWorld();
    if (!game.EnterWorld()) return Fail("the world did not come back for the waves");
    test_support::WorldPlayer world(game.App(), game.Session());
    const int handBacks = checks.HandBacks();
    world.PlayUntil([&] { return !checks.Observe() || checks.HandBacks() >= handBacks + 1; }, WorldFrames);
    if (!checks.Problems().empty()) return Fail(checks.Problems().front());
    if (checks.HandBacks() == handBacks) return Fail("no level came through the waves");
    // The player picks on the card screen and the battle goes on.
    const bool resumed = world.PlayUntil(
        [&] {
            checks.Observe();
            return !ui->IsShown(Client::ScreenKind::ChooseUpgradeScreen) &&
                   game.Runtime().CurrentGameStateType == GameStateType::InBattle;
        },
        1200);
    EXPECT_TRUE(resumed) << "seed " << seed << ": the battle did not resume from the card screen";
    EXPECT_FALSE(world.Stuck());

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "seed " << seed;
    for (const char* warning : {"LEAVE", "still in the field"})
        for (engine::LogLevel level : {engine::LogLevel::Info, engine::LogLevel::Warning})
            EXPECT_FALSE(log.Contains(level, warning)) << "seed " << seed << ": " << warning;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ShootingSoak, ::testing::Range(1, SoakSeeds() + 1));

}  // namespace
