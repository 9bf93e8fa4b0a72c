/*
 * Exercises the tween helpers that act on a transform, using a small scene with a parent offset
 * from the origin and one child under it. A test sets the child's transform, starts tweens on it,
 * advances the fixture's private manager with Step, and reads the transform back. The tweens, the
 * link and the key used for killing or rewinding all refer to the same child object, so the tests
 * also cover what happens when it is destroyed mid-flight. The default ease is linear here, which
 * makes midpoints plain averages.
 */
#include "engine/tween/scene_tweens.h"

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween::testing {
namespace {

class SceneTweensTest : public TweenTest {
protected:
    // Members are built in this order: the scene must exist before the objects it hands out by
    // reference, and the parent before its child.
    Scene World{"Test"};
    GameObject& Parent = World.CreateObject("Parent");
    GameObject& Obj = World.CreateObject("Obj", &Parent);
    Transform& T = Obj.GetTransform();

    void SetUp() override {
        // The base call has to come first, since it makes Manager current and sets the default
        // ease to OutQuad, which the next line replaces.
        TweenTest::SetUp();
        SetDefaultEase(Ease::Linear);
        // With the parent 10 to the right, world and local results differ, so a helper working in
        // the wrong space fails its case.
        Parent.GetTransform().SetPosition({10, 0, 0});
    }
};

// The tolerance is absolute and applies per axis. A failure is reported at these lines, not at the
// caller, so looping tests add a trace with the case name.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(SceneTweensTest, MovesInWorldAndLocalSpace) {
    struct Case {
        const char* Name;
        Tween (*Start)(Transform&, Vector3, float);
        Vector3 Arg;
        Vector3 ExpectedWorld;
    };
    const Case cases[] = {
        {"MoveTo", &MoveTo, {2, 3, 0}, {2, 3, 0}},
        {"MoveBy", &MoveBy, {2, 3, 0}, {13, 4, 0}},
        {"LocalMoveTo", &LocalMoveTo, {2, 3, 0}, {12, 3, 0}},
        {"LocalMoveBy", &LocalMoveBy, {2, 3, 0}, {13, 4, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The case before left the child at its own end, so the start is set again for each one.
        T.SetLocalPosition({1, 1, 0});  // world (11, 1)
        c.Start(T, c.Arg, 0.5f);
        Step(0.25f);
        // For MoveTo this is (6.5, 2, 0), halfway from (11, 1, 0) to (2, 3, 0).
        ExpectNear(T.Position(), Vector3::Lerp({11, 1, 0}, c.ExpectedWorld, 0.5f));
        Step(0.25f);
        ExpectNear(T.Position(), c.ExpectedWorld);
    }
}

TEST_F(SceneTweensTest, RewindPutsARunningMoveBackAtItsStart) {
    T.SetPosition({0, 0, 0});
    MoveTo(T, {5, 5, 0}, 1.0f);
    Step(0.5f);
    // Linear motion has reached x = 2.5 here, which proves the rewind has something to undo.
    ASSERT_GT(T.Position().x, 1.0f);
    EXPECT_EQ(Rewind(Obj), 1);
    ExpectNear(T.Position(), {0, 0, 0});
    // A second slide after the rewind starts from there.
    MoveTo(T, {-4, 0, 0}, 1.0f);
    // Half of the way from 0 to -4. If the rewound move were still running, it would also write
    // the position and pull it towards 5.
    Step(0.5f);
    ExpectNear(T.Position(), {-2, 0, 0});
}

TEST_F(SceneTweensTest, PunchesReturnExactlyToTheirStart) {
    T.SetLocalScale({1, 1, 1});
    T.SetLocalPosition({2, 3, 0});
    T.SetLocalEulerZ(30);
    // Taken after the 30 degree turn, so the end can be compared with the exact quaternion instead
    // of a rounded angle.
    const Quaternion rotation = T.LocalRotation();
    PunchScale(T, {0.5f, 0.5f, 0.5f}, 0.15f, 2, 0.5f);
    PunchPosition(T, {-50, -50, 0}, 0.2f, 10, 1.0f);
    PunchRotation(T, {0, 0, -10}, 0.2f, 10, 1.0f);
    Step(0.05f);
    EXPECT_NE(T.LocalScale(), Vector3::One());
    EXPECT_NE(T.LocalPosition(), (Vector3{2, 3, 0}));
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(T.LocalEulerZ(), 30)), 0.01f);
    // Brings the total to 0.25 s, past the longest punch of 0.2 s. The comparisons that follow are
    // exact, because a small leftover would add up over repeated punches.
    Step(0.05f, 4);
    EXPECT_EQ(T.LocalScale(), Vector3::One());
    EXPECT_EQ(T.LocalPosition(), (Vector3{2, 3, 0}));
    EXPECT_EQ(T.LocalRotation(), rotation);
}

TEST_F(SceneTweensTest, RewindThenPunchLeavesTheValueUndisturbed) {
    // A counter punched again while its last punch still runs.
    T.SetLocalScale({1, 1, 1});
    for (int i = 0; i < 5; ++i) {
        // The rewind puts the scale back to 1 before the new punch reads its start. Without it, a
        // punch begun 0.04 s into a 0.15 s one would take the displaced scale as its resting
        // value.
        Rewind(Obj);
        PunchScale(T, {0.5f, 0.5f, 0.5f}, 0.15f, 2, 0.5f);
        Step(0.04f);
    }
    // Together with the last 0.04 s this is 0.24 s, enough for the final punch to finish.
    Step(0.2f);
    EXPECT_EQ(T.LocalScale(), Vector3::One());
    EXPECT_EQ(Manager.ActiveCount(), 0);
}

TEST_F(SceneTweensTest, RotationsTurnTheShortWayOrByTheGivenAmount) {
    T.SetEulerZ(350);
    RotateTo(T, {0, 0, 10}, 1.0f);
    Step(0.5f);
    EXPECT_NEAR(T.EulerZ(), 0.0f, 1e-3f);  // through 0, not back through 180
    Step(0.5f);
    EXPECT_NEAR(T.EulerZ(), 10.0f, 1e-3f);

    T.SetLocalEulerZ(0);
    int quarterTurns = 0;
    // Two full turns end at the angle they began with, so the end value alone could not tell them
    // from no turn at all. The loop therefore checks the way there: -720 * 0.125 = -90 degrees a
    // step.
    LocalRotateBy(T, {0, 0, -720}, 1.0f);
    float last = 0;
    for (int i = 0; i < 8; ++i) {
        Step(0.125f);
        const float z = T.LocalEulerZ();
        // DeltaAngle copes with the wrap of the angle, and a step of 90 is well under 180, so its
        // sign is unambiguous.
        EXPECT_NEAR(Mathf::DeltaAngle(last, z), -90.0f, 1e-2f);
        last = z;
        ++quarterTurns;
    }
    EXPECT_EQ(quarterTurns, 8);
    EXPECT_NEAR(Mathf::DeltaAngle(T.LocalEulerZ(), 0), 0.0f, 1e-2f);
}

TEST_F(SceneTweensTest, ScaleAndJumpReachTheirEnds) {
    T.SetLocalScale({0, 0, 0});
    // Up in 0.3 s and back down by 0.6 s. The jump ends between these, at 0.4 s, so the checks
    // below interleave the two.
    ScaleTo(T, 1.5f, 0.3f).SetLoops(2, LoopType::Yoyo);
    T.SetPosition({0, 0, 0});
    JumpTo(T, {1, -1, 0}, 0.35f, 1, 0.4f);
    Step(1.0f / 60.0f, 18);  // 0.3 s
    ExpectNear(T.LocalScale(), {1.5f, 1.5f, 1.5f});
    Step(1.0f / 60.0f, 6);  // 0.4 s
    ExpectNear(T.Position(), {1, -1, 0});
    Step(1.0f / 60.0f, 12);  // 0.6 s
    EXPECT_EQ(T.LocalScale(), Vector3::Zero());
}

TEST_F(SceneTweensTest, DestroyedObjectStopsItsTweensSilently) {
    bool done = false, counted = false;
    MoveTo(T, {5, 0, 0}, 1.0f).OnComplete([&] { done = true; });
    auto s = NewSequence();
    // The sequence carries its own link and asks for completion on loss, while the plain move
    // above relies on the default, which is to stop without calling back.
    s.Append(MoveTo(T, {5, 0, 0}, 1.0f)).SetLink(LinkTo(Obj)).SetCompleteOnTargetLost().OnComplete([&] {
        counted = true;
    });
    Step(0.5f);
    // T and Obj refer to a destroyed object from here on, so what follows reads just the flags and
    // the manager.
    World.DestroyImmediate(Obj);
    Step(0.5f);
    EXPECT_FALSE(done);
    EXPECT_TRUE(counted);
    EXPECT_EQ(Manager.ActiveCount(), 0);
}

TEST_F(SceneTweensTest, AnArrivalCountedOnTargetLossIsCountedOnceWheneverTheObjectGoes) {
    // A pickup waits, then flies for 0.5 s; it is removed some frames into the flight, in the
    // frame the flight ends, or after it.
    for (int destroyAtFrame : {20, 30, 31, 40}) {
        SCOPED_TRACE(destroyAtFrame);
        GameObject& pickup = World.CreateObject("Pickup");
        int arrivals = 0;
        auto s = NewSequence();
        s.AppendInterval(0.1f)
            .Append(MoveTo(pickup.GetTransform(), {-2, 5, 0}, 0.4f).SetEase(Ease::InQuad))
            .SetLink(LinkTo(pickup))
            .SetCompleteOnTargetLost()
            .OnComplete([&] { ++arrivals; });
        for (int frame = 1; frame <= 45; ++frame) {
            // Destroying before the step makes this frame's update the first to see the loss.
            if (frame == destroyAtFrame) World.DestroyImmediate(pickup);
            Step(1.0f / 60.0f);
        }
        EXPECT_EQ(arrivals, 1);
    }
}

TEST_F(SceneTweensTest, KillByObjectCoversEveryTweenOfIt) {
    GameObject& other = World.CreateObject("Other");
    MoveTo(T, {5, 0, 0}, 1.0f);
    ScaleTo(T, 2.0f, 1.0f);
    MoveTo(other.GetTransform(), {5, 0, 0}, 1.0f);
    // Neither tween was given a target by hand or has been stepped yet; both are still found
    // through the object they move.
    EXPECT_EQ(Kill(Obj), 2);
    EXPECT_EQ(Manager.CountFor(KeyOf(other)), 1);
}

}  // namespace
}  // namespace engine::tween::testing
