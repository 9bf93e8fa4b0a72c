// A shooting level in the real game booted headless from content/, in the first world entered as
// the main menu enters it: the frame timeline of its start (view, cover, shooting state and camera, the
// loaded projectile, the counters), rounds played as their flights would play them, the end, the hand-back to
// the battle with the upgrade screen and the level's index in the save, and a start refused over a broken
// level view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "battle/upgrades/upgrade_components.h"
#include "core/bridge/providers.h"
#include "core/entry/game_session.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "engine/app/application.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/services/camera_rig.h"
#include "engine/ui/text.h"
#include "shooting/level/level_requests.h"
#include "tests/support/shooting_flight.h"
#include "tests/support/shooting_game.h"
#include "tests/support/temp_folder.h"
#include "ui/registry/game_ui.h"
#include "ui/screens/hud/game_screen.h"

namespace fs = std::filesystem;

namespace {

using Client::Data::GameStateType;
using test_support::ShootingGame;
using test_support::TempFolder;

template <class T>
T& FirstOf(engine::ecs::World& world) {
    return world.Get<T>(world.Filter<engine::ecs::Inc<T>>().First());
}

TEST(ShootingLevelE2E, ALevelStartsPlaysAnExtraRoundAndHandsBackToTheBattle) {
    ShootingGame game;
    ASSERT_TRUE(game.Ok());
    game.Frames(1);
    ASSERT_TRUE(game.EnterWorld());
    engine::GameObject* world = game.WorldObject();
    engine::GameObject* cover = game.Cover();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->ActiveSelf()) << "the field is covered in battle";
    auto* hud = game.Scene().FindObjectOfType<GameScreen>(true);
    ASSERT_NE(hud, nullptr);
    // What the display shows: the wave and bullets panels are shown at their start point, the
    // level money at its end point; each counts from the moment it is sent there.
    auto levelMoneyShown = [&] { return hud->levelMoneyPanel.IsSentToEnd(); };
    auto bulletsShown = [&] { return !hud->bulletsPanel.IsSentToEnd(); };
    auto waveShown = [&] { return !hud->wavePanel.IsSentToEnd(); };
    shooting_test::Flight flight(game.World(), game.Player(), game.Runtime());

    // Frame 0: the battle raises both requests, after the spawn group.
    game.RaiseLevel(3);

    // Frame 1: the view spawns at the world's point and the level starts.
    game.Frames(1);
    ASSERT_EQ(game.Count<::ShootingViewProvider>(), 1);
    engine::GameObject* view = world->Find("ShootingLevelView");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(cover->ActiveSelf());
    engine::ecs::Entity loaded = flight.Loaded();
    ASSERT_NE(loaded.Generation, 0u);
    EXPECT_EQ(game.World().Get<GameObjectProvider>(loaded).Value->GetTransform().Position(),
              view->Find("StartShootingPoint")->GetTransform().Position());
    EXPECT_EQ(game.Runtime().StartLevelBullets, 3);
    EXPECT_EQ(game.Player().Projectiles, 2);
    EXPECT_EQ(FirstOf<::ShootingTrajectoryProvider>(game.World()).BulletsAmountText->GetText(), "3");
    EXPECT_TRUE(levelMoneyShown());
    EXPECT_FALSE(bulletsShown());
    EXPECT_EQ(hud->extraShootsText->GetText(), "0");
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InBattle)
        << "the state request waits a frame";

    // Frame 2: shooting, with the shooting camera live.
    game.Frames(1);
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InShooting);
    auto* brain = game.Scene().FindObjectOfType<engine::CameraBrain>(true);
    ASSERT_NE(brain, nullptr);
    ASSERT_NE(brain->ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(brain->ActiveVirtualCamera()->GetGameObject().Name(), "ShootingLevelCamera");

    // Round 1: the drum flies; an extra shot is won; the three leave one by one.
    game.Runtime().ExtraShoots = 1;
    flight.FireDrum();
    for (int i = 0; i < 3; ++i) {
        flight.Out();
        game.Frames(1);
    }
    EXPECT_EQ(game.Runtime().ExtraShoots, 0);
    EXPECT_EQ(game.Player().Projectiles, 2) << "refilled to 3, one loaded";
    EXPECT_NE(flight.Loaded().Generation, 0u);
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InShooting);

    // Round 2, the last: the level ends when its third projectile is out.
    flight.FireDrum();
    for (int i = 0; i < 3; ++i) {
        flight.Out();
        game.Frames(1);
    }
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InBattle);
    EXPECT_EQ(game.Runtime().PreviousGameStateType, GameStateType::InBattle) << "written directly";
    EXPECT_EQ(game.Count<Client::InitUpgradesRequest>(), 1);
    EXPECT_EQ(game.Count<Client::ShootingLevelTransitionRequest>(), 1);
    EXPECT_EQ(game.Player().ShootingLevelIdx, 0);

    // The hand-back, 1 s later: battle camera, upgrade screen, display, index; nothing left.
    game.Frames(62);
    EXPECT_EQ(game.Count<Client::ShootingLevelTransitionRequest>(), 0);
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_EQ(brain->ActiveVirtualCamera()->GetGameObject().Name(), "BattleCamera");
    engine::GameObject* upgrades = game.Scene().Find("Game/GameUI/ChooseUpgradeScreen");
    ASSERT_NE(upgrades, nullptr);
    EXPECT_TRUE(upgrades->ActiveSelf());
    EXPECT_FALSE(levelMoneyShown());
    EXPECT_TRUE(bulletsShown());
    EXPECT_TRUE(waveShown());
    EXPECT_EQ(game.Player().ShootingLevelIdx, 1);
    for (int count : {game.Count<::ShootingViewProvider>(), game.Count<::ShootingTrajectoryProvider>(),
                      game.Count<::ShootingLevelExitProvider>(), game.Count<::ProjectileProvider>()})
        EXPECT_EQ(count, 0);
    for (const char* left : {"ShootingLevelView", "Projectile", "SpawnLevelPoint", "GenerateLevelPoint"})
        EXPECT_EQ(world->Find(left), nullptr) << left;
    engine::GameObject* pool = game.Scene().Find("Pool - [Projectile]");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ChildCount(), 40) << "both projectiles went back to their pool";

    game.App().NotifyQuit();
    const fs::path save = fs::path(engine::Paths::PersistentDataPath()) / "SaveData" / "Data.PlayerData.json";
    ASSERT_TRUE(fs::exists(save));
    EXPECT_EQ(engine::Json::parse(std::ifstream(save))["ShootingLevelIdx"], 1);
}

TEST(ShootingLevelE2E, AViewWithoutItsExitStopsTheStartNamingTheTemplateAndObject) {
    TempFolder folder;
    const fs::path content = folder.Path / "content";
    fs::copy(GAME_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path viewFile = content / "templates" / "ShootingLevelView.json";
    engine::Json view = engine::Json::parse(std::ifstream(viewFile));
    view["components"][3]["MonoEntities"] = engine::Json::array({"Gun#MonoEntity"});
    std::ofstream(viewFile) << view.dump();

    engine::Paths::SetPersistentDataPath((folder.Path / "data").string());
    engine::AppConfig config;
    config.Headless = true;
    engine::Application app(config);
    std::string error;
    ASSERT_TRUE(app.Open(&error)) << error;
    EXPECT_EQ(Client::GameSession::Boot(app, content.string(), &error), nullptr);
    EXPECT_NE(error.find("templates/ShootingLevelView.json: object 'ShootingLevelView': "
                         "MonoEntitiesContainer lists no exit"),
              std::string::npos)
        << error;
}

}  // namespace
