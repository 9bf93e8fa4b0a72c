// Aiming and firing: the drag and its frames, the aim rules, the dots, the release, the drum's
// timing, the launch and the speed-up panel, in the real update group with the pointer fed
// frame by frame through the main camera.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/services/camera/scene_data.h"
#include "core/tutorial/tutorial_requests.h"
#include "engine/anim/particle_effect.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/camera.h"
#include "engine/tween/scene_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/text.h"
#include "shooting/aim/aim_systems.h"
#include "tests/shooting/shooting_fixture.h"

namespace {

using Client::Aim;
using Client::JoystickInput;
using Client::Data::GameStateType;
using engine::Vector2;
using engine::Vector3;
namespace AimRules = Client::AimRules;

// Drives the aim and shooting systems with a scripted pointer. Tests give positions in world
// units; Screen turns them into pixels of the fixture's own camera, NextInput hands them to the
// coming frame, and Frame runs the update. A test usually calls Shooting, then Drag or the single
// pointer steps, and reads the joystick, gun and dots from the world afterwards. SetUp fixes the
// balance values that the expected numbers below rest on, so a change there shifts many of them.
class AimTest : public shooting_test::ShootingFixture {
protected:
    void SetUp() override {
        ShootingFixture::SetUp();
        // The view is 11.5 units high around y -4.75, so it covers y -10.5 to 1 and about 3.2
        // units to each side of x 0; the points pressed by the tests lie inside it.
        camera.Position = {0.0f, -4.75f, -10.0f};
        camera.OrthographicSize = 5.75f;
        camera.SetScreenSize(540.0f, 960.0f);
        auto& sceneData = game.Scene.CreateObject("SceneData").AddComponent<Client::Data::SceneData>();
        sceneData.CameraSceneData.MainCamera = &camera;
        game.Shared.SceneData = &sceneData;
        game.Balance.AimSpeed = 120.0f;  // a frame of 1/60 s reaches the target at once
        game.Balance.ReloadTime = 0.5f;
        game.Balance.ProjectileSpeed = 12.0f;
        game.Balance.ShowSpeedUpPanelTime = 1.0f;
        // The tutorial step counts as done, so launches ask for no completion unless a test opens
        // it again.
        game.Player.TutrorialStates[Client::Data::TutorialStep::HowToShoot] = true;
        engine::tween::TweenManager::SetCurrent(&tweens);
    }
    void TearDown() override {
        // The current manager is a member of this fixture and dies with it, so the pointer is
        // cleared before the base class tears the game down.
        engine::tween::TweenManager::SetCurrent(nullptr);
        ShootingFixture::TearDown();
    }

    // A level in the shooting state with its projectile loaded.
    void Shooting(int projectiles) {
        StartLevel(projectiles);
        Frame();
    }

    Vector2 Screen(Vector2 world) const {
        Vector3 s = camera.WorldToScreenPoint(Vector3(world));
        return {s.x, s.y};
    }
    void PressAt(Vector2 world) {
        NextInput = [this, world](engine::InputState& s) { s.PressPointer(Screen(world)); };
        Frame();
    }
    void MoveTo(Vector2 world) {
        NextInput = [this, world](engine::InputState& s) { s.MovePointer(Screen(world)); };
        Frame();
    }
    void ReleaseAt(Vector2 world) {
        NextInput = [this, world](engine::InputState& s) { s.ReleasePointer(Screen(world)); };
        Frame();
    }
    // Down, one move by the drag, up in the next frame.
    void Drag(Vector2 drag, bool release = true) {
        // With release set to false the pointer stays down, so a test can look at the aim while it
        // is held. A full drag takes three frames, and the first of them, the press, reads no drag
        // yet.
        const Vector2 from{0.0f, -6.0f};
        PressAt(from);
        MoveTo(from + drag);
        if (release) ReleaseAt(from + drag);
    }

