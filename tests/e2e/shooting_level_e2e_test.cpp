// A shooting level in the real game booted headless from content/: the frame timeline of its
// start (view, cover, shooting state and camera, the loaded projectile, the counters), rounds
// played as their flights would play them, the end, the hand-back to the battle with the upgrade
// screen and the level's index in the save, and a start refused over a broken level view.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "battle/upgrades/upgrade_components.h"
#include "battle/world/world_components.h"
#include "core/bridge/providers.h"
#include "core/entry/entry_point.h"
#include "core/entry/game_session.h"
#include "core/factory/prefab_factory.h"
#include "core/factory/shared_components.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "engine/app/application.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/services/camera_rig.h"
#include "engine/ui/text.h"
#include "shooting/level/level_requests.h"
#include "tests/support/shooting_flight.h"
#include "tests/support/temp_folder.h"
#include "ui/registry/game_ui.h"

namespace fs = std::filesystem;

namespace {

using Client::Data::GameStateType;
using test_support::TempFolder;

// The game booted headless with a fresh data folder.
struct Game {
    explicit Game(const std::string& content = GAME_CONTENT_DIR) {
        engine::Paths::SetPersistentDataPath(data.Path.string());
        engine::AppConfig config;
        config.Headless = true;
        app = std::make_unique<engine::Application>(config);
        std::string error;
        if (!engine::LoadEngineContent(*app, GAME_CONTENT_DIR, &error) || !app->Open(&error)) {
            ADD_FAILURE() << error;
            return;
        }
        session = Client::GameSession::Boot(*app, content, &error);
        bootError = error;
    }
    engine::ecs::World& World() { return *session->Entry().World(); }
    ::Data::PlayerData& Player() { return *session->Data().PlayerData; }
    ::Data::RuntimeData& Runtime() { return *session->Data().RuntimeData; }
    engine::Scene& Scene() { return session->GetScene(); }
    template <class T>
    int Count() {
        return World().CountOf<T>();
    }

    TempFolder data;
    std::unique_ptr<engine::Application> app;
    std::unique_ptr<Client::GameSession> session;
    std::string bootError;
};

// Until the world templates exist: a world object with its shooting point and the background
// cover, current and the factory's default parent as after a world spawn.
engine::GameObject& PlaceTestWorld(Game& game) {
    engine::GameObject& world = game.Scene().CreateObject("TestWorld");
    engine::GameObject& point = game.Scene().CreateObject("ShootingLevelPoint", &world);
    engine::GameObject& cover = game.Scene().CreateObject("ShootingLevelCover", &world);
    auto e = game.World().NewEntity();
    game.World().Add<Client::CurrentWorldTag>(e);
    game.World().Add<Client::InitedMarker>(e);  // built: the world systems leave it be
    game.World().Add<::WorldProvider>(e).ShootingLevelPoint = &point.GetTransform();
    game.World().Add<::ParallaxProvider>(e).ShootingLevelCover = &cover;
    game.session->Entry().Factory()->SetDefaultParent(&world.GetTransform());
    return world;
}

template <class T>
T& FirstOf(engine::ecs::World& world) {
    return world.Get<T>(world.Filter<engine::ecs::Inc<T>>().First());
}

TEST(ShootingLevelE2E, ALevelStartsPlaysAnExtraRoundAndHandsBackToTheBattle) {
    Game game;
    ASSERT_NE(game.session, nullptr) << game.bootError;
    game.app->RunFrames(1);
    engine::GameObject& world = PlaceTestWorld(game);
    engine::GameObject* cover = world.Find("ShootingLevelCover");
    auto* ui = game.Scene().FindObjectOfType<Client::GameUI>(true);
    ASSERT_NE(ui, nullptr);
    const auto& hud = ui->StandIns().GameScreenStandIn;
    shooting_test::Flight flight(game.World(), game.Player(), game.Runtime());

    // Frame 0: the battle raises both requests, after the spawn group.
    game.Player().Projectiles = 3;
    game.World().Add<Client::SpawnShootingLevelRequest>(game.World().NewEntity());
    game.World().Add<Client::StartShootingLevelRequest>(game.World().NewEntity());

    // Frame 1: the view spawns at the world's point and the level starts.
    game.app->RunFrames(1);
    ASSERT_EQ(game.Count<::ShootingViewProvider>(), 1);
    engine::GameObject* view = game.Scene().Find("TestWorld/ShootingLevelView");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(cover->ActiveSelf());
    engine::ecs::Entity loaded = flight.Loaded();
    ASSERT_NE(loaded.Generation, 0u);
    EXPECT_EQ(game.World().Get<GameObjectProvider>(loaded).Value->GetTransform().Position(),
              view->Find("StartShootingPoint")->GetTransform().Position());
    EXPECT_EQ(game.Runtime().StartLevelBullets, 3);
    EXPECT_EQ(game.Player().Projectiles, 2);
    EXPECT_EQ(FirstOf<::ShootingTrajectoryProvider>(game.World()).BulletsAmountText->GetText(), "3");
    EXPECT_TRUE(hud.LevelMoneyPanelShown);
    EXPECT_FALSE(hud.BulletsTextShown);
    EXPECT_EQ(hud.ExtraShootsText, "0");
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::Init) << "the state request waits a frame";

