// The real game booted headless from content/, entering a world as the main menu does it for a
// player whose first world is done: the world is spawned and built with its hero, layers, battle
// view and sections, the battle state, music and analytics start follow, the enemies stand on
// their points a frame later, and a teardown leaves nothing behind while a spawn raised with it
// waits half a second.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/waves/enemy_systems.h"
#include "battle/waves/wave_components.h"
#include "battle/world/world_components.h"
#include "core/bridge/providers.h"
#include "core/factory/from_this_world_marker.h"
#include "core/factory/shared_components.h"
#include "core/timers/timer.h"
#include "core/unregistered/shared_requests.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/booted_game.h"

namespace {

using Client::Data::GameStateType;
using engine::ecs::Entity;
using FromThisWorldMarker = Client::ECS::CurrentGame::Level::FromThisWorldMarker;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;

bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(WorldLifeCycleE2E, AWorldIsBuiltStartedPopulatedAndTornDown) {
    // The log capture and the analytics recorder are declared before the game, so they are in
    // place while it boots and, destroyed in reverse order, outlive it.
    engine::LogCapture log;
    engine::services::ScopedAnalyticsRecorder analytics;
    test_support::BootedGame game;
    ASSERT_TRUE(game.Ok());
    game.Player().EventWorldIdx = 1;  // the first world is done: no intro story
    game.Frames(1);
    ASSERT_EQ(game.Runtime().CurrentGameStateType, GameStateType::Init);

    // A request only takes effect when a frame runs, so each raise is followed by Frames; a single
    // frame is enough here for the whole world to be built.
    game.Raise<Client::SpawnWorldRequest>();
    game.Frames(1);
    ASSERT_EQ(game.Count<WorldProvider>(), 1);
    // The extra parentheses keep the commas between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((game.Count<WorldProvider, Client::CurrentWorldTag, Client::InitedMarker>()), 1);
    EXPECT_EQ((game.Count<HeroTagProvider, CharacterProvider>()), 1);
    EXPECT_EQ(game.Count<ParallaxProvider>(), 1);
    EXPECT_EQ(game.Count<BattleViewProvider>(), 1);
    EXPECT_EQ(game.Count<BattlePositionsProvider>(), 1);
    EXPECT_EQ(game.Count<Client::EnemyPoint>(), 14);
    EXPECT_EQ(game.Count<Client::AdditionalEnemyPointMarker>(), 2);
    EXPECT_NE(game.Scene().Find("World_0/RunSectionHandler/RunSection_0"), nullptr)
        << "the run section lies under its handler, which the spawn lifted under the world";
    EXPECT_TRUE(Contains(game.PlayedClips(), "tone_ost_world_0"));
    // Comparing with the whole list means that a second start, or another report for level 0,
    // fails as well.
    EXPECT_EQ(analytics.ReportsFor(0), std::vector{engine::services::LevelReport::Started});
    EXPECT_EQ((game.Count<HeroTagProvider, Client::Timer<Client::DelayTimer>>()), 1)
        << "the hero's set-up waits";
    EXPECT_EQ(game.Count<EnemyTagProvider>(), 0) << "the battle state takes effect in the next frame";

    game.Frames(1);
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InBattle);
    // An empty list would let the loop below pass without checking a single enemy, hence the
    // assertion before it.
    const auto enemies = game.All<EnemyTagProvider, Client::InitedMarker>();
    ASSERT_FALSE(enemies.empty());
    auto& world = game.World();
    for (Entity enemy : enemies) {
        EXPECT_EQ(world.Get<Client::EntityLevel>(enemy).Value, 0);
        // The enemy holds its point as an entity; that point must be marked busy, and its
        // transform is what the enemy's position is compared with.
        const Entity point = world.Get<Client::MyCurrentPoint>(enemy).Value;
        EXPECT_TRUE(world.Has<Client::IsBusyMarker>(point));
        engine::GameObject& object = *world.Get<GameObjectProvider>(enemy).Value;
        const engine::Vector3 at = object.GetTransform().Position();
        EXPECT_LT((at - world.Get<Client::EnemyPoint>(point).Point->Position()).Magnitude(), 1e-4f);
        const auto& character = world.Get<CharacterProvider>(enemy);
        // Of the character's first two animators, the first must be active and the second
        // inactive, and the first must wear a skin whose name begins with "Enemy_".
        const auto* skeleton = character.Animators[0].Get();
        EXPECT_TRUE(skeleton->GetGameObject().ActiveSelf());
        EXPECT_FALSE(character.Animators[1]->GetGameObject().ActiveSelf());
        EXPECT_EQ(skeleton->VisibleSkin().rfind("Enemy_", 0), 0u) << skeleton->VisibleSkin();
        // The expected order is computed from the enemy's own y, so it holds for whichever point
        // the enemy stands on.
        EXPECT_EQ(object.Child(0).GetComponent<engine::SpriteRenderer>()->SortingOrder,
                  Client::EnemySortingOrder(at.y));
        EXPECT_GT(world.Get<StatsComponent>(enemy).Value.At(Client::Data::StatType::MaxHp).Value, 0.0f);
    }
    EXPECT_GT(game.Runtime().AllEnemiesBattleHp, 0.0f);

    // Both requests are raised before the same frame runs. The spawn's entity is kept so that the
    // timer put on it can be checked after the teardown.
    game.Raise<Client::DespawnWorldRequest>();
    const Entity spawn = game.Raise<Client::SpawnWorldRequest>();
    game.Frames(1);
    EXPECT_EQ(game.Count<FromThisWorldMarker>(), 0);
    EXPECT_EQ(game.Count<WorldProvider>(), 0);
    EXPECT_EQ(game.Scene().Find("World_0"), nullptr) << "no world object is left";
    EXPECT_TRUE(world.Has<Client::Timer<Client::DelayTimer>>(spawn));
    // Counting starts at 1 because the frame that ran the teardown is already part of the wait. At
    // 60 frames a second 0.5 s is 30 frames, with one either way allowed; if no world appears, the
    // loop stops at 60 and the check fails.
    int frames = 1;
    while (game.Count<WorldProvider>() == 0 && frames < 60) {
        game.Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 1) << "the spawn raised with the teardown waits 0.5 s";
    // The capture spans the whole test, so this covers the boot and both spawns. The searched text
    // has to match the wording of the logged error, including the quotes around the id.
    for (const char* id :
         {"World_0", "Parallax_0", "BattleView", "BattleSection_0", "RunSection_0", "Hero", "Enemy_Melee",
          "Enemy_Range", "Enemy_BossMelee", "DropBullet", "DropCurrency", "DropItem"})
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, engine::Str("no template '", id, "'"))) << id;
}

}  // namespace