    engine::ecs::Entity Input() { return game.World.Filter<engine::ecs::Inc<JoystickInput>>().First(); }
    // A copy, so it keeps the values of this moment; call it again after a frame to see new ones.
    JoystickInput Joystick() { return game.World.Get<JoystickInput>(Input()); }
    engine::ecs::Entity Gun() {
        return game.World.Filter<engine::ecs::Inc<::ShootingTrajectoryProvider>>().First();
    }
    engine::Transform& GunTransform() {
        return game.World.Get<GameObjectProvider>(Gun()).Value->GetTransform();
    }
    const ::ShootingTrajectoryProvider& Trajectory() {
        return game.World.Get<::ShootingTrajectoryProvider>(Gun());
    }
    engine::GameObject& Dots() { return Trajectory().CirclesParent->GetGameObject(); }
    int Launched() {
        // A loaded projectile has no InitedMarker until it is launched, so it is not counted here.
        return game.World.Filter<engine::ecs::Inc<::ProjectileProvider, Client::InitedMarker>>().Count();
    }

    engine::Camera camera;
    engine::tween::TweenManager tweens;
};

TEST_F(AimTest, TheDragIsTenTimesSidewaysAndTheFlagStaysSet) {
    struct Case {
        bool inverted;
        float aimX;
    };
    for (Case c : {Case{false, 3.0f}, Case{true, -3.0f}}) {
        SCOPED_TRACE(c.inverted);
        // InvertedGun flips the sign of the aim and leaves the joystick values as they are: 0.3
        // sideways reads as 3.0 in both cases, and aims at 3.0 or -3.0.
        game.Balance.InvertedGun = c.inverted;
        Shooting(3);
        Drag({0.3f, -0.4f}, false);
        JoystickInput j = Joystick();
        EXPECT_NEAR(j.JoystickXPosition, 3.0f, 1e-3f);
        EXPECT_NEAR(j.JoystickYPosition, -0.4f, 1e-3f);
        EXPECT_TRUE(j.IsJoystickPointerDown);
        ASSERT_TRUE(game.World.Has<Aim>(Gun()));
        EXPECT_NEAR(game.World.Get<Aim>(Gun()).Delta.x, c.aimX, 1e-3f);
        ReleaseAt({0.3f, -6.4f});  // a pull of 0.4 fires nothing
        EXPECT_TRUE(Joystick().IsJoystickPointerDown) << "never set back";
        EXPECT_NEAR(Joystick().JoystickXPosition, 3.0f, 1e-3f) << "the last drag stays";
        Frames(2);
        EXPECT_TRUE(game.World.Has<Aim>(Gun())) << "the kept drag aims again";
        // The flag and the last drag outlive the release, so the next case needs a new world to
        // start without them.
        TearDownWorld();
        SpawnWorld();
    }
}

TEST_F(AimTest, ATapChangesNothingAndAHoldChangesTheDragFromItsSecondFrame) {
    Shooting(3);
    // A tap: down, then up in the next frame.
    PressAt({1.0f, -5.0f});
    // A pull of 2 units would fire if it were read, but press and release leave no frame between
    // them in which the pointer is held.
    ReleaseAt({2.0f, -7.0f});
    EXPECT_FALSE(Joystick().IsJoystickPointerDown) << "no frame held after the press";
    EXPECT_FALSE(game.World.Has<Aim>(Gun()));

    // A hold: the frame after the press reads the drag, even without a move.
    PressAt({1.0f, -5.0f});
    EXPECT_FALSE(Joystick().IsJoystickPointerDown);
    Frame();
    EXPECT_TRUE(Joystick().IsJoystickPointerDown);
    EXPECT_FLOAT_EQ(Joystick().JoystickYPosition, 0.0f);
    MoveTo({1.1f, -6.0f});
    EXPECT_NEAR(Joystick().JoystickXPosition, 1.0f, 1e-3f);
    EXPECT_NEAR(Joystick().JoystickYPosition, -1.0f, 1e-3f);
    ReleaseAt({1.1f, -6.0f});
    EXPECT_EQ(Launched(), 1) << "the up edge reached the release";
}

TEST_F(AimTest, WithoutAMainCameraOneErrorAndNoDrag) {
    Shooting(3);
    // The level is already loaded, and Screen uses the fixture's camera directly, so the pointer
    // still moves; it is the game that finds no camera.
    game.Shared.SceneData->CameraSceneData.MainCamera = nullptr;
    engine::LogCapture log;
    Drag({0.3f, -2.0f});
    Drag({0.3f, -2.0f});
    // Both drags are long enough to fire, and together they run six frames without a camera, yet
    // the error is logged once, not once per frame or per drag.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "InputDragSystem: no main camera"));
    EXPECT_FALSE(Joystick().IsJoystickPointerDown);
    EXPECT_EQ(Launched(), 0);
}

TEST_F(AimTest, TheTargetAngleIsClampedAndTheTurnTakesTheShortestWay) {
    struct Angle {
        float drag, target;
    };
    // Three degrees per unit of drag, clamped at 75 either way: 25 gives exactly 75, while 26
    // would give 78 and stays at 75.
    for (Angle a : {Angle{3, 9}, Angle{-3, -9}, Angle{25, 75}, Angle{26, 75}, Angle{-40, -75}, Angle{0, 0}})
        EXPECT_FLOAT_EQ(AimRules::TargetAngle(a.drag), a.target) << a.drag;
    struct Turn {
        float current, target, t, result;
    };
    // The result is the current angle plus the chosen turn and is not wrapped, so 350 to 10 gives
    // 370 and 0 to 181 gives -179. The range [0, 360) appears only when the gun's own angle is
    // read.
    const Turn turns[] = {
        {350, 10, 1, 370},   // across 0 upwards: 20 degrees, not 340 back
        {10, -10, 1, -10},   // across 0 downwards
        {10, -10, 0.5f, 0},  // half the way
        {0, 90, 3, 90},      // the step is clamped to one
        {0, 90, -1, 0},      // and to zero
        {90, 270, 1, 270},   // exactly 180 away turns forward
        {0, 181, 1, -179},   // anything more turns back
    };
    for (const Turn& t : turns)
        EXPECT_FLOAT_EQ(AimRules::TurnToward(t.current, t.target, t.t), t.result)
            << t.current << " to " << t.target << " by " << t.t;

    // The gun turns by the frame's share of AimSpeed and reads its angle in [0, 360).
    game.Balance.AimSpeed = 30.0f;  // half the way per frame of 1/60 s
    Shooting(3);
    GunTransform().SetEulerZ(350.0f);
    Drag({-0.2f, -1.0f}, false);  // target -6 degrees, 4 degrees away across 0: half of it
    // The press frame has no drag to aim with, so the move frame alone has turned the gun: 350 + 4
    // * 0.5 = 352.
    EXPECT_NEAR(GunTransform().EulerZ(), 352.0f, 1e-3f);
    Frames(20);
    EXPECT_NEAR(GunTransform().EulerZ(), 354.0f, 0.01f);
}

TEST_F(AimTest, TheDotsSpreadWithThePullScaleWithinTheirClampAndShowAboveATenth) {
    struct Case {
        float pull, scale;
        bool visible;
    };
    // 0.3 and 0.85 are the ends of the clamp, and a pull of 2.0 falls between them at 0.7. The
    // sign of the pull changes neither scale nor visibility, and exactly 0.1 is still hidden.
    const Case cases[] = {{0.05f, 0.3f, false}, {0.1f, 0.3f, false}, {0.11f, 0.3f, true},
                          {2.0f, 0.7f, true},   {-2.0f, 0.7f, true}, {3.0f, 0.85f, true}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AimRules::DotsScale(c.pull), c.scale) << c.pull;
        EXPECT_EQ(AimRules::DotsVisible(c.pull), c.visible) << c.pull;
    }
    EXPECT_EQ(AimRules::DotLocalPosition(0, 2.0f), Vector3(0, 0.5f, 0));
    EXPECT_NEAR(AimRules::DotLocalPosition(3, 2.0f).y, 2.0f + 0.15f, 1e-5f) << "0.05 further per dot";

