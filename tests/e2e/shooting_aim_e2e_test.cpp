// Aiming and firing in the real game booted headless from content/, over a test field of plain
// blocks in place of the level's own: the scripted player drags from the gun and releases; the gun
// turns and the dots follow the pull; the drum leaves one projectile per ReloadTime; projectiles
// bounce off the walls and the blocks, each touched block gets its hit and walls sound; every
// projectile falls past the exit, is counted once and goes back to its pool; an extra round waits
// for the next aim; and a level torn down with projectiles in flight leaves the next level firing
// normally.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/damage/damage_components.h"
#include "core/factory/shared_components.h"
#include "data/static/balance_data.h"
#include "engine/core/time.h"
#include "engine/physics/contacts.h"
#include "engine/ui/text.h"
#include "shooting/aim/aim_components.h"
#include "shooting/projectiles/projectile_components.h"
#include "tests/support/shooting_game.h"
#include "tests/support/shooting_player.h"
#include "ui/registry/game_ui.h"
#include "ui/screens/hud/game_screen.h"

namespace {

using Client::Data::GameStateType;
using test_support::ShootingGame;
using test_support::ShootingPlayer;

// Two full rows of blocks above the gun: shots bounce between them, the walls and the exit.
std::vector<std::pair<int, int>> TwoRows() {
    std::vector<std::pair<int, int>> cells;
    for (int row : {3, 4})
        for (int column = 0; column < 7; ++column) cells.push_back({column, row});
    return cells;
}

// Notes every solid contact of the block it sits on.
// Counts the contacts of its object into a count that outlives the object (a broken block goes).
class TouchProbe final : public engine::Component, public engine::ContactReceiver2D {
public:
    int* Touches = nullptr;
    void OnCollisionEnter2D(const engine::Collision2D&) override { ++*Touches; }
};

class ShootingAimE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ok());
        game.Frames(1);
        ASSERT_TRUE(game.EnterWorld());
    }
    // Flying, or counted out and not yet despawned.
    int Launched() { return game.Count<::ProjectileProvider, Client::InitedMarker>(); }
    int WallHits() {
        const auto clips = game.PlayedClips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), "tone_wall_hit"));
    }
    const ::ShootingTrajectoryProvider& Gun() {
        auto& guns = game.World().Filter<engine::ecs::Inc<::ShootingTrajectoryProvider>>();
        return game.World().Get<::ShootingTrajectoryProvider>(guns.First());
    }
    bool RoundOver() { return game.Runtime().ProjectilesOnLevel == 0 && Launched() == 0; }

    ShootingGame game;
    ShootingPlayer player{game.App(), game.Scene(), game.World()};
};

