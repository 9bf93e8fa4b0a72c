// The hero's set-up at a world start and the ride between battles: the set-up acts once per world,
// the ride-in and the ride move their pieces on time, the section and the enemies are replaced
// halfway, the hero lands, and a shooting level or the hero's turn follows by the three clauses.
#include <gtest/gtest.h>

#include "battle/hero/hero_systems.h"
#include "battle/story/story_requests.h"
#include "battle/turns/turn_components.h"
#include "battle/waves/wave_components.h"
#include "battle/world/pending_request.h"
#include "core/factory/shared_components.h"
#include "core/visual/infinite_parallax.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "shooting/level/level_requests.h"
#include "tests/battle/battle_fixture.h"

namespace battle_test {
namespace {

using namespace Client;

// Steps whole frames and compares the seconds RunUntil returns with the expected moments of the
// ride-in and the ride. Most tests set the player's wave and battle indexes, let the hero finish
// its start, clear the enemies, raise HeroMoveToTheNextBattleRequest and wait for a component that
// marks the next stage. The order matters: the indexes must be in place before the ride request,
// because they decide between a shooting level and the hero's turn. Two tests skip the full game
// and run one system on entities made by hand.
constexpr float kNear = 0.02f;

// The world is entered before each test body, so a test here can change the player's state but not
// the templates the world starts from. Tests that need another start derive from BattleTest
// directly.
class HeroRideTest : public BattleTest {
protected:
    void SetUp() override {
        UseGameGroups();
        EnterWorld();
    }
    Entity Hero() { return First<HeroTagProvider>(); }
    const BattleViewProvider& View() { return World().Get<BattleViewProvider>(First<BattleViewProvider>()); }
    float X(const engine::Ref<engine::Transform>& t) { return t->Position().x; }
    // Ask again after each stage: the entry describes what track 0 plays at the moment of the
    // call.
    const engine::anim::TrackEntry* HeroTrack() {
        return World().Get<CharacterProvider>(Hero()).Animators[0]->Current(0);
    }
    // From the world start to the hero's first turn.
    void RideIn() {
        // InitedMarker comes about 2 s after the world start: 1 s until the set-up, then 1 s of
        // riding in.
        RunUntil([&] { return World().Has<InitedMarker>(Hero()); });
    }
    // Takes the enemies away without a fight, so enemies found after the ride must belong to the
    // next battle.
    void DespawnEnemies() {
        for (Entity e : All<EnemyTagProvider>()) Game.Factory->Despawn(e);
    }
    float Offset() const { return Game.Balance.BackgroundOffset.x; }
};

TEST_F(HeroRideTest, TheHeroRidesInIdlesAndTakesItsFirstTurnOncePerWorld) {
    // RunUntil returns the time of its own call, so the two waits in this test are measured
    // separately, 1 s each.
    const float setUp = RunUntil([&] { return World().Has<Timer<HeroStartWorldTimer>>(Hero()); });
    EXPECT_NEAR(setUp, 1.0f, kNear) << "after the world start's 1 s";
    EXPECT_EQ(Runtime().HeroEntity, Hero());
    // The set-up gives all upgrades an entry, so the count matches the static list; Fury's 0 is
    // used again at the end of the test.
    EXPECT_EQ(Player().UpgradesLevel.Count(), static_cast<int>(Game.Static.AllUpgrades.size()));
    EXPECT_EQ(Player().UpgradesLevel.At(Client::Data::UpgradeType::Fury), 0);
    EXPECT_TRUE(Player().BattleUpgrades.Empty());
    EXPECT_TRUE(World().Has<StatsComponent>(Hero()));
    EXPECT_TRUE(View().WindVfx->IsPlaying());
    // The reference is kept across the ride-in, so the later checks read the same component's
    // current flags.
    const auto& layers = World().Get<ParallaxProvider>(First<ParallaxProvider>());
    EXPECT_TRUE(layers.Value->isMoving);
    EXPECT_TRUE(layers.SkyLayer->isMoving);

    const float done = RunUntil([&] { return World().Has<InitedMarker>(Hero()); });
    EXPECT_NEAR(done, 1.0f, kNear);
    EXPECT_NEAR(X(View().BattleSectionHandler), 0.0f, 1e-3f);
    // The ride-in carries the run section out to the left, hence the minus sign; the ride between
    // battles brings it in from the right.
    EXPECT_NEAR(X(View().RunSectionHandler), -Offset(), 1e-3f);
    EXPECT_NEAR(X(View().BackgroundHandler), -10.2f, 1e-3f);
    EXPECT_EQ(HeroTrack()->Animation, "idle");
    EXPECT_TRUE(World().Get<CharacterProvider>(Hero()).CharacterCanvas->ActiveSelf());
    EXPECT_TRUE(World().Has<MyTurn>(Hero()));
    // The full delay is still there because RunUntil stops in the frame that adds the timer,
    // before any of it is counted down.
    EXPECT_FLOAT_EQ(World().Get<Timer<DelayTimer>>(Hero()).Value, Game.Balance.HeroTurnDelayTime);
    EXPECT_FALSE(World().Has<AttackRequest>(Hero())) << "the turn engine starts the first turn";
    EXPECT_FALSE(layers.Value->isMoving);
    EXPECT_TRUE(layers.SkyLayer->isMoving) << "nothing stops the sky";
    EXPECT_FALSE(View().WindVfx->IsPlaying());
    RunFor(1.0f);
    const auto& wedding = World().Get<WorldProvider>(First<WorldProvider>()).WeddingArtSpawnPoint;
    EXPECT_NEAR(X(wedding), -10.2f, 1e-3f);

    // The turn delay ends on the hero again; the set-up is not repeated.
    Player().UpgradesLevel.Set(Client::Data::UpgradeType::Fury, 1);
    // Level 1 works as a marker: a second set-up would write the 0 checked above over it.
    RunFor(1.0f);
    EXPECT_EQ(Player().UpgradesLevel.At(Client::Data::UpgradeType::Fury), 1);
}

// Times add up from the request: the swap at 1.5 s, the landing at 3 s and, one more second later,
// the turn at 4 s.
TEST_F(HeroRideTest, TheRideReplacesTheSectionHalfwayLandsAtThreeSecondsAndStartsTheTurnAtFour) {
    Player().WaveIdx = 1;  // two battles: the ride after the first leads to the second
    RideIn();
    DespawnEnemies();
    // Index 1 is the second and last battle of this wave, but not a boss battle, so the ride must
    // end in the hero's turn.
    Player().BattleIdx = 1;  // the first battle is won
    // Taken before the request, since the same lookup finds the new section after the swap.
    const Entity oldSection = First<BattlePositionsProvider>();
    RaiseWorldRequest<HeroMoveToTheNextBattleRequest>(World());
    Frame();
    const Entity view = First<BattleViewProvider>();
    EXPECT_EQ(HeroTrack()->Animation, "walk_horse");
    EXPECT_EQ(TraceCount("GameScreen.ShowJourneyInProgressText"), 1);
    EXPECT_EQ(TraceCount("GameScreen.UpdateMoveProgressBar 0 3"), 1);
    EXPECT_TRUE(World().Has<Timer<StartTaskTimer>>(view));
    EXPECT_TRUE(World().Get<ParallaxProvider>(First<ParallaxProvider>()).Value->isMoving);
    // The tolerance is wider than at the end of a move because the section may already have taken
    // its first step in this frame.
    EXPECT_NEAR(X(View().RunSectionHandler), Offset(), 0.2f) << "the run section comes in from the right";

    const float swap = RunUntil([&] { return !World().IsAlive(oldSection); });
    EXPECT_NEAR(swap, 1.5f, kNear);
    EXPECT_NEAR(X(View().BattleSectionHandler), Offset(), 0.2f) << "the new section rides in from the right";
    // The old section's points must be gone by now, or they would be counted together with the new
    // ones.
    EXPECT_EQ(Count<EnemyPoint>(), 14);
    // The extra parentheses keep the commas between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((Count<InitBattleRequest, IncrementRequest, FromThisWorldMarker>()), 1);
    EXPECT_EQ(Count<InitRepeatGameStoryRequest>(), 0) << "no boss battle ahead";
    // The enemies are looked up one frame after the swap; the landing sum below adds this frame
    // back as kFrame.
    Frame();
    const auto enemies = All<EnemyTagProvider, InitedMarker>();
    ASSERT_FALSE(enemies.empty()) << "the next battle's enemies come with the new section";
    auto xOf = [&](Entity e) {
        return World().Get<GameObjectProvider>(e).Value->GetTransform().Position().x;
    };
    // An enemy put straight at its final place would fail here; it has to start out on the right
    // with the section.
    EXPECT_GT(xOf(enemies[0]), Offset() - 1.0f);

    // Total time since the request: about 1.5 s to the swap, the single frame above, then the rest
    // of the way to 3 s.
    const float landing =
        swap + kFrame + RunUntil([&] { return World().Has<Timer<EnableCanvasTimer>>(Hero()); });
    EXPECT_NEAR(landing, 3.0f, kNear);
    EXPECT_EQ(HeroTrack()->Animation, "go_ground");
    EXPECT_NEAR(X(View().BattleSectionHandler), 0.0f, 1e-3f);
    const Entity point = World().Get<MyCurrentPoint>(enemies[0]).Value;
    EXPECT_NEAR(xOf(enemies[0]), World().Get<EnemyPoint>(point).Point->Position().x, 1e-3f);
    // Needed besides the check against the point: enemy and point would also agree if both had
    // stayed out on the right.
    EXPECT_LT(xOf(enemies[0]), 3.5f) << "the enemies rode in with their section";
    EXPECT_NEAR(X(View().RunSectionHandler), Offset(), 1e-3f);
    EXPECT_NE(Game.Scene.Find("World_0/RunSectionHandler/RunSection_0"), nullptr);
    EXPECT_FALSE(World().Get<ParallaxProvider>(First<ParallaxProvider>()).Value->isMoving);
    EXPECT_EQ(TraceCount("GameScreen.HideJourneyInProgressText"), 1);

    // A request left from the hero's first turn would end the next wait at once and hide the real
    // start of this turn.
    World().Del<AttackRequest>(Hero());
    const float turn = RunUntil([&] { return World().Has<AttackRequest>(Hero()); });
    EXPECT_NEAR(turn, 1.0f, kNear);
    EXPECT_TRUE(World().Has<MyTurn>(Hero()));
    EXPECT_FLOAT_EQ(World().Get<Timer<DelayTimer>>(Hero()).Value, Game.Balance.HeroTurnDelayTime);
    EXPECT_EQ(Count<SpawnShootingLevelRequest>(), 0);
}

TEST_F(HeroRideTest, TheRideToTheBossBattleCallsTheStoryBossAndAShootingLevel) {
    Player().WaveIdx = Runtime().WavesAmount() - 1;
    RideIn();
    DespawnEnemies();
    // The index already names the battle ahead: in a last wave of three battles it is 2, the boss
    // battle.
    Player().BattleIdx = Runtime().BattlesAmount() - 1;  // the battle before the boss is won
    RaiseWorldRequest<HeroMoveToTheNextBattleRequest>(World());
    // Just past the swap at 1.5 s, so the story request has been raised and also taken.
    RunFor(1.55f);
    // Halfway, the story boss comes with the boss battle's section, beside it.
    EXPECT_EQ(Count<InitRepeatGameStoryRequest>(), 0);
    const Entity story = Runtime().NextBossEntity;
    ASSERT_TRUE(World().IsAlive(story));
    EXPECT_TRUE(World().Has<FromThisWorldMarker>(story));
    // As a child of the section handler the boss moves with the section for the rest of the ride.
    EXPECT_EQ(World().Get<GameObjectProvider>(story).Value->GetTransform().Parent(),
              View().BattleSectionHandler.Get());
    // The shooting level takes its requests in the frame after they are raised.
    RunUntil([&] { return Count<SpawnShootingLevelRequest>() > 0; }, 2.6f);
    // RunUntil stops in the frame that raises the requests, so both can still be counted here; its
    // 2.6 s limit reaches to 4.15 s, a little past the ride's end.
    EXPECT_EQ((Count<SpawnShootingLevelRequest, FromThisWorldMarker>()), 1);
    EXPECT_EQ((Count<StartShootingLevelRequest, FromThisWorldMarker>()), 1);
    EXPECT_FALSE(World().Has<AttackRequest>(Hero()));
}

TEST_F(HeroRideTest, AResumedWorldEntersWithoutAShootingLevel) {
    Player().WaveIdx = 2;        // resumed in a later wave: no shooting level opens the world
    bool shootingLevel = false;  // a request lives at least to the end of the frame it is raised in
    bool heroTurn = false;       // the battle plays on, so the turn passes to the enemies after it
    for (int frame = 0; frame < 300; ++frame) {
        Frame();
        // Sampled in each frame and kept with |=, because a request or a turn that has come and
        // gone would not show after the loop.
        shootingLevel |= Count<SpawnShootingLevelRequest>() > 0;
        heroTurn |= World().Has<MyTurn>(Hero());
    }
    EXPECT_FALSE(shootingLevel);
    EXPECT_TRUE(heroTurn);
}

// One row of the decision table; wave and battle count from 0, and shooting is the expected
// answer.
struct DecisionCase {
    const char* name;
    int wave, battle;
    bool shooting;
};

// Checks the rule and the system that acts on it together. In a wave of two battles the indexes
// are 0 and 1, so 2 is past its end and gives a shooting level; battle 0 gives one in wave 1 but
// not in wave 0.
TEST(ShootingLevelDecision, EachClauseInItsOrder) {
    // Four waves of 1, 2, 2 and 3 battles.
    const DecisionCase cases[] = {
        {"first battle of the first wave", 0, 0, false}, {"first battle of a later wave", 1, 0, true},
        {"second battle of a wave", 1, 1, false},        {"an index past the wave's end", 1, 2, true},
        {"the battle before the boss", 3, 1, false},     {"the boss battle", 3, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each row, so requests from an earlier row cannot add to the counts.
        CaseGame<StartNextBattleOrShootingLevelSystem> run;
        auto& game = run.Game;
        game.Player.WaveIdx = c.wave;
        game.Player.BattleIdx = c.battle;
        EXPECT_EQ(IsShootingLevelDue(game.Shared), c.shooting);
        const Entity view = game.World.NewEntity();
        game.World.Add<BattleViewProvider>(view);
        // The finished delay on the view is what the system waits for; adding the event by hand
        // saves running the ride.
        game.World.Add<TimerDoneEvent<DelayTimer>>(view);
        const Entity hero = game.World.NewEntity();
        game.World.Add<HeroTagProvider>(hero);
        run.Group.Run();
        EXPECT_EQ(run.Count<SpawnShootingLevelRequest>(), c.shooting ? 1 : 0);
        EXPECT_EQ(run.Count<StartShootingLevelRequest>(), c.shooting ? 1 : 0);
        EXPECT_EQ(game.World.Has<AttackRequest>(hero), !c.shooting);
        EXPECT_EQ(game.World.Has<MyTurn>(hero), !c.shooting);
    }
}

// The segment is the battle index less one, held at 0: index 3 gives 2, index 1 gives 0 and index
// 0 stays at 0.
TEST_F(BattleTest, TheRideBarFillsTheSegmentAfterTheBattleJustWon) {
    Use<HeroMoveToTheNextBattleFirstStepSystem>();
    // No world is entered here, so the view, the hero and the parallax are spawned by hand.
    Game.Factory->Spawn("BattleView", {}, engine::Quaternion::Identity());
    Game.Factory->Spawn("Hero", {}, engine::Quaternion::Identity());
    Game.Factory->Spawn("Parallax_0", {}, engine::Quaternion::Identity());
    // The first pair sets the element type of the list, which lets the others be plain braces.
    for (auto [battle, segment] : {std::pair{0, 0}, {1, 0}, {2, 1}, {3, 2}}) {
        Player().BattleIdx = battle;
        RaiseWorldRequest<HeroMoveToTheNextBattleRequest>(World());
        Frame();
        // Reads the last trace entry, so the bar's update has to be the final screen call of the
        // frame.
        EXPECT_EQ(Trace().back(), engine::Str("GameScreen.UpdateMoveProgressBar ", segment, " 3")) << battle;
    }
}

TEST_F(BattleTest, AHeroWithoutItsAnimatorAndShootPointIsNamedOnceAndStillPlays) {
    std::vector<std::string> errors;
    // The template must be replaced before the world is entered, because the hero is spawned from
    // it then. It leaves out Animators and ShootPoint but keeps the canvas parts.
    ASSERT_TRUE(Game.Templates.Add("Hero", engine::Json::parse(R"({"name": "Hero", "components": [
        {"type": "MonoEntity"}, {"type": "GameObjectMonoProvider"}, {"type": "HeroTagMonoProvider"},
        {"type": "CharacterMonoProvider", "Value": {"CharacterCanvas": "Canvas", "View": "", "HpBar": "Canvas#Image",
         "HpHighlightBar": "Canvas#Image", "HpText": "Canvas#Text", "ArmorPanel": "Canvas", "ArmorText": "Canvas#Text"}}],
        "children": [{"name": "Canvas", "components": [{"type": "Image"}, {"type": "Text"}]}]})"),
                                   "test", errors));
    UseGameGroups();
    // Capturing starts before the world is entered, so an error from the hero's set-up is caught
    // too.
    engine::LogCapture log;
    EnterWorld();
    Player().WaveIdx = 1;
    const Entity hero = First<HeroTagProvider>();
    RunUntil([&] { return World().Has<InitedMarker>(hero); });
    Player().BattleIdx = 1;  // the first of the wave's two battles is won
    RaiseWorldRequest<HeroMoveToTheNextBattleRequest>(World());
    RunFor(4.1f);
    // Counted after both the ride-in and a full ride: one message names both empty fields, and
    // later steps that meet them add no error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Error,
        "InitWorldSystem: template 'Hero': CharacterProvider leaves Animators[0] and ShootPoint empty"));
    EXPECT_TRUE(World().Has<AttackRequest>(hero));
}

}  // namespace
}  // namespace battle_test
