// The virtual-camera rig: which shot is live, blends between shots, follow and look-at, shakes.
#include "engine/services/camera_rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace {

using engine::CameraBrain;
using engine::CameraImpulseSource;
using engine::Vector3;
using engine::VirtualCamera;

// Gives each test its own scene with one brain that writes into a plain camera member, so results
// are read from that camera. Time moves by explicit ManualUpdate calls, which makes every blend
// fraction predictable.
class CameraRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        brain = &scene.CreateObject("Brain").AddComponent<CameraBrain>();
        brain->Output = &camera;
        // With a linear blend of one second, the seconds stepped since a change equal the blended
        // fraction, so the expected views can be worked out by hand.
        brain->DefaultBlend = {1.0f, engine::tween::Ease::Linear};
    }

    VirtualCamera& AddCamera(const std::string& name, Vector3 position, float size = 5.0f, int priority = 10,
                             bool active = true) {
        auto& object = scene.CreateObject(name);
        // Switched off before the component is added, so a camera requested as inactive does not
        // count as activated until the test turns it on.
        object.SetActive(active);
        object.GetTransform().SetPosition(position);
        auto& vc = object.AddComponent<VirtualCamera>();
        vc.OrthographicSize = size;
        vc.Priority = priority;
        return vc;
    }
    void Step(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) brain->ManualUpdate(dt);
    }
    void ExpectCameraAt(Vector3 p, float size) {
        EXPECT_NEAR(camera.Position.x, p.x, 1e-4f);
        EXPECT_NEAR(camera.Position.y, p.y, 1e-4f);
        EXPECT_NEAR(camera.Position.z, p.z, 1e-4f);
        EXPECT_NEAR(camera.OrthographicSize, size, 1e-4f);
    }

    engine::Scene scene;
    engine::Camera camera;
    // Set in SetUp to a component of an object in scene, so it must not be used after that scene
    // is gone.
    CameraBrain* brain = nullptr;
};

