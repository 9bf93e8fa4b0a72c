// The shooting level's frame: the start one frame after its requests, the rounds, the end with
// its reward share, the hand-back once nothing is left in flight, the despawn of everything the
// level placed, a level not played, and levels torn down with their world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "battle/turns/turn_components.h"
#include "battle/upgrades/upgrade_components.h"
#include "core/state/game_state.h"
#include "core/tutorial/tutorial_requests.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "shooting/level/level_systems.h"
#include "shooting/loot/loot_components.h"
#include "tests/shooting/shooting_fixture.h"

namespace {

using Client::Data::GameStateType;
using Client::Data::UpgradeType;
using Client::ECS::CurrentGame::Mining::LootTag;
using shooting_test::ShootingFixture;

// Adds lookups and two ways to move time on to the fixture. Tests follow one sequence: StartLevel,
// one Frame for the state to become InShooting, PlayToTheEnd, then WaitForTheHandBack.
class LevelLifeCycleTest : public ShootingFixture {
protected:
    // Null when the entity carries no object link. Callers that dereference the result need an
    // entity that was spawned with an object.
    engine::GameObject* ObjectOf(engine::ecs::Entity e) {
        auto* link = game.World.TryGet<GameObjectProvider>(e);
        return link ? link->Value.Get() : nullptr;
    }
    // Null when no entity has the view component, which the tests read as the level being
    // despawned.
    engine::GameObject* View() {
        auto& views = game.World.Filter<engine::ecs::Inc<::ShootingViewProvider>>();
        return views.Empty() ? nullptr : ObjectOf(views.First());
    }
    // Needs a spawned gun, since the provider is used without a check.
    std::string GunText() { return First<::ShootingTrajectoryProvider>()->BulletsAmountText->GetText(); }
    // The level played to its end: every round's drum fired and counted out.
    void PlayToTheEnd() {
        // Each pass is one round, and the closing Frame either refills the drum for another or
        // ends the level; one extra shot therefore makes two passes. Before the state is
        // InShooting the loop does nothing, which is why callers run a Frame after StartLevel.
        while (game.Runtime().CurrentGameStateType == GameStateType::InShooting) {
            flight.FireDrum();
            while (game.Runtime().ProjectilesOnLevel > 0) flight.Out();
            Frame();
        }
    }
    // The hand-back after the end: the 1 s hold and the frame that acts.
    void WaitForTheHandBack() { Frames(4, 0.26f); }
};

// Follows the start frame by frame with leftovers of an earlier level in the runtime data, so that
// a value the start fails to reset shows up.
TEST_F(LevelLifeCycleTest, StartsOneFrameAfterItsRequestsAndShowsTheNumberBeforeTheLoadedProjectile) {
    game.Player.Projectiles = 5;
    game.Player.ShootingLevelIdx = 2;
    game.Runtime().ProjectilesOnLevel = 3;  // left in flight by a level torn down earlier
    // This and the money below must be back at 0 after the start frame, as checked further down.
    game.Runtime().ExtraShoots = 2;
    game.Runtime().ShootingLevelMoney = 40;
    // Frame 0: the battle raises both requests after the spawn group ran; the start finds no gun.
    game.Raise(Client::StartShootingLevelRequest{});
    Frame();
    EXPECT_EQ(Count<Client::StartShootingLevelRequest>(), 1) << "kept for the view";
    EXPECT_EQ(View(), nullptr);
    game.Raise(Client::SpawnShootingLevelRequest{});

    Frame();  // frame 1: spawned at 11c, started at 70
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->GetTransform().Position(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(View()->GetTransform().Parent(), &worldObject->GetTransform());
    EXPECT_EQ(game.Runtime().LastShootingLevelIdx, 2);
    // Both requests are consumed in the frame that acts on them, so the next frame cannot start
    // the level twice.
    EXPECT_EQ(Count<Client::SpawnShootingLevelRequest>() + Count<Client::StartShootingLevelRequest>(), 0);
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_EQ(Count<Client::GenerateBlocksRequest>() + Count<Client::SpawnBlocksRequest>(), 0)
        << "the field is placed in the start frame";
    EXPECT_EQ(Count<Client::CalculateShootingLevelRequest>(), 1);
    EXPECT_EQ(Count<Client::StartTutorialRequest>(), 1) << "HowToShoot is not done yet";
    // The state change is still only a request here; it takes effect in the next frame.
    EXPECT_EQ(Count<SetGameStateRequest>(), 1);

    engine::ecs::Entity loaded = flight.Loaded();
    // Generation 0 marks the absence of an entity, so the position lookup below needs this to
    // hold.
    ASSERT_NE(loaded.Generation, 0u);
    const engine::Vector3 start = First<::ShootingViewProvider>()->StartShootingPoint->Position();
    EXPECT_EQ(ObjectOf(loaded)->GetTransform().Position(), start);
    EXPECT_EQ(game.Runtime().StartLevelBullets, 5);
    // Loading takes one projectile out of the hand, 5 to 4, while the gun's text still shows 5
    // because it is written before the loading.
    EXPECT_EQ(game.Player.Projectiles, 4);
    EXPECT_EQ(GunText(), "5");
    EXPECT_EQ(game.Runtime().ExtraShoots, 0);
    EXPECT_EQ(game.Runtime().ShootingLevelMoney, 0.0);
    EXPECT_EQ(game.Runtime().CurrentShootingLevelReward, 0.0);
    // The loaded projectile does not count as in flight until it is fired, so the stale 3 becomes
    // 0 and not 1.
    EXPECT_EQ(game.Runtime().ProjectilesOnLevel, 0);
    const std::vector<std::string> display = {"GameScreen.HideWaveProgression",
                                              "GameScreen.ShowLevelMoneyPanel",
                                              "GameScreen.UpdateHealButtonState false 0",
                                              "GameScreen.HideBulletsText",
                                              "GameScreen.UpdateBulletText",
                                              "GameScreen.TurnHealButton false",
                                              "GameScreen.UpdateExtraShootsText 0"};
    // The search wants the calls as one unbroken run; another call in between would fail it just
    // as a changed order would.
    auto at = std::search(game.Trace.begin(), game.Trace.end(), display.begin(), display.end());
    EXPECT_NE(at, game.Trace.end()) << "the display of a level start, in order";

    Frame();  // frame 2: the state and the shooting camera
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InShooting);
    ASSERT_FALSE(game.Camera.Calls.empty());
    EXPECT_EQ(game.Camera.Calls.back(), Client::Data::CameraType::ShootingLevel);
}

// With an empty hand the level is spawned and given back within a single frame. The hero gets the
// turn directly, and nothing that belongs to a played level happens: no index step, no new reward
// share, no upgrades.
TEST_F(LevelLifeCycleTest, NoProjectileInHandHandsBackAtOnceAndTheHeroTurnBegins) {
    game.Player.ShootingLevelIdx = 1;
    game.Player.ShootingLevelRewardPercent = 0.3f;
    engine::LogCapture log;
    StartLevel(0);

    EXPECT_EQ(View(), nullptr) << "despawned in the start frame";
    EXPECT_EQ(Count<::ShootingTrajectoryProvider>() + Count<::ShootingLevelExitProvider>(), 0);
    EXPECT_EQ(Count<::ProjectileProvider>(), 0);
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_EQ(Count<Client::GenerateBlocksRequest>() + Count<Client::CalculateShootingLevelRequest>(), 0);
    // The request is already gone by the end of the frame, so the log line below is the evidence
    // that the return ran.
    EXPECT_EQ(Count<Client::ReturnFromShootingLevelRequest>(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ReturnFromShootingLevelSystem"));
    ASSERT_TRUE(game.World.Has<Client::MyTurn>(hero));
    EXPECT_TRUE(game.World.Get<Client::MyTurn>(hero).TurnObjects.empty());
    EXPECT_FLOAT_EQ(game.World.Get<Client::Timer<Client::DelayTimer>>(hero).Value, 0.6f);
    EXPECT_TRUE(game.World.Has<Client::AttackRequest>(hero));
    // A played level moves this index on by one at the hand-back; here it has to stay.
    EXPECT_EQ(game.Player.ShootingLevelIdx, 1);
    EXPECT_EQ(game.Player.ShootingLevelRewardPercent, 0.3f);
    EXPECT_EQ(Count<Client::InitUpgradesRequest>(), 0);

    Frame();
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InBattle);
    EXPECT_FALSE(game.Screens.IsShown(Client::ScreenKind::ChooseUpgradeScreen));
}

// Covers the run in which two projectiles leave together. Both exits are handled when nothing is
// left in flight, so without a guard a round could end twice, spending a second refill or raising
// a second transition.
TEST_F(LevelLifeCycleTest, AnExtraShotRefillsTheDrumAndTwoOutsInOneRunActOnce) {
    StartLevel(3);
    Frame();
    game.Runtime().ExtraShoots = 1;  // won on a bonus block
    flight.FireDrum();
    // One of three is out, so two are still in flight and the round must go on.
    flight.Out();
    Frame();
    EXPECT_EQ(game.Runtime().ExtraShoots, 1) << "a projectile is still in flight";

    // The last two leave in one run: the first ends the round, the second finds the drum full.
    flight.Out();
    flight.Out();
    Frame();
    EXPECT_EQ(game.Runtime().ExtraShoots, 0);
    // Had the second exit acted too, with no extra shot left, the level would have ended instead
    // of standing here with 2 in hand and one loaded.
    EXPECT_EQ(game.Player.Projectiles, 2) << "refilled to 3, one loaded";
    EXPECT_EQ(GunText(), "3") << "the counters show the refilled number";
    EXPECT_EQ(game.Screens.GameScreenStandIn.ExtraShootsText, "0");
    EXPECT_NE(flight.Loaded().Generation, 0u) << "the next round's projectile is loaded";
    EXPECT_EQ(Count<Client::StartNextShootingLevelRoundRequest>(), 0);
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InShooting);

    // The next round ends the level; two outs in its last run raise one transition.
    flight.FireDrum();
    while (game.Runtime().ProjectilesOnLevel > 2) flight.Out();
    // Handles the earlier exit on its own, so that exactly two remain for the last run.
    Frame();
    flight.Out();
    flight.Out();
    Frame();
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InBattle);
    EXPECT_EQ(game.Runtime().PreviousGameStateType, GameStateType::Init) << "written directly, no request";
    EXPECT_EQ(Count<Client::ShootingLevelTransitionRequest>(), 1);
    EXPECT_EQ(Count<Client::InitUpgradesRequest>(), 1);
    auto& transition = game.World.Filter<engine::ecs::Inc<Client::ShootingLevelTransitionRequest>>();
    // Still the full second in the frame that created it; the countdown begins afterwards.
    EXPECT_FLOAT_EQ(game.World.Get<Client::Timer<Client::DelayTimer>>(transition.First()).Value, 1.0f);
    EXPECT_FALSE(First<::ShootingTrajectoryProvider>()->CirclesParent->GetGameObject().ActiveSelf());
}

