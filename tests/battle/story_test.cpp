// The story scenes over the shipped story boss and wedding templates: the intro plays at every
// start of the first world while it is not completed (picture, love then steal, the world started
// when the scene is over, the boss gone 0.1 s later); the story boss of a boss battle shows the
// next world's type (0 after the last) and the skin at the world's difficulty (the list's last
// when the list is shorter); the end scene animates the boss's own animator whatever world index
// the completion drew, and the world-complete screen follows with "win" 0.2 s after it, also
// without a story boss and across a teardown.
#include <gtest/gtest.h>

#include <string>

#include "battle/story/story_systems.h"
#include "battle/world/pending_request.h"
#include "battle/world/world_systems.h"
#include "core/timers/despawn_at_timer_system.h"
#include "data/static/static_data.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "tests/battle/battle_fixture.h"

namespace battle_test {
namespace {

using namespace Client;

class StoryTest : public BattleTest {
protected:
    // The timers, the world's teardown and the story systems, in the update group's order.
    void UseStorySystems() {
        Group = std::make_unique<engine::ecs::SystemGroup>(World(), "Story test");
        Group->Add<DespawnWorldSystem>();  // 9
        Group->Add(Client::TimerSystems(World()));
        Group->Add<InitRepeatGameStorySystem>();      // 19
        Group->Add<CompleteRepeatGameStorySystem>();  // 20
        Group->Add<ShowWorldCompleteScreenSystem>();  // 21
        Client::RegisterUpdateOneFrames(*Group);
        Client::InjectUpdateGroup(*Group, Game.Objects());
        Group->Init();
    }
    // The story boss of the world's boss battle beside a section handler at (3, 2).
    Entity SpawnStoryBoss() {
        engine::GameObject& handler = Game.Scene.CreateObject("BattleSectionHandler");
        handler.GetTransform().SetPosition({3, 2, 0});
        RaiseWorldRequest<InitRepeatGameStoryRequest>(World(), {&handler.GetTransform()});
        Frame();
        return Runtime().NextBossEntity;
    }
    const CharacterProvider& Character(Entity e) { return World().Get<CharacterProvider>(e); }
    engine::anim::SkeletonAnimation& Animator(Entity e, int k) { return *Character(e).Animators.at(k); }
    std::vector<int> ActiveAnimators(Entity e) {
        std::vector<int> active;
        for (std::size_t i = 0; i < Character(e).Animators.size(); ++i)
            if (Character(e).Animators[i]->GetGameObject().ActiveSelf())
                active.push_back(static_cast<int>(i));
        return active;
    }
    const ::Data::EnemyData& Boss() { return Game.Static.BossEnemyData; }
    int SkinAt(int type, int index) { return Boss().LevelSkins.At(type).Value.at(index); }
};

TEST_F(StoryTest, TheStoryBossShowsTheNextWorldsTypeAtTheWorldsDifficulty) {
    struct Case {
        const char* name;
        int world;
        int shortList;  // the next type's list is cut to this many skins (0: as shipped)
        int animator, difficulty, skinIndex, levelOf;
    };
    const Case cases[] = {
        {"the first world, easy", 0, 0, 1, 1, 1, 1},
        {"the last world type wraps to 0, and its Id to world 0's", 5, 0, 0, 4, 4, 0},
        {"a difficulty past the skin list takes its last", 4, 2, 5, 1, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.shortList) Game.Static.BossEnemyData.LevelSkins.At(c.animator).Value.resize(c.shortList);
        const StoryBossLook look = NextStoryBossLook(Game.Static, c.world);
        EXPECT_EQ(look.Animator, c.animator);
        EXPECT_EQ(look.Difficulty, c.difficulty);
        EXPECT_EQ(look.Skin, SkinAt(c.animator, c.skinIndex));
        EXPECT_EQ(look.Level, Game.Static.Worlds[c.levelOf].Id);
    }
}

TEST_F(StoryTest, TheStoryBossStandsBesideTheSectionAsACharacterOfTheStory) {
    UseStorySystems();
    Player().WorldIdx = 5;
    engine::LogCapture log;
    const Entity boss = SpawnStoryBoss();
    ASSERT_TRUE(World().IsAlive(boss));
    EXPECT_EQ(Count<InitRepeatGameStoryRequest>() + Count<FromThisWorldMarker>(), 1)
        << "only the boss is left";
    engine::GameObject& object = *World().Get<GameObjectProvider>(boss).Value;
    EXPECT_EQ(object.GetTransform().Parent()->GetGameObject().Name(), "BattleSectionHandler");
    EXPECT_EQ(object.GetTransform().Position(), engine::Vector3(5.3f, 2, 0));
    EXPECT_EQ(World().Get<EntityLevel>(boss).Value, Game.Static.Worlds[0].Id);
    EXPECT_FALSE(World().Has<EnemyTagProvider>(boss)) << "no combatant";
    EXPECT_FALSE(Character(boss).CharacterCanvas->ActiveSelf());
    EXPECT_EQ(ActiveAnimators(boss), std::vector<int>{0});
    EXPECT_EQ(Animator(boss, 0).VisibleSkin(), engine::Str("Enemy_", SkinAt(0, 4)));
    EXPECT_EQ(Animator(boss, 0).Current(0)->Animation, "girl_love");
    EXPECT_EQ(object.Child(0).GetComponent<engine::SpriteRenderer>()->SortingOrder, 10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Story boss difficulty: 4, next world type: 0"));
}

class IntroTest : public StoryTest, public ::testing::WithParamInterface<int> {};

TEST_P(IntroTest, PlaysOnlyWhileTheFirstWorldIsNotCompleted) {
    Player().EventWorldIdx = GetParam();
    UseGameGroups();
    EnterWorld();
    const bool intro = GetParam() == 0;
    EXPECT_EQ(Count<StoryCharacterAnimator>(), intro ? 1 : 0);
    const auto& points = World().Get<WorldProvider>(First<WorldProvider>());
    EXPECT_EQ(points.WeddingArtSpawnPoint->ChildCount(), intro ? 1 : 0);
    const std::string started = "GameScreen.SetShowState true";
    if (!intro) {
        EXPECT_LT(RunUntil([&] { return TraceCount(started) == 1; }, 0.2f), 0.1f)
            << "the world starts at once";
        return;
    }
    EXPECT_EQ(points.WeddingArtSpawnPoint->GetChild(0)->GetGameObject().Name(), "Wedding");
    const Entity boss = First<StoryCharacterAnimator>();
    EXPECT_EQ(World().Get<GameObjectProvider>(boss).Value->GetTransform().Parent(),
              points.BossInstantiatePoint.Get());
    const auto& skeleton = Animator(boss, 0);
    EXPECT_EQ(ActiveAnimators(boss), std::vector<int>{0}) << "the first world's type";
    EXPECT_EQ(skeleton.Current(0)->Animation, "girl_love");
    EXPECT_EQ(skeleton.QueuedCount(0), 1);
    EXPECT_EQ(skeleton.VisibleSkin(), engine::Str("Enemy_", SkinAt(0, 0)));
    EXPECT_FALSE(World().Has<EnemyTagProvider>(boss));
    const float scene = skeleton.AnimationDuration("girl_love") + skeleton.AnimationDuration("girl_steal");
    const float start = RunUntil([&] { return TraceCount(started) == 1; }, 4.0f);
    EXPECT_NEAR(start, scene, 0.05f) << "the world starts when the scene is over";
    EXPECT_EQ(skeleton.Current(0)->Animation, "girl_steal");
    EXPECT_NEAR(start + RunUntil([&] { return !World().IsAlive(boss); }, 1.0f), scene + 0.1f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(EventWorlds, IntroTest, ::testing::Values(0, 1, 3));

struct EndSceneCase {
    const char* name;
    bool storyBoss;
    float teardownAt;  // seconds after the completion; negative: none
    bool stealPlayed;
};

class EndSceneTest : public StoryTest, public ::testing::WithParamInterface<EndSceneCase> {};

TEST_P(EndSceneTest, TheStoryBossStealsThenTheScreenOpensWithWin) {
    const EndSceneCase& c = GetParam();
    UseStorySystems();
    Player().WorldIdx = 1;
    const Entity boss = c.storyBoss ? SpawnStoryBoss() : Entity{};
    // The completion has drawn another world: the boss's own animator (type 1 + 1) plays on.
    Player().WorldIdx = 4;
    if (c.teardownAt == 0.0f) Raise<DespawnWorldRequest>();
    World().Add<CompleteRepeatGameStoryRequest>(World().NewEntity());
    Frame();
    const float steal = c.stealPlayed ? Animator(boss, 2).AnimationDuration("girl_steal") : 0.0f;
    if (c.stealPlayed) {
        EXPECT_EQ(Animator(boss, 2).Current(0)->Animation, "girl_steal");
    }
    float elapsed = 0.0f;
    if (c.teardownAt > 0.0f) {
        RunFor(c.teardownAt);
        elapsed = c.teardownAt;
        Raise<DespawnWorldRequest>();
    }
    const std::string shown = "WorldCompleteScreen.SetShowState true";
    elapsed += RunUntil([&] { return TraceCount(shown) == 1; }, 3.0f);
    EXPECT_NEAR(elapsed, steal + 0.2f, 0.04f);
    EXPECT_EQ(PlayCount(Game, "tone_win"), 1);
    EXPECT_EQ(Count<ShowWorldCompleteScreenRequest>() + Count<CompleteRepeatGameStoryRequest>(), 0);
    if (c.teardownAt >= 0.0f) {
        EXPECT_FALSE(World().IsAlive(boss));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndSceneTest,
    ::testing::Values(EndSceneCase{"TheStoryBossStealsTheBride", true, -1.0f, true},
                      EndSceneCase{"WithoutAStoryBossTheScreenStillComes", false, -1.0f, false},
                      EndSceneCase{"ATeardownWithTheCompletionSkipsTheScene", true, 0.0f, false},
                      EndSceneCase{"ATeardownDuringTheSceneKeepsTheScreen", true, 0.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace battle_test