    Shooting(3);
    Drag({0.0f, -2.0f}, false);
    EXPECT_TRUE(Dots().ActiveSelf());
    EXPECT_FLOAT_EQ(Dots().GetTransform().LocalScale().x, 0.7f);
    for (int i = 0; i < static_cast<int>(Trajectory().Circles.size()); ++i)
        EXPECT_NEAR(Trajectory().Circles[i]->LocalPosition().y, AimRules::DotLocalPosition(i, 2.0f).y, 1e-5f);
    MoveTo({0.0f, -6.05f});
    EXPECT_FALSE(Dots().ActiveSelf()) << "a pull of 0.05";

    // A gun without its dots parent is destroyed at its first aim (content_check keeps it from
    // shipping).
    game.World.Get<::ShootingTrajectoryProvider>(Gun()).CirclesParent = nullptr;
    // The entity is taken before the frame, because Gun() can no longer find it once it is
    // destroyed. The pointer is still held, so the coming frame aims again and meets the missing
    // parent.
    const engine::ecs::Entity gun = Gun();
    Frame();
    EXPECT_FALSE(game.World.IsAlive(gun));
}

TEST_F(AimTest, OnlyAReleasePastHalfAUnitWithNothingInFlightFires) {
    Shooting(3);
    Drag({0.0f, -0.5f});
    EXPECT_EQ(Launched(), 0) << "a pull of exactly 0.5";
    EXPECT_TRUE(Dots().ActiveSelf()) << "hidden by the release, shown again by the kept aim";
    // The limit itself does not fire: a pull must be greater than 0.5, so 0.5 is held back and
    // 0.52 launches.
    Drag({0.0f, -0.52f});
    EXPECT_EQ(Launched(), 1);
    EXPECT_FALSE(Dots().ActiveSelf());
    EXPECT_FALSE(game.World.Has<Aim>(Gun())) << "no aim while projectiles fly";

    // A release while projectiles fly only hides the dots.
    Dots().SetActive(true);
    Drag({0.0f, -2.0f});
    EXPECT_EQ(Count<Client::ShootRequest>(), 0);
    EXPECT_FALSE(Dots().ActiveSelf());
    // The second drag's few frames are far shorter than the panel's one second, so the timer of
    // the first release is still there to be counted.
    EXPECT_EQ(game.World.Filter<engine::ecs::Inc<Client::Timer<Client::ShowSpeedUpPanelTimer>>>().Count(), 1)
        << "only the firing release starts the panel's timer";
}