// A pause that takes effect in the run the last projectile leaves keeps that exit: the level ends
// once it plays on; a leave from the pause forgets it.
class PausedExitTest : public LevelLifeCycleTest, public testing::WithParamInterface<bool> {};

// Runs once for playing on and once for leaving. Both see the same exit during the pause and
// differ only in the one frame spent in the main menu.
TEST_P(PausedExitTest, AnExitSeenWhilePausedEndsTheLevelOnlyWhenItPlaysOn) {
    const bool leave = GetParam();
    StartLevel(1);
    Frame();
    flight.FireDrum();
    // Written directly instead of requested, so the systems already find the pause when they
    // handle the exit below.
    game.Runtime().CurrentGameStateType = GameStateType::Pause;
    while (game.Runtime().ProjectilesOnLevel > 0) flight.Out();
    // Two frames, so the exit has to be remembered beyond the frame in which it happened.
    Frames(2);
    EXPECT_EQ(Count<Client::ShootingLevelTransitionRequest>(), 0) << "nothing ends while paused";
    if (leave) {
        // One frame in a state that is neither shooting nor pause is enough to drop the remembered
        // exit.
        game.Runtime().CurrentGameStateType = GameStateType::MainMenu;
        Frame();
    }
    game.Runtime().CurrentGameStateType = GameStateType::InShooting;
    Frame();
    EXPECT_EQ(Count<Client::ShootingLevelTransitionRequest>(), leave ? 0 : 1);
    EXPECT_EQ(game.Runtime().CurrentGameStateType,
              leave ? GameStateType::InShooting : GameStateType::InBattle);
    // A further frame checks that the remembered exit was cleared on use: the count stays at 1 and
    // does not grow to 2.
    Frame();
    EXPECT_EQ(Count<Client::ShootingLevelTransitionRequest>(), leave ? 0 : 1) << "the exit acts once";
}
INSTANTIATE_TEST_SUITE_P(ContinuedOrLeft, PausedExitTest, testing::Bool());

