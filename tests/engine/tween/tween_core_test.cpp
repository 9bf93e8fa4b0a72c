/*
 * Pins down the behaviour of single tweens: when they read their start, how delay, loops, ease and
 * time scale shape the value, and how they end by finishing, killing, rewinding or losing their
 * target. Values are locals reached through closures, so a test can change them behind a tween's
 * back. Nothing moves until Step passes scaled and unscaled time to the manager. The manager keeps
 * tweens running even when the returned handle is dropped, and the handle stays usable after its
 * tween has ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween::testing {
namespace {

using TweenCoreTest = TweenTest;

TEST_F(TweenCoreTest, StartValueIsReadWhenTheTweenFirstRunsAfterItsDelay) {
    float v = 0;
    To<float>(Get(v), Set(v), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(0.25f);
    v = 4;  // changed during the delay: the tween must start from here
    Step(0.25f);
    EXPECT_FLOAT_EQ(v, 4.0f);  // delay just over, progress 0
    Step(0.5f);
    // Halfway from 4 to 10. A start read at creation would give 5.
    EXPECT_FLOAT_EQ(v, 7.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 10.0f);
    EXPECT_EQ(Manager.ActiveCount(), 0);
}

TEST_F(TweenCoreTest, ByIsRelativeToTheStartValue) {
    float v = 3;
    By<float>(Get(v), Set(v), -2.0f, 1.0f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(TweenCoreTest, DefaultEaseIsTakenAtCreation) {
    SetDefaultEase(Ease::InQuad);
    float a = 0, b = 0;
    // Neither tween has run when the default changes, so the different midpoints, 0.5 squared
    // against 0.5, show that the ease was fixed when the tween was made.
    To<float>(Get(a), Set(a), 1.0f, 1.0f);
    SetDefaultEase(Ease::Linear);
    To<float>(Get(b), Set(b), 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenCoreTest, LoopsPlayAsAskedAndEndWhereTheLastLoopEnds) {
    struct Case {
        int Loops;
        LoopType Type;
        std::vector<float> Expected;  // after every 0.5 s of a 1 s tween 0 -> 1, linear
    };
    // At the end of a loop that is not the last, Restart already shows the start of the next one,
    // hence 0 and not 1 after the second step. An even number of yoyo loops ends at the start
    // value, an odd number at the end value. The repeated last entry checks that the value stays
    // put afterwards.
    const Case cases[] = {
        {2, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}},
        {3, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
        {2, LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Loops);
        float v = 0;
        int completions = 0;
        To<float>(Get(v), Set(v), 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.Loops, c.Type).OnComplete([&] {
            ++completions;
        });
        for (size_t i = 0; i < c.Expected.size(); ++i) {
            Step(0.5f);
            EXPECT_NEAR(v, c.Expected[i], 1e-5f) << "step " << i;
        }
        // Once for the whole tween, not once a loop.
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(Manager.ActiveCount(), 0);
    }
}

TEST_F(TweenCoreTest, EndlessLoopsNeverComplete) {
    float v = 0;
    bool done = false;
    auto t =
        To<float>(Get(v), Set(v), 1.0f, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { done = true; });
    // Ten seconds, or a hundred loops of 0.1 s.
    Step(0.05f, 200);
    EXPECT_FALSE(done);
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenCoreTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    float scaled = 0, unscaled = 0;
    To<float>(Get(scaled), Set(scaled), 1.0f, 1.0f).SetEase(Ease::Linear);
    // With true, the tween advances by the second argument of Manager.Update, which Step leaves
    // unscaled.
    To<float>(Get(unscaled), Set(unscaled), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // Scaled time gets 0.25 * 0 twice, unscaled time 0.25 twice.
    Step(0.25f, 2, 0.0f);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Step(0.25f, 2, 2.0f);  // sped up: the scaled one moves twice as fast
    EXPECT_FLOAT_EQ(scaled, 1.0f);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
}

TEST_F(TweenCoreTest, RewindByTargetRestoresTheStartOfARunningTweenAndStopsIt) {
    int owner = 0;  // any address works as a target key
    float v = 2;
    To<float>(Get(v), Set(v), 10.0f, 1.0f).SetTarget(&owner);
    Step(0.5f);
    ASSERT_GT(v, 2.0f);
    EXPECT_EQ(Rewind(&owner), 1);
    EXPECT_FLOAT_EQ(v, 2.0f);
    // The value must hold after more time has passed: a tween that was put back but not stopped
    // would move it again.
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 2.0f);
    EXPECT_EQ(Manager.CountFor(&owner), 0);
}

TEST_F(TweenCoreTest, RewindOfStackedTweensPutsBackTheOldestStart) {
    int owner = 0;
    float v = 0;
    To<float>(Get(v), Set(v), 10.0f, 2.0f).SetTarget(&owner).SetEase(Ease::Linear);
    Step(0.5f);  // v = 2.5
    To<float>(Get(v), Set(v), -10.0f, 1.0f).SetTarget(&owner).SetEase(Ease::Linear);
    Step(0.5f);
    // The second tween began from 2.5, the value the first had reached. Its start has to be
    // restored before the first one's, or v would end at 2.5 instead of 0.
    EXPECT_EQ(Rewind(&owner), 2);
    EXPECT_FLOAT_EQ(v, 0.0f);
}

TEST_F(TweenCoreTest, RewindOfATweenStillInItsDelayLeavesTheValue) {
    int owner = 0;
    float v = 1;
    To<float>(Get(v), Set(v), 5.0f, 1.0f).SetTarget(&owner).SetDelay(1.0f);
    Step(0.5f);
    v = 3;
    // The delay is not over, so the tween has not read a start and has nothing to put back.
    Rewind(&owner);
    EXPECT_FLOAT_EQ(v, 3.0f);
}

TEST_F(TweenCoreTest, KillByTargetStopsOnlyThatTargetAndCanComplete) {
    int a = 0, b = 0;
    float va = 0, vb = 0, vc = 0;
    bool aDone = false, cDone = false;
    To<float>(Get(va), Set(va), 1.0f, 1.0f).SetTarget(&a).OnComplete([&] { aDone = true; });
    To<float>(Get(vb), Set(vb), 1.0f, 1.0f).SetTarget(&b);
    To<float>(Get(vc), Set(vc), 1.0f, 1.0f).SetTarget(&a).OnComplete([&] { cDone = true; });
    Step(0.5f);
    // Kept for comparison, because a plain kill leaves the value where it was.
    const float frozen = va;
    EXPECT_EQ(Kill(&a), 2);
    Step(0.5f);
    EXPECT_FLOAT_EQ(va, frozen);
    EXPECT_FALSE(aDone);
    EXPECT_FLOAT_EQ(vb, 1.0f);

    To<float>(Get(vc), Set(vc), 7.0f, 1.0f).SetTarget(&a).OnComplete([&] { cDone = true; });
    // Asking for completion writes the end value and calls back, even though this tween has not
    // had a single step.
    Kill(&a, true);
    EXPECT_FLOAT_EQ(vc, 7.0f);
    EXPECT_TRUE(cDone);
}

TEST_F(TweenCoreTest, LostTargetStopsSilentlyUnlessCompletionIsAskedFor) {
    bool alive = true;
    float v = 0;
    int silent = 0, counted = 0;
    To<float>(Get(v), Set(v), 1.0f, 1.0f).SetLink([&] { return alive; }).OnComplete([&] { ++silent; });
    To<float>(Get(v), Set(v), 1.0f, 1.0f)
        .SetLink([&] { return alive; })
        .SetCompleteOnTargetLost()
        .OnComplete([&] { ++counted; });
    Step(0.5f);
    const float before = v;
    alive = false;
    // The link is a predicate, so the loss shows up when it is asked again in this update. Both
    // tweens stop writing to v, and the one that asked for it still completes.
    Step(0.1f);
    EXPECT_FLOAT_EQ(v, before);  // nothing wrote to the dead target
    EXPECT_EQ(silent, 0);
    EXPECT_EQ(counted, 1);
    Step(1.0f);
    EXPECT_EQ(counted, 1);  // once only
    EXPECT_EQ(Manager.ActiveCount(), 0);
}

TEST_F(TweenCoreTest, RewindOfALostTargetDoesNotTouchIt) {
    int owner = 0;
    bool alive = true;
    float v = 0;
    To<float>(Get(v), Set(v), 1.0f, 1.0f).SetTarget(&owner).SetLink([&] { return alive; });
    Step(0.5f);
    alive = false;
    const float before = v;
    // No step lies between the loss and the rewind, so the rewind itself must ask the link before
    // writing the start back.
    Rewind(&owner);
    EXPECT_FLOAT_EQ(v, before);
}

TEST_F(TweenCoreTest, TweensStartedByACallbackRunFromTheNextUpdate) {
    float a = 0, b = 0;
    // The new tween is added from inside the manager's update. It must not take part in the
    // running frame, or b would already be at 0.5 after the first step.
    To<float>(Get(a), Set(a), 1.0f, 0.5f).OnComplete([&] {
        To<float>(Get(b), Set(b), 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenCoreTest, ZeroDurationJumpsToTheEndOnTheFirstUpdate) {
    float v = 0;
    bool done = false;
    To<float>(Get(v), Set(v), 3.0f, 0.0f).OnComplete([&] { done = true; });
    EXPECT_FLOAT_EQ(v, 0.0f);
    // A step of no time at all is enough, but creating the tween did not write the value.
    Step(0.0f);
    EXPECT_FLOAT_EQ(v, 3.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenCoreTest, HandlesOfFinishedTweensAreHarmless) {
    float v = 0;
    auto t = To<float>(Get(v), Set(v), 1.0f, 0.1f);
    Step(0.2f);
    EXPECT_FALSE(t.IsActive());
    // The handle outlives its tween, so these calls find nothing to act on. The rewind must not
    // bring v back to 0.
    t.SetDelay(3).SetEase(Ease::InBack).Kill();
    t.Rewind();
    EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(TweenCoreTest, ValueTweensReportEveryValueAndEndExactly) {
    std::vector<int> seen;
    ValueInt(0, 100, 3.12f, [&](int x) { seen.push_back(x); }).SetEase(Ease::Linear);
    // 200 frames are about 3.33 s, a little more than the 3.12 s asked for.
    Step(1.0f / 60.0f, 200);
    // Stops the test here if nothing was reported, since back() on an empty vector is undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 100);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);

    float last = -1;
    Value(2.0f, -2.0f, 0.5f, [&](float x) { last = x; });
    Step(0.25f);
    EXPECT_GT(last, -2.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(last, -2.0f);
}

TEST_F(TweenCoreTest, FadeChangesOnlyAlphaAndKeepsColourSetMeanwhile) {
    Color c{0.2f, 0.4f, 0.6f, 1.0f};
    // The getter returns the colour as it is now, so red, green and blue set by others survive
    // while the tween replaces alpha.
    FadeTo([&] { return c; }, [&](const Color& x) { c = x; }, 0.0f, 0.9f).SetEase(Ease::Linear);
    c = Color{1, 1, 1, 0.8f};  // recoloured after the fade was made, before it runs
    // Half of 0.9 s: alpha goes from 0.8 to 0.4. A start taken at creation, when alpha was 1,
    // would give 0.5.
    Step(0.45f);
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.a, 0.4f, 1e-5f);  // fades from the alpha it had when it first ran
    Step(0.45f);
    EXPECT_FLOAT_EQ(c.a, 0.0f);
    EXPECT_FLOAT_EQ(c.g, 1.0f);
}

TEST_F(TweenCoreTest, ColourTweenReachesItsEnd) {
    Color c = Color::White();
    ColorTo([&] { return c; }, [&](const Color& x) { c = x; }, Color::Red(), 0.5f);
    Step(0.5f);
    // Compares whole colours exactly, so no channel may stop just short of its end.
    EXPECT_EQ(c, Color::Red());
}

}  // namespace
}  // namespace engine::tween::testing