TEST_F(ShootingAimE2E, TheDrumBouncesHitsBlocksLeavesTheFieldAndAnExtraRoundWaitsForTheNextAim) {
    ::Data::BalanceData& balance = *game.Shared().BalanceData;
    balance.ShowSpeedUpPanelTime = 0.5f;  // sooner than the drum's flight ends
    auto* hud = game.Scene().FindObjectOfType<GameScreen>(true);
    ASSERT_NE(hud, nullptr);
    // The speed-up panel is shown at its end point, from the moment it is sent there.
    auto speedUpShown = [&] { return hud->speedUpPanel.IsSentToEnd(); };
    game.RaiseLevel(5);
    ASSERT_TRUE(player.WaitForShootingCamera());
    game.ClearLevelField();
    const double earningsBefore = game.Player().EarnedInCurrentWorldCurrency;
    const auto blocks = game.PlaceBlocks(TwoRows());
    std::vector<int> touches(blocks.size(), 0);
    std::size_t probes = 0;
    for (auto block : blocks)
        game.World().Get<GameObjectProvider>(block).Value->AddComponent<TouchProbe>().Touches =
            &touches[probes++];
    engine::GameObject* gun = game.WorldObject()->Find("ShootingLevelView/Gun");
    ASSERT_NE(gun, nullptr);

    // Aim: 0.3 units to the right and 2 down, held; the gun turns to 9 degrees (the aim speed
    // reaches the target in one frame) and the dots spread and scale with the pull of 2.
    player.Drag({0.3f, -2.0f}, 2, false);
    EXPECT_NEAR(gun->GetTransform().EulerZ(), 9.0f, 0.05f);
    engine::Transform* dots = Gun().CirclesParent.Get();
    EXPECT_TRUE(dots->GetGameObject().ActiveSelf());
    EXPECT_NEAR(dots->LocalScale().x, 0.7f, 1e-4f);
    EXPECT_NEAR(Gun().Circles[4]->LocalPosition().y, 5 * 0.5f + 2.0f * 0.025f * 4, 1e-3f);
    EXPECT_EQ(Launched(), 0) << "no release yet";

    // Aim further, 1 unit to the right (30 degrees), and release: the whole drum leaves.
    const int wallHitsBefore = WallHits();
    player.Drag({1.0f, -2.0f}, 2, true);
    EXPECT_NEAR(gun->GetTransform().EulerZ(), 30.0f, 0.05f);
    EXPECT_FALSE(dots->GetGameObject().ActiveSelf()) << "the release hides the dots";
    ASSERT_EQ(Launched(), 1) << "the loaded projectile leaves at once";
    EXPECT_EQ(game.Player().Projectiles, 4);
    EXPECT_EQ(Gun().BulletsAmountText->GetText(), "4");

    // One projectile per ReloadTime: the reload timer runs out every this many frames.
    const float frame = 1.0f / 60.0f;
    const int spacing = static_cast<int>(std::ceil(balance.ReloadTime / frame - 1e-3f));
    std::vector<int> launchFrames;
    bool panelBefore = false;
    for (int f = 1; f <= 5 * spacing; ++f) {
        const int before = Launched();
        game.Frames(1);
        if (Launched() > before) launchFrames.push_back(f);
        if (f * frame < balance.ShowSpeedUpPanelTime - 1e-3f) panelBefore = panelBefore || speedUpShown();
    }
    EXPECT_EQ(launchFrames, (std::vector<int>{spacing, 2 * spacing, 3 * spacing, 4 * spacing}));
    EXPECT_EQ(game.Player().Projectiles, 0);
    EXPECT_EQ(Gun().BulletsAmountText->GetText(), "0");
    EXPECT_FALSE(panelBefore);
    EXPECT_TRUE(speedUpShown()) << "slid in after its time";

    // An extra shot won meanwhile; every projectile falls past the exit and goes back.
    game.Runtime().ExtraShoots = 1;
    ASSERT_TRUE(player.WaitUntil([&] { return RoundOver(); }, 900));
    EXPECT_GE(game.Runtime().ProjectilesOnLevel, 0);
    EXPECT_GT(WallHits(), wallHitsBefore) << "the walls sound";
    int touched = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // A level-1 block breaks at its first hit and goes 0.05 s later.
        EXPECT_EQ(!game.World().IsAlive(blocks[i]), touches[i] > 0) << "block " << i;
        touched += touches[i] > 0 ? 1 : 0;
    }
    EXPECT_GT(touched, 0);
    EXPECT_DOUBLE_EQ(game.Player().EarnedInCurrentWorldCurrency - earningsBefore,
                     touched * balance.CurrencyByBlockLevel)
        << "one coin each, however often it was touched";
    engine::GameObject* pool = game.Scene().Find("Pool - [Projectile]");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ChildCount(), 39) << "five back, the next round's one loaded";

    // The next round: refilled and loaded, the aim shown again, but nothing fires without a release.
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InShooting);
    EXPECT_EQ(game.Runtime().ExtraShoots, 0);
    EXPECT_EQ(game.Player().Projectiles, 4);
    game.Frames(30);
    EXPECT_EQ(Launched(), 0);
    EXPECT_TRUE(dots->GetGameObject().ActiveSelf()) << "the last drag aims again";

    player.Shoot({-0.5f, -1.5f});
    ASSERT_EQ(Launched(), 1);
    ASSERT_TRUE(player.WaitUntil(
        [&] { return game.Runtime().CurrentGameStateType == GameStateType::InBattle; }, 1200));
    EXPECT_EQ(game.Count<Client::ShootingLevelTransitionRequest>(), 1) << "the level ended";
    // The hand-back waits for the transition and for the coins still falling, at most its
    // bounded wait (6 s).
    ASSERT_TRUE(player.WaitUntil([&] { return game.Player().ShootingLevelIdx == 1; }, 420));
    EXPECT_TRUE(game.Scene().Find("Game/GameUI/ChooseUpgradeScreen")->ActiveSelf());
    EXPECT_FALSE(speedUpShown());
    EXPECT_EQ(game.Count<::ProjectileProvider>(), 0);
    EXPECT_EQ(game.Count<::BlockProvider>(), 0) << "the field went with the level";
}

TEST_F(ShootingAimE2E, AfterALevelLeftWithProjectilesInFlightTheNextLevelFiresNormally) {
    game.RaiseLevel(4);
    ASSERT_TRUE(player.WaitForShootingCamera());
    game.ClearLevelField();
    game.PlaceBlocks(TwoRows());
    player.Shoot({0.2f, -2.0f});
    game.Frames(20);
    ASSERT_GT(game.Runtime().ProjectilesOnLevel, 0);
    game.LeaveWorld();
    game.Frames(5);
    EXPECT_EQ(game.Count<::ProjectileProvider>(), 0);

    ASSERT_TRUE(game.EnterWorld());
    game.RaiseLevel(2);
    game.Frames(3);
    game.ClearLevelField();
    game.PlaceBlocks(TwoRows());
    ASSERT_EQ(game.Runtime().ProjectilesOnLevel, 0);
    player.Shoot({-0.2f, -2.0f});
    ASSERT_EQ(Launched(), 1);
    ASSERT_TRUE(player.WaitUntil(
        [&] { return game.Runtime().CurrentGameStateType == GameStateType::InBattle; }, 1200));
    EXPECT_EQ(game.Runtime().ProjectilesOnLevel, 0);
    // The hand-back waits for the transition and for the coins still falling, at most its
    // bounded wait (6 s).
    ASSERT_TRUE(player.WaitUntil([&] { return game.Player().ShootingLevelIdx == 1; }, 420));
}

}  // namespace