// The speed has to be restored on both ways out of a round, the refill and the level's end, and
// not before the last projectile has left.
TEST_F(LevelLifeCycleTest, TheEndOfARoundWhileSpedUpSetsTheSpeedBack) {
    for (bool extraShot : {true, false}) {
        SCOPED_TRACE(extraShot ? "a refill" : "the level's end");
        StartLevel(2);
        Frame();
        game.Runtime().ExtraShoots = extraShot ? 1 : 0;
        game.Runtime().IsGameSpeedUp = true;
        // The flag and the engine's time scale are separate values, so the test sets both and
        // later expects both to be reset.
        engine::Time::SetTimeScale(2.5f);
        flight.FireDrum();
        flight.Out();
        Frame();
        EXPECT_EQ(engine::Time::TimeScale(), 2.5f) << "one still in flight";
        flight.Out();
        Frame();
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_FALSE(game.Runtime().IsGameSpeedUp);
        // After a refill this plays the second round. After the level's end the state is already
        // InBattle and the call returns at once.
        PlayToTheEnd();
        WaitForTheHandBack();
    }
}

TEST_F(LevelLifeCycleTest, TheHandBackWaitsForLootAndCollectionTexts) {
    StartLevel(1);
    Frame();
    auto coin = game.World.NewEntity();
    // A bare entity with the tag and no object is enough: the wait depends on the component, not
    // on anything visible.
    game.World.Add<LootTag>(coin);
    PlayToTheEnd();
    WaitForTheHandBack();
    // The hold is over by now, so the request that remains shows that loot alone keeps the
    // hand-back waiting.
    EXPECT_EQ(Count<Client::ShootingLevelTransitionRequest>(), 1) << "a coin still rolls";
    EXPECT_FALSE(game.Screens.IsShown(Client::ScreenKind::ChooseUpgradeScreen));

    // The coin is collected; its "+" text pops up.
    game.World.Destroy(coin);
    // With the loot gone, the text becomes the one thing left that can hold the hand-back.
    game.Raise(Client::WorldUiCurrencyTag{});
    Frame();
    EXPECT_EQ(Count<Client::ShootingLevelTransitionRequest>(), 1);
    game.World.DelAll<Client::WorldUiCurrencyTag>();

    // Cleared so that the calls found below belong to the hand-back's own frame.
    game.Trace.clear();
    Frame();
    EXPECT_EQ(Count<Client::ShootingLevelTransitionRequest>(), 0);
    EXPECT_TRUE(game.Screens.IsShown(Client::ScreenKind::ChooseUpgradeScreen));
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_EQ(game.Player.ShootingLevelIdx, 1);
    EXPECT_FALSE(game.Screens.GameScreenStandIn.LevelMoneyPanelShown);
    EXPECT_TRUE(game.Screens.GameScreenStandIn.BulletsTextShown);
    EXPECT_TRUE(Traced("GameScreen.HideSpeedUpPanel"));
    EXPECT_EQ(View(), nullptr) << "despawned in the hand-back's frame";
    // State and camera follow one frame after the hand-back, just as they do at the level's start.
    Frame();
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InBattle);
    EXPECT_EQ(game.Camera.Calls.back(), Client::Data::CameraType::Battle);
}