    // Frame 2: shooting, with the shooting camera live.
    game.app->RunFrames(1);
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
        game.app->RunFrames(1);
    }
    EXPECT_EQ(game.Runtime().ExtraShoots, 0);
    EXPECT_EQ(game.Player().Projectiles, 2) << "refilled to 3, one loaded";
    EXPECT_NE(flight.Loaded().Generation, 0u);
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InShooting);

    // Round 2, the last: the level ends when its third projectile is out.
    flight.FireDrum();
    for (int i = 0; i < 3; ++i) {
        flight.Out();
        game.app->RunFrames(1);
    }
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InBattle);
    EXPECT_EQ(game.Runtime().PreviousGameStateType, GameStateType::Init) << "written directly";
    EXPECT_EQ(game.Count<Client::InitUpgradesRequest>(), 1);
    EXPECT_EQ(game.Count<Client::ShootingLevelTransitionRequest>(), 1);
    EXPECT_EQ(game.Player().ShootingLevelIdx, 0);

    // The hand-back, 1 s later: battle camera, upgrade screen, display, index; nothing left.
    game.app->RunFrames(62);
    EXPECT_EQ(game.Count<Client::ShootingLevelTransitionRequest>(), 0);
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_EQ(brain->ActiveVirtualCamera()->GetGameObject().Name(), "BattleCamera");
    engine::GameObject* upgrades = game.Scene().Find("Game/GameUI/ChooseUpgradeScreen");
    ASSERT_NE(upgrades, nullptr);
    EXPECT_TRUE(upgrades->ActiveSelf());
    EXPECT_FALSE(hud.LevelMoneyPanelShown);
    EXPECT_TRUE(hud.BulletsTextShown);
    EXPECT_TRUE(hud.WaveProgressionShown);
    EXPECT_EQ(game.Player().ShootingLevelIdx, 1);
    for (int count : {game.Count<::ShootingViewProvider>(), game.Count<::ShootingTrajectoryProvider>(),
                      game.Count<::ShootingLevelExitProvider>(), game.Count<::ProjectileProvider>()})
        EXPECT_EQ(count, 0);
    EXPECT_EQ(game.Scene().Find("TestWorld/ShootingLevelView"), nullptr);
    EXPECT_EQ(world.ChildCount(), 2) << "the world's point and cover only";
    engine::GameObject* pool = game.Scene().Find("Pool - [Projectile]");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->ChildCount(), 40) << "both projectiles went back to their pool";

    game.app->NotifyQuit();
    const fs::path save = game.data.Path / "SaveData" / "Data.PlayerData.json";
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

    Game game(content.string());
    EXPECT_EQ(game.session, nullptr);
    EXPECT_NE(game.bootError.find("templates/ShootingLevelView.json: object 'ShootingLevelView': "
                                  "MonoEntitiesContainer lists no exit"),
              std::string::npos)
        << game.bootError;
}

}  // namespace
