/*
 * Checks how a sequence lays its items on one timeline and plays them. Tests build it from float
 * tweens over local variables, through the fixture's getter and setter closures, then advance the
 * manager with Step and compare values, callbacks and handle state. Items are placed by append,
 * join, insert or prepend before the first step. The later tests cover lost targets, rewinding, a
 * kill from inside a callback and a tween offered to two sequences. The default ease is OutQuad,
 * so tests that check a midpoint ask for linear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween::testing {
namespace {

using SequenceTest = TweenTest;

// Records "name@time" when each thing happens, stepping in 0.05 s frames.
struct Timeline {
    // The test moves this on before it steps, so a callback is stamped with the time at the end of
    // its frame.
    float Now = 0;
    std::vector<std::string> Events;
    // The callback keeps a pointer to this object, which must therefore outlive the tweens it is
    // given to.
    Callback Mark(std::string name) {
        return [this, name] {
            // Hundredths of a second, rounded: a summed 0.2499 gives 24.99 + 0.5, cut to 25, so
            // float drift does not change the label.
            Events.push_back(name + "@" + std::to_string(static_cast<int>(Now * 100 + 0.5f)));
        };
    }
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksFollowTheTimeline) {
    Timeline tl;
    float a = 0, b = 0, c = 0;
    auto s = NewSequence();
    s.Append(
         To<float>(Get(a), Set(a), 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(tl.Mark("a")))  // 0 .. 0.5
        .Join(To<float>(Get(b), Set(b), 1.0f, 0.25f).OnComplete(tl.Mark("b")))                  // 0 .. 0.25
        .AppendInterval(0.25f)                                                                  // 0.5 .. 0.75
        .AppendCallback(tl.Mark("cb"))                                                          // 0.75
        .Append(To<float>(Get(c), Set(c), 1.0f, 0.5f)
                    .SetEase(Ease::Linear)
                    .OnComplete(tl.Mark("c")))  // .75..1.25
        .InsertCallback(0.1f, tl.Mark("ins"))
        .OnComplete(tl.Mark("seq"));
    // 0.5 + 0.25 + 0.5. The joined tween and the inserted callback lie inside that span and add
    // nothing.
    EXPECT_FLOAT_EQ(s.FullDuration(), 1.25f);
    for (int i = 0; i < 30; ++i) {
        tl.Now += 0.05f;
        Step(0.05f);
        if (i == 14) {  // 0.75 s
            EXPECT_FLOAT_EQ(a, 1.0f);
            EXPECT_NEAR(c, 0.0f, 1e-4f);
        }
        // Twenty frames have run, and c began at 0.75, so it is (1.0 - 0.75) / 0.5 = half done.
        if (i == 19) {  // 1.0 s
            EXPECT_NEAR(c, 0.5f, 1e-4f);
        }
    }
    // At 1.25 s two things are due in one frame, and the last item reports before the sequence
    // that holds it.
    const std::vector<std::string> expected{"ins@10", "b@25", "a@50", "cb@75", "c@125", "seq@125"};
    EXPECT_EQ(tl.Events, expected);
    EXPECT_EQ(Manager.ActiveCount(), 0);
}

TEST_F(SequenceTest, ItemsTakeTheirStartValuesWhenTheTimelineReachesThem) {
    float v = 0;
    auto s = NewSequence();
    // Both items are made while v is 0. Had the relative one read its start then, the result would
    // be 5 and not 15.
    s.Append(To<float>(Get(v), Set(v), 10.0f, 0.5f)).Append(By<float>(Get(v), Set(v), 5.0f, 0.5f));
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 10.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 15.0f);  // the second started from where the first ended
}

TEST_F(SequenceTest, PrependIntervalDelaysEverythingAndAWaitThenMoveArrivesOnTime) {
    float v = 0;
    int arrivals = 0;
    auto s = NewSequence();
    // The interval is put in front after the tween was added, so the tween moves from 0 to 0.3 and
    // the whole ends at 0.8 s.
    s.Append(To<float>(Get(v), Set(v), 1.0f, 0.5f).SetEase(Ease::InQuad))
        .PrependInterval(0.3f)
        .OnComplete([&] { ++arrivals; });
    Step(0.1f, 3);
    EXPECT_FLOAT_EQ(v, 0.0f);
    // 0.7 s in all, one frame short of the end.
    Step(0.1f, 4);
    EXPECT_EQ(arrivals, 0);
    Step(0.1f);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(SequenceTest, JoinedDelayedYoyoAndNestedIntervalSequence) {
    // A card: move and grow together; a mark grows after 0.2 s and comes back; a callback at 0.2 s.
    float y = 0, scale = 1, mark = 1;
    bool markShown = false;
    // Once joined below, the inner sequence runs on the outer one's time and is not stepped by
    // itself.
    auto inner = NewSequence();
    inner.AppendInterval(0.2f).AppendCallback([&] { markShown = true; });
    auto s = NewSequence();
    s.Append(By<float>(Get(y), Set(y), 100.0f, 0.5f))
        .Join(To<float>(Get(scale), Set(scale), 12.5f, 0.5f))
        .Join(To<float>(Get(mark), Set(mark), 1.5f, 0.3f).SetDelay(0.2f).SetLoops(2, LoopType::Yoyo))
        .Join(inner);
    // The mark is the longest item: 0.2 s delay plus two loops of 0.3 s. The others end at 0.5 s
    // and 0.2 s.
    EXPECT_FLOAT_EQ(s.FullDuration(), 0.8f);
    Step(0.1f);
    EXPECT_FALSE(markShown);
    EXPECT_FLOAT_EQ(mark, 1.0f);
    Step(0.1f);
    EXPECT_TRUE(markShown);
    // At 0.5 s the move ends and the mark is at its peak, since its first loop began after the
    // delay. The next 0.3 s bring it back to 1.
    Step(0.3f);
    EXPECT_FLOAT_EQ(y, 100.0f);
    EXPECT_FLOAT_EQ(mark, 1.5f);
    Step(0.3f);
    EXPECT_FLOAT_EQ(mark, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ASequenceWithoutTargetOutlivesItsItemsTargets) {
    bool alive = true;
    float v = 0;
    bool hit = false;
    auto s = NewSequence();
    // The link belongs to the item, not to the sequence, so losing it stops the writes to v but
    // not the timeline.
    s.Append(To<float>(Get(v), Set(v), 1.0f, 0.2f).SetLink([&] { return alive; })).OnComplete([&] {
        hit = true;
    });
    Step(0.1f);
    alive = false;
    const float before = v;
    Step(0.1f);
    EXPECT_FLOAT_EQ(v, before);
    EXPECT_TRUE(hit);  // the strike still lands
}

TEST_F(SequenceTest, ALinkedSequenceStopsWithItsTargetOrCompletesWhenAsked) {
    for (bool completeOnLoss : {false, true}) {
        SCOPED_TRACE(completeOnLoss);
        bool alive = true;
        int arrivals = 0;
        float v = 0;
        auto s = NewSequence();
        s.AppendInterval(0.2f)
            .Append(To<float>(Get(v), Set(v), 1.0f, 0.5f))
            .SetLink([&] { return alive; })
            .SetCompleteOnTargetLost(completeOnLoss)
            .OnComplete([&] { ++arrivals; });
        // 0.3 s into the move, with 0.2 s still to go, so any arrival counted later comes from the
        // lost target.
        Step(0.5f);
        alive = false;
        Step(0.5f);
        // An extra step, to show that the completion is not repeated.
        Step(0.5f);
        EXPECT_EQ(arrivals, completeOnLoss ? 1 : 0);
    }
}

TEST_F(SequenceTest, RewindOfASequenceRestoresItsItemsInReverse) {
    int owner = 0;
    float v = 0;
    auto s = NewSequence();
    s.Append(To<float>(Get(v), Set(v), 5.0f, 0.2f))
        .Append(To<float>(Get(v), Set(v), 9.0f, 0.2f))
        .SetTarget(&owner);
    Step(0.3f);
    // The count is 1 because the sequence is the unit here, not its two items. The second item
    // goes back to 5 and then the first to 0; in the opposite order v would be left at 5.
    EXPECT_EQ(Rewind(&owner), 1);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    float v = 0;
    bool done = false;
    auto s = NewSequence();
    // The kill happens while the manager is updating this very sequence. The step covers the whole
    // timeline, yet neither the tween after the callback nor the completion may run.
    s.AppendCallback([&] { s.Kill(); }).Append(To<float>(Get(v), Set(v), 1.0f, 0.2f)).OnComplete([&] {
        done = true;
    });
    Step(0.5f);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_FALSE(done);
}

TEST_F(SequenceTest, ATweenGoesIntoOneSequenceOnly) {
    LogCapture log;
    float v = 0;
    auto t = To<float>(Get(v), Set(v), 1.0f, 0.2f);
    auto s1 = NewSequence();
    auto s2 = NewSequence();
    s1.Append(t);
    // The second append is refused with an error: s2 stays empty, with a duration of 0, and the
    // tween still plays in s1.
    s2.Append(t);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "one sequence"));
    EXPECT_FLOAT_EQ(s2.FullDuration(), 0.0f);
    Step(0.2f);
    EXPECT_FLOAT_EQ(v, 1.0f);
}

}  // namespace
}  // namespace engine::tween::testing