TEST_F(LevelLifeCycleTest, TheHandBackTurnsTheHealButtonBackOnlyWithHealsInHand) {
    for (int heals : {0, 2}) {
        SCOPED_TRACE(heals);
        game.Player.HealAmount = heals;
        StartLevel(1);
        Frame();
        // Forced off, so that an active button afterwards can come only from the hand-back.
        game.Screens.GameScreenStandIn.HealButtonActive = false;
        PlayToTheEnd();
        game.Trace.clear();
        WaitForTheHandBack();
        EXPECT_EQ(game.Screens.GameScreenStandIn.HealButtonActive, heals > 0);
        EXPECT_EQ(Traced("GameScreen.UpdateHealButtonState true 0"), heals > 0);
        EXPECT_EQ(Traced("GameScreen.TurnHealButton true"), heals > 0);
    }
}

// The bonus does not grow with the upgrade: level 3 gives the same 6 as level 1, and level 0 gives
// none.
TEST_F(LevelLifeCycleTest, StartBulletsAddsSixProjectilesAtEveryHandBack) {
    struct Case {
        int level;
        int added;
    };
    for (Case c : {Case{0, 0}, Case{1, 6}, Case{3, 6}}) {
        SCOPED_TRACE(c.level);
        game.Player.UpgradesLevel[UpgradeType::StartBullets] = c.level;
        // The hand is set anew for each pass, so the six added by one case are not carried into
        // the next.
        StartLevel(2);
        Frame();
        PlayToTheEnd();  // nothing collected
        EXPECT_EQ(game.Player.Projectiles, 0);
        WaitForTheHandBack();
        EXPECT_EQ(game.Player.Projectiles, c.added);
    }
}