TEST_F(AimTest, TheDrumFiresOnePerReloadTimeAndEndsWhenNoneIsInHand) {
    // Frames of 0.25 s: the reload time of 0.5 s runs out exactly every second frame.
    game.Balance.ShowSpeedUpPanelTime = 100.0f;
    Shooting(5);
    PressAt({0.0f, -6.0f});
    MoveTo({0.0f, -8.0f});
    // The release is set by hand because ReleaseAt would run its own frame at the default length,
    // and the first launch must fall in frame 0 of the loop.
    NextInput = [this](engine::InputState& s) { s.ReleasePointer(Screen({0.0f, -8.0f})); };
    std::vector<int> launches;
    // The last launch comes at frame 8; the five frames after it leave time for a sixth, which
    // must not come.
    for (int frame = 0; frame < 14; ++frame) {
        const int before = Launched();
        Frame(0.25f);
        if (Launched() > before) launches.push_back(frame);
        if (frame == 0) {
            EXPECT_EQ(game.Player.Projectiles, 4) << "the loaded one left; four in hand";
        }
    }
    EXPECT_EQ(launches, (std::vector<int>{0, 2, 4, 6, 8}));
    EXPECT_EQ(game.Player.Projectiles, 0);
    EXPECT_EQ(game.Runtime().ProjectilesOnLevel, 5);
    EXPECT_EQ(Count<Client::Timer<Client::ReloadingTimer>>(), 0) << "not set again after the drum";
    EXPECT_EQ(Count<Client::ReloadingState>(), 1) << "kept until the view goes";
}