TEST_F(CameraRigTest, LiveShotIsTheHighestPriorityThenTheLastActivated) {
    struct Case {
        const char* Name;
        int PriorityA, PriorityB;
        // Activation order: B is activated after A unless reactivateA, which turns A off and on.
        bool ReactivateA;
        bool DisableB;
        const char* Expected;
    } cases[] = {
        {"higher priority wins over a later activation", 20, 10, false, false, "A"},
        {"on a tie the later activation wins", 10, 10, false, false, "B"},
        {"reactivating brings a camera back on top of a tie", 10, 10, true, false, "A"},
        {"a disabled camera is never live", 10, 30, false, true, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case builds its own scene and brain, so the activation order of one case cannot
        // influence the next.
        engine::Scene local;
        auto& brainObject = local.CreateObject("Brain");
        auto& b = brainObject.AddComponent<CameraBrain>();
        engine::Camera out;
        b.Output = &out;
        auto& a = local.CreateObject("A").AddComponent<VirtualCamera>();
        a.Priority = c.PriorityA;
        auto& bb = local.CreateObject("B").AddComponent<VirtualCamera>();
        bb.Priority = c.PriorityB;
        // Both priorities are 10 in this case, so only the order of activation decides. Turning A
        // off and on makes it the latest, ahead of B.
        if (c.ReactivateA) {
            a.GetGameObject().SetActive(false);
            a.GetGameObject().SetActive(true);
        }
        // B has priority 30 against 10 here and would win if disabling the component did not take
        // it out of the choice.
        if (c.DisableB) bb.SetEnabled(false);
        b.ManualUpdate(0.1f);
        ASSERT_NE(b.ActiveVirtualCamera(), nullptr);
        EXPECT_EQ(b.ActiveVirtualCamera()->GetGameObject().Name(), c.Expected);
    }
}

TEST_F(CameraRigTest, FirstShotCutsAndAChangeBlendsUntilComplete) {
    VirtualCamera& a = AddCamera("A", {0, 0, -10}, 5.0f);
    VirtualCamera& b = AddCamera("B", {4, 8, -10}, 7.0f, 10, false);
    Step(0.25f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
    EXPECT_FALSE(brain->IsBlending());
    ExpectCameraAt({0, 0, -10}, 5.0f);

    a.GetGameObject().SetActive(false);
    b.GetGameObject().SetActive(true);
    Step(0.25f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &b);
    EXPECT_TRUE(brain->IsBlending());
    // A quarter of the blend has passed: x is 0.25 * 4 = 1, y is 0.25 * 8 = 2, and the size goes
    // from 5 to 5 + 0.25 * 2 = 5.5.
    ExpectCameraAt({1, 2, -10}, 5.5f);
    Step(0.25f);
    EXPECT_NEAR(brain->BlendProgress(), 0.5f, 1e-5f);
    ExpectCameraAt({2, 4, -10}, 6.0f);
    // Two more quarters bring the blend to its full second, where IsBlending turns false and the
    // progress stays at 1.
    Step(0.25f, 2);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_FLOAT_EQ(brain->BlendProgress(), 1.0f);
    ExpectCameraAt({4, 8, -10}, 7.0f);
    // Once complete the shot is followed as it moves.
    b.GetTransform().SetPosition({5, 8, -10});
    Step(0.25f);
    ExpectCameraAt({5, 8, -10}, 7.0f);
}

TEST_F(CameraRigTest, ChangeInMidBlendStartsFromWhatTheCameraShows) {
    VirtualCamera& a = AddCamera("A", {0, 0, -10});
    VirtualCamera& b = AddCamera("B", {8, 0, -10}, 5.0f, 10, false);
    Step(0.1f);
    // A stays active, but both cameras have priority 10 and B is now the later activation, so the
    // brain starts a blend towards B.
    b.GetGameObject().SetActive(true);
    Step(0.5f);  // half way: x = 4
    ExpectCameraAt({4, 0, -10}, 5.0f);
    // Turning B off is what hands the shot back to A, which was never switched off.
    b.GetGameObject().SetActive(false);
    a.GetGameObject().SetActive(true);
    Step(0.5f);  // half way from 4 back to 0, with no jump to 8 or 0
    EXPECT_EQ(brain->ActiveVirtualCamera(), &a);
    ExpectCameraAt({2, 0, -10}, 5.0f);
    // The return trip takes a full second of its own, counted from the interruption, so this
    // second half brings x from 2 to 0.
    Step(0.5f);
    EXPECT_FALSE(brain->IsBlending());
    ExpectCameraAt({0, 0, -10}, 5.0f);
}

TEST_F(CameraRigTest, ZeroBlendTimeCutsAndNoLiveShotKeepsTheLastView) {
    brain->DefaultBlend.Time = 0.0f;
    VirtualCamera& a = AddCamera("A", {1, 1, -10});
    VirtualCamera& b = AddCamera("B", {6, 6, -10}, 5.0f, 10, false);
    Step(0.1f);
    b.GetGameObject().SetActive(true);
    Step(0.1f);
    // With a blend time of zero the new shot is shown in full on the very step that picks it, with
    // no intermediate view.
    EXPECT_FALSE(brain->IsBlending());
    ExpectCameraAt({6, 6, -10}, 5.0f);
    a.GetGameObject().SetActive(false);
    b.GetGameObject().SetActive(false);
    // No camera is left to choose, so the brain reports null and the output keeps the position and
    // size from the step before.
    Step(0.1f);
    EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
    ExpectCameraAt({6, 6, -10}, 5.0f);
}

TEST_F(CameraRigTest, FollowPlacesTheCameraByOffsetAndLookAtCentresIt) {
    // Placed far from both targets, so falling back to the camera's own place cannot be mistaken
    // for following or centring.
    VirtualCamera& vc = AddCamera("A", {100, 100, -10});
    auto& hero = scene.CreateObject("Hero");
    hero.GetTransform().SetPosition({3, 2, 0});
    auto& boss = scene.CreateObject("Boss");
    boss.GetTransform().SetPosition({-5, 7, 0});
    struct Case {
        const char* Name;
        bool Follow, LookAt;
        Vector3 Expected;
    } cases[] = {
        {"no targets: the camera's own place", false, false, {100, 100, -10}},
        {"follow: target plus offset", true, false, {3, 3, -10}},
        {"look-at only: centred on the target, own depth", false, true, {-5, 7, -10}},
        {"both: centred on the look-at target at the follow depth", true, true, {-5, 7, -10}},
    };
    // The hero at (3, 2, 0) plus this offset gives (3, 3, -10). With both targets set, x and y
    // come from the boss at (-5, 7) and the depth of -10 from the follow position.
    vc.FollowOffset = {0, 1, -10};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // One camera serves all the cases, so both targets are assigned every time; null clears
        // what the previous case set.
        vc.Follow = c.Follow ? &hero.GetTransform() : nullptr;
        vc.LookAt = c.LookAt ? &boss.GetTransform() : nullptr;
        Step(0.1f);
        ExpectCameraAt(c.Expected, 5.0f);
    }
    // A destroyed target is no target.
    vc.LookAt = nullptr;
    vc.Follow = &hero.GetTransform();
    // The hero is destroyed while still assigned as the follow target. The view then returns to
    // (100, 100, -10), which also shows that following never overwrote the camera's own transform.
    scene.DestroyImmediate(hero);
    Step(0.1f);
    ExpectCameraAt({100, 100, -10}, 5.0f);
}

TEST_F(CameraRigTest, ImpulseShakesTheCameraAndDiesOutOnTheShot) {
    AddCamera("A", {0, 0, -10});
    auto& source = scene.CreateObject("Shake").AddComponent<CameraImpulseSource>();
    source.Duration = 0.4f;
    source.Frequency = 2.5f;  // a quarter swing every 0.1 s
    source.Amplitude = 2.0f;
    // Makes the shot live before the shake begins, so the next step is the first one that advances
    // the impulse.
    Step(0.1f);
    source.GenerateImpulse({1, 0, 0});
    source.GetGameObject().SetActive(false);  // a shake once started plays out all the same
    Step(0.1f);                               // sin(pi/2) = 1, decay 0.75: 2 * 0.75
    EXPECT_NEAR(camera.Position.x, 1.5f, 1e-4f);
    EXPECT_EQ(brain->CurrentState().Position.x, 0.0f);  // the shot itself does not move
    Step(0.2f);                                         // sin(3pi/2) = -1, decay 0.25
    // The impulse is now 0.3 s old out of 0.4 s, so the decay is 1 - 0.75 = 0.25 and the offset is
    // 2 * -1 * 0.25 = -0.5.
    EXPECT_NEAR(camera.Position.x, -0.5f, 1e-4f);
    Step(0.1f);
    // At 0.4 s the duration is used up: the impulse is dropped from the source and the camera is
    // back exactly on its shot.
    EXPECT_EQ(source.ActiveImpulseCount(), 0);
    ExpectCameraAt({0, 0, -10}, 5.0f);
}

}  // namespace