TEST_F(LevelLifeCycleTest, TheHandBackShowsTheWaveDisplayOfTheNextBattle) {
    // Worlds of EventWorldIdx 0 have 3 waves of 1, 2 and 3 battles; the boss ends the last one.
    struct Case {
        // Both are zero-based, while the displayed wave counts from one: wave 1 appears as 2 of 3.
        // Wave 2 with battle 2 is the third battle of the third wave, and so the boss.
        int wave, battle;
        std::vector<std::string> display;
    };
    const Case cases[] = {
        {1,
         0,
         {"GameScreen.InitProgressBarForWave 3", "GameScreen.UpdateWaveText 2 3",
          "GameScreen.ShowWaveProgression"}},
        {2,
         0,
         {"GameScreen.InitProgressBarForWave 3", "GameScreen.UpdateWaveText 3 3",
          "GameScreen.ShowWaveProgression"}},
        {2, 2, {"GameScreen.ShowBossWaveProgression"}},
    };
    for (const Case& c : cases) {
        // Puts both indices into one number for the failure message, such as 22 for the boss case.
        SCOPED_TRACE(c.wave * 10 + c.battle);
        game.Player.WaveIdx = c.wave;
        game.Player.BattleIdx = c.battle;
        ASSERT_EQ(game.Runtime().WavesAmount(), 3);
        StartLevel(1);
        Frame();
        PlayToTheEnd();
        game.Trace.clear();
        WaitForTheHandBack();
        auto at = std::search(game.Trace.begin(), game.Trace.end(), c.display.begin(), c.display.end());
        EXPECT_NE(at, game.Trace.end());
        // The boss row is the only one with a single call, so its size doubles as the mark for the
        // boss display. The other rows must not show that display at all.
        EXPECT_EQ(Traced("GameScreen.ShowBossWaveProgression"), c.display.size() == 1);
    }
}