TEST_F(AimTest, TheLaunchFollowsTheGunAndEveryLaunchAsksToCompleteTheTutorialWhileItIsOpen) {
    game.Player.TutrorialStates[Client::Data::TutorialStep::HowToShoot] = false;
    Shooting(3);
    Drag({1.0f, -2.0f}, false);  // 30 degrees
    ASSERT_NEAR(GunTransform().EulerZ(), 30.0f, 1e-3f);
    // Taken before the release: afterwards this projectile is in flight and no longer the loaded
    // one.
    engine::ecs::Entity loaded = flight.Loaded();
    const int shots = Plays(Client::Data::Sounds::ProjectileShootSound);
    game.Trace.clear();
    ReleaseAt({1.0f, -8.0f});

    ASSERT_TRUE(game.World.Has<Client::InitedMarker>(loaded));
    engine::Rigidbody2D* body = game.World.Get<::RigidbodyProvider>(loaded).Value.Get();
    // At 30 degrees to the left of straight up, the speed of 12 splits into -6 across and about
    // 10.39 up: the shot goes against the pull, which was right and down.
    EXPECT_NEAR(body->Velocity().x, -12.0f * std::sin(30.0f * engine::Mathf::Deg2Rad), 1e-3f);
    EXPECT_NEAR(body->Velocity().y, 12.0f * std::cos(30.0f * engine::Mathf::Deg2Rad), 1e-3f);
    EXPECT_TRUE(body->FixedRotation());
    engine::GameObject* object = game.World.Get<GameObjectProvider>(loaded).Value.Get();
    EXPECT_NEAR(object->Child(0).GetTransform().EulerZ(), 30.0f, 1e-3f) << "the picture takes the gun's turn";
    EXPECT_EQ(game.Runtime().ProjectilesOnLevel, 1);
    EXPECT_EQ(Trajectory().BulletsAmountText->GetText(), "2");
    EXPECT_EQ(Plays(Client::Data::Sounds::ProjectileShootSound), shots + 1);
    EXPECT_TRUE(Trajectory().ShootVfx->IsPlaying());
    engine::GameObject& image = *Trajectory().GunImage.Get();
    EXPECT_EQ(tweens.CountFor(engine::tween::KeyOf(image)), 3) << "scale, rotation and position punches";
    EXPECT_TRUE(Traced("GameScreen.UpdateBulletText"));
    EXPECT_TRUE(Traced("GameScreen.UpdateExtraShootsText 0"));
    EXPECT_EQ(Count<CompleteTutorialRequest>(), 1);

    // The tutorial has not applied it yet (the request was lost): the next launch asks again;
    // once applied, launches ask no more.
    game.World.DelAll<CompleteTutorialRequest>();
    // One frame as long as the reload time launches the next projectile at once.
    Frame(0.5f);
    EXPECT_EQ(Launched(), 2);
    EXPECT_EQ(Count<CompleteTutorialRequest>(), 1);
    EXPECT_EQ(tweens.CountFor(engine::tween::KeyOf(image)), 3) << "rewound before the new punches";
    Frame(0.5f);  // the tutorial applies the completion before the reload
    EXPECT_EQ(Launched(), 3);
    EXPECT_TRUE(game.Player.TutrorialStates[Client::Data::TutorialStep::HowToShoot]);
    EXPECT_EQ(Count<CompleteTutorialRequest>(), 0);
}

TEST_F(AimTest, TheSpeedUpPanelSlidesInOncePerFiringReleaseAndOnlyWhileShooting) {
    Shooting(2);
    Drag({0.0f, -2.0f});
    Frame(0.5f);
    EXPECT_FALSE(game.Screens.GameScreenStandIn.SpeedUpPanelShown);
    Frame(0.5f);
    EXPECT_TRUE(game.Screens.GameScreenStandIn.SpeedUpPanelShown) << "after ShowSpeedUpPanelTime";
    // Hidden by hand so that a second showing would be noticed in the four seconds that follow.
    game.Screens.GameScreenStandIn.HideSpeedUpPanel();
    Frames(8, 0.5f);
    EXPECT_FALSE(game.Screens.GameScreenStandIn.SpeedUpPanelShown) << "once per release";

    // A level that ends before its panel's time: the timer runs out in battle, nothing shows.
    for (int i = 0; i < 2; ++i) flight.Out();
    Frame();
    ASSERT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InBattle);
    Frames(4, 0.26f);  // the hand-back
    StartLevel(2);
    Frame();
    Drag({0.0f, -2.0f});
    flight.FireDrum();
    while (game.Runtime().ProjectilesOnLevel > 0) flight.Out();
    Frame();
    // The level must be over before the panel's timer ends, or the last check would say nothing
    // about a late timer. The two seconds that follow are twice the panel's time, enough for it to
    // run out.
    ASSERT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InBattle);
    Frames(4, 0.5f);
    EXPECT_FALSE(game.Screens.GameScreenStandIn.SpeedUpPanelShown);
}

}  // namespace