TEST_F(LevelLifeCycleTest, TheRewardShareIsMoneyOverThePotentialRewardAndAZeroRewardKeepsTheLastOne) {
    struct Case {
        double money, reward;
        float expected;
        bool warned;
    };
    // 30 of 120 gives 0.25, and 0 of 80 is a real share of 0 that replaces the old one. With a
    // reward of 0 the division would give NaN or infinity, so the earlier 0.6 is kept and a
    // warning logged.
    for (Case c : {Case{30, 120, 0.25f, false}, Case{0, 0, 0.6f, true}, Case{5, 0, 0.6f, true},
                   Case{0, 80, 0.0f, false}}) {
        SCOPED_TRACE(c.reward);
        // Set again in each pass, because the one before may have overwritten it, as the first
        // does with 0.25.
        game.Player.ShootingLevelRewardPercent = 0.6f;
        StartLevel(1);
        Frame();
        // Has to come after the start, which sets both the money and the reward to 0.
        game.Runtime().ShootingLevelMoney = c.money;
        game.Runtime().CurrentShootingLevelReward = c.reward;
        engine::LogCapture log;
        PlayToTheEnd();
        EXPECT_FLOAT_EQ(game.Player.ShootingLevelRewardPercent, c.expected);
        EXPECT_TRUE(std::isfinite(game.Player.ShootingLevelRewardPercent));
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "ShootingLevelRewardPercent stays"), c.warned);
        WaitForTheHandBack();
    }
}

// The hand-back moves the index from 4 to 5, and the restart has to return to the remembered 4
// instead of playing 5.
TEST_F(LevelLifeCycleTest, RestartLevelPlaysTheLastLevelAgain) {
    game.Player.ShootingLevelIdx = 4;
    StartLevel(1);
    Frame();
    PlayToTheEnd();
    WaitForTheHandBack();
    ASSERT_EQ(game.Player.ShootingLevelIdx, 5);
    ASSERT_EQ(View(), nullptr);

    Client::SpawnShootingLevelSystem* spawn = nullptr;
    // Systems sit in groups within groups, so the search calls itself for each nested one. A
    // lambda held in auto could not name itself, hence the std::function.
    std::function<void(const engine::ecs::SystemGroup&)> find = [&](const engine::ecs::SystemGroup& group) {
        for (const auto& member : group.Members()) {
            if (auto* s = dynamic_cast<Client::SpawnShootingLevelSystem*>(member.get())) spawn = s;
            if (auto* nested = dynamic_cast<const engine::ecs::SystemGroup*>(member.get())) find(*nested);
        }
    };
    find(*groups.Update);
    // Stops the test before the null pointer is used if the system is not in the update group.
    ASSERT_NE(spawn, nullptr);
    // Called outside a frame, so the view checked below is created by the call itself and not by a
    // later run of the systems.
    spawn->RestartLevel();
    EXPECT_EQ(game.Player.ShootingLevelIdx, 4);
    EXPECT_EQ(game.Runtime().LastShootingLevelIdx, 4);
    EXPECT_NE(View(), nullptr) << "the view is there at once";
}

// Records the order in which the level's objects are destroyed.
class DestroyProbe final : public engine::Component {
public:
    // Not owned. It is set right after the component is added, and the vector has to outlive the
    // probed objects, since destroying one writes to it.
    std::vector<std::string>* Order = nullptr;
    void OnDestroy() override { Order->push_back(GetGameObject().Name()); }
};

// Probes four objects the level spawned itself and hand-placed ones for the rest, then compares
// the destruction order name by name. An object destroyed twice, left alive or taken along too
// early by its parent changes the list.
TEST_F(LevelLifeCycleTest, TheDespawnTakesEverythingOfTheLevelInItsOrder) {
    StartLevel(1);
    Frame();
    std::vector<std::string> order;
    auto probe = [&](engine::GameObject& o) { o.AddComponent<DestroyProbe>().Order = &order; };
    // The gun and the exit are children of the view, yet they come before it in the expected
    // order, so they are despawned in their own right.
    probe(*View());
    probe(*ObjectOf(game.World.Filter<engine::ecs::Inc<::ShootingTrajectoryProvider>>().First()));
    probe(*ObjectOf(game.World.Filter<engine::ecs::Inc<::ShootingLevelExitProvider>>().First()));
    probe(*ObjectOf(flight.Loaded()));
    // What the field and the flight would have left, each with its object under the world and
    // linked both ways, as the factory spawns them.
    auto place = [&](const char* name, auto tag, engine::Transform* parent = nullptr) {
        auto& o = game.Scene.CreateObject(name, parent ? &parent->GetGameObject() : worldObject);
        auto e = game.World.NewEntity();
        game.World.Add<GameObjectProvider>(e).Value = &o;
        // The tag argument serves only to choose the component type; what is added is a default
        // one.
        game.World.Add<decltype(tag)>(e);
        o.AddComponent<MonoEntity>().Entity = e;  // the link back a spawned object carries
        probe(o);
        return e;
    };
    place("ShootingLine", ::ShootingLevelProvider{});
    place("Gate", ::MultiGateProvider{});
    place("Coin", LootTag{});
    place("Block", ::BlockProvider{});
    place("Heal", ::HealProvider{});
    place("ExtraShot", ::OneMoreTurnProvider{});
    // A premade field was spawned under its point, which the factory lifted out of the view.
    engine::Transform* fieldPoint = First<::ShootingViewProvider>()->SpawnLevelPoint.Get();
    // Under the world the point no longer goes away with the view, so the despawn has to destroy
    // it separately; it comes last, after the premade field it holds.
    fieldPoint->SetParent(&worldObject->GetTransform());
    probe(fieldPoint->GetGameObject());
    place("PremadeField", Client::PremadeFieldRootMarker{}, fieldPoint);
    // Raised by the hand-back, which would wait for the coin.
    game.Raise(Client::DespawnShootingLevelRequest{});
    Frame();

    const std::vector<std::string> expected = {"Gun",  "Exit",      "ShootingLevelView", "ShootingLine",
                                               "Gate", "Coin",      "Projectile",        "Block",
                                               "Heal", "ExtraShot", "PremadeField",      "SpawnLevelPoint"};
    EXPECT_EQ(order, expected);
    for (int count :
         {Count<::ShootingViewProvider>(), Count<::ShootingTrajectoryProvider>(),
          Count<::ShootingLevelExitProvider>(), Count<::ProjectileProvider>(), Count<::BlockProvider>(),
          Count<::HealProvider>(), Count<::OneMoreTurnProvider>(), Count<::MultiGateProvider>(),
          Count<::ShootingLevelProvider>(), Count<LootTag>(), Count<Client::PremadeFieldRootMarker>()})
        EXPECT_EQ(count, 0);
    // An object that was merely unlinked from its entity would pass the counts above but would
    // still be a child here.
    EXPECT_EQ(worldObject->ChildCount(), 2) << "only the world's own point and cover are left";
    EXPECT_EQ(Count<Client::DespawnShootingLevelRequest>(), 0);
}

// Leaves two of three projectiles in flight when the world goes, so a stale counter or a surviving
// entity would disturb the next level.
TEST_F(LevelLifeCycleTest, ALevelTornDownMidFlightLeavesNothingActingAndTheNextLevelPlays) {
    StartLevel(3);
    Frame();
    flight.FireDrum();
    flight.Out();
    Frame();
    ASSERT_EQ(game.Runtime().ProjectilesOnLevel, 2);
    TearDownWorld();
    EXPECT_EQ(View(), nullptr);
    // Several frames with no world at all: the systems have to run through without one.
    Frames(3);

    SpawnWorld();
    StartLevel(2);
    Frame();
    EXPECT_EQ(game.Runtime().ProjectilesOnLevel, 0) << "the old flight does not hold this level back";
    flight.FireDrum();
    // Two exits match the two projectiles of the new level. With the old 2 still in the count,
    // they would not bring it to 0 and no transition would come.
    flight.Out();
    flight.Out();
    Frame();
    EXPECT_EQ(Count<Client::ShootingLevelTransitionRequest>(), 1);
    WaitForTheHandBack();
    EXPECT_TRUE(game.Screens.IsShown(Client::ScreenKind::ChooseUpgradeScreen));
    // Starting from 0, only the second level moved the index; the one torn down did not count.
    EXPECT_EQ(game.Player.ShootingLevelIdx, 1);
}

TEST_F(LevelLifeCycleTest, ALevelTornDownDuringTheWaitHandsNothingBack) {
    // Makes a wrong hand-back visible: it would put 6 projectiles into the empty hand.
    game.Player.UpgradesLevel[UpgradeType::StartBullets] = 1;
    StartLevel(1);
    Frame();
    PlayToTheEnd();
    ASSERT_EQ(Count<Client::ShootingLevelTransitionRequest>(), 1);
    TearDownWorld();
    game.Raise(SetGameStateRequest{GameStateType::MainMenu});  // the run was left for the menu
    // Cleared after the teardown, so the empty trace checked below means that no display call was
    // made during the whole wait.
    game.Trace.clear();
    WaitForTheHandBack();

    EXPECT_EQ(Count<Client::ShootingLevelTransitionRequest>(), 0) << "deleted without acting";
    EXPECT_FALSE(game.Screens.IsShown(Client::ScreenKind::ChooseUpgradeScreen));
    EXPECT_EQ(game.Player.ShootingLevelIdx, 0);
    EXPECT_EQ(game.Player.Projectiles, 0) << "no StartBullets bonus";
    EXPECT_EQ(Count<SetGameStateRequest>(), 0);
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::MainMenu);
    EXPECT_TRUE(game.Trace.empty());

    SpawnWorld();
    StartLevel(1);
    EXPECT_NE(View(), nullptr);
    // Guards against the old transition surviving into the new world and ending its level early.
    EXPECT_EQ(Count<Client::ShootingLevelTransitionRequest>(), 0);
}

// No frame runs between raising the requests and the teardown, so the systems first see them
// without a world. They have to consume them then, or the next world would start a level nobody
// asked for.
TEST_F(LevelLifeCycleTest, RequestsRaisedBeforeATeardownAreDroppedAndNeverReachALaterWorld) {
    game.Player.Projectiles = 3;
    game.Raise(Client::SpawnShootingLevelRequest{});
    game.Raise(Client::StartShootingLevelRequest{});
    TearDownWorld();
    engine::LogCapture log;
    Frame();
    EXPECT_EQ(Count<Client::SpawnShootingLevelRequest>() + Count<Client::StartShootingLevelRequest>(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SpawnShootingLevelSystem: no current world"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "StartShootingLevelSystem: no current world"));

    SpawnWorld();
    // Two frames would be enough for a surviving pair of requests to spawn and start a level. The
    // hand still at 3 shows that no projectile was loaded.
    Frames(2);
    EXPECT_EQ(View(), nullptr);
    EXPECT_EQ(game.Player.Projectiles, 3);
}

}  // namespace
