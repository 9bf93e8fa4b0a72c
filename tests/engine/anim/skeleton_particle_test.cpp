/*
 * Checks skeleton tracks, skins and particle effects by ticking them with fixed times and
 * comparing what they report. The skeleton fixture loads one skeleton and collects the name of
 * each finished animation in Completed, so tests can check order and number of completions as well
 * as what is playing. The particle tests follow an effect from playing through its fade to gone,
 * and the last one turns that state into queued sprites. Both kinds of component mostly advance
 * through direct Tick calls; one test uses scene updates to show that inactive objects stand
 * still.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/anim/particle_drawer.h"
#include "engine/anim/particle_effect.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"

namespace engine::anim {
namespace {

const char* kSkeletons = R"({ "skeletons": [
  { "name": "Hero", "animations": { "idle": 1.0, "attack": 0.5, "go_horse": 1.2, "walk_horse": 0.8, "hit": 0.3 },
    "skins": [ "default", "Enemy_1", "Enemy_2" ] } ] })";

class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        std::vector<std::string> errors;
        ASSERT_TRUE(
            SkeletonDataLibrary::Instance().LoadJson(ParseJson(kSkeletons).value(), "sk.json", errors));
        auto& o = World.CreateObject("Hero");
        // The component belongs to its object in World; Skel only points to it.
        Skel = &o.AddComponent<SkeletonAnimation>();
        Skel->SetData(SkeletonDataLibrary::Instance().Find("Hero"));
        Skel->AddCompleteListener([this](const TrackEntry& e) { Completed.push_back(e.Animation); });
    }
    void TearDown() override { SkeletonDataLibrary::Instance().Clear(); }
    // A current entry may still be waiting for its delay, which shows as a negative TrackTime. It
    // counts as nothing playing, the same as an empty track.
    std::string Playing() const {
        const TrackEntry* e = Skel->Current(0);
        return e && e->TrackTime >= 0.0f ? e->Animation : "";
    }

    Scene World{"Test"};
    SkeletonAnimation* Skel = nullptr;
    std::vector<std::string> Completed;
};

TEST_F(SkeletonTest, QueuedAnimationFollowsAfterTheDurationOfTheFirst) {
    const float d = Skel->AnimationDuration("go_horse");
    EXPECT_FLOAT_EQ(d, 1.2f);
    Skel->SetAnimation(0, "go_horse", false);
    // The delay counts from the start of go_horse, so passing its full 1.2 s makes the walk begin
    // just as it ends. At 1.4 s in all, the walk is 0.2 s in.
    Skel->AddAnimation(0, "walk_horse", true, d);
    EXPECT_EQ(Skel->QueuedCount(0), 1);
    Skel->Tick(1.0f);
    EXPECT_EQ(Playing(), "go_horse");
    Skel->Tick(0.4f);  // 0.2 s into walk_horse
    EXPECT_EQ(Playing(), "walk_horse");
    EXPECT_NEAR(Skel->Current(0)->TrackTime, 0.2f, 1e-5f);
    EXPECT_EQ(Completed, std::vector<std::string>{"go_horse"});
    // The walk goes from 0.2 s to 1.8 s. Its rounds of 0.8 s end at 0.8 and 1.6, which gives two
    // completions from a single tick.
    Skel->Tick(1.6f);  // two rounds of the looping walk
    EXPECT_EQ(Completed, (std::vector<std::string>{"go_horse", "walk_horse", "walk_horse"}));
}

TEST_F(SkeletonTest, QueueTimingTable) {
    struct Case {
        const char* Name;
        float Delay;
        float StartsAt;  // seconds after the set
    };
    // The first animation, attack, lasts 0.5 s. A positive delay counts from its start and may cut
    // it short; zero or less counts from its end, so -0.1 gives 0.5 - 0.1 = 0.4.
    const Case cases[] = {
        {"given delay", 0.3f, 0.3f},
        {"zero delay: after the previous one", 0.0f, 0.5f},
        {"negative delay: that much earlier", -0.1f, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Setting replaces whatever the previous case left on the track, so each case starts from
        // zero.
        Skel->SetAnimation(0, "attack", false);
        Skel->AddAnimation(0, "idle", false, c.Delay);
        // Stops 0.01 s before the expected start, then steps to 0.01 s after it, which pins the
        // change without relying on exact float sums.
        Skel->Tick(c.StartsAt - 0.01f);
        EXPECT_EQ(Playing(), "attack");
        Skel->Tick(0.02f);
        EXPECT_EQ(Playing(), "idle");
    }
}

TEST_F(SkeletonTest, AddOnAnEmptyTrackWaitsForItsDelayAndSetReplacesTheQueue) {
    Skel->AddAnimation(0, "hit", false, 0.5f);
    Skel->Tick(0.4f);
    EXPECT_EQ(Playing(), "");
    Skel->Tick(0.2f);
    EXPECT_EQ(Playing(), "hit");
    Skel->AddAnimation(0, "idle", true, 0.0f);
    Skel->SetAnimation(0, "attack", false);  // drops the queued idle
    EXPECT_EQ(Skel->QueuedCount(0), 0);
    // An animation that does not loop stays current after its end and completes once, though 2 s
    // is four times its length. The earlier hit was replaced about 0.1 s into its 0.3 s, so it is
    // not among the completions.
    Skel->Tick(2.0f);
    EXPECT_EQ(Playing(), "attack");
    EXPECT_EQ(Completed, (std::vector<std::string>{"attack"}));
}

TEST_F(SkeletonTest, ACompleteHandlerMaySetTheNextAnimation) {
    Skel->AddCompleteListener([this](const TrackEntry& e) {
        // This replaces the track's animation from inside the Tick that is reporting the
        // completion. The name check keeps the handler from restarting idle each time idle itself
        // completes a round.
        if (e.Animation == "attack") Skel->SetAnimation(0, "idle", true);
    });
    Skel->SetAnimation(0, "attack", false);
    Skel->Tick(0.6f);
    EXPECT_EQ(Playing(), "idle");
}

TEST_F(SkeletonTest, SkinsShowAfterTheSlotsAreReset) {
    EXPECT_EQ(Skel->Skin(), "default");
    EXPECT_TRUE(Skel->SetSkin("Enemy_2"));
    // SetSkin changes the chosen skin at once, but what is shown stays the same until the slots
    // are reset, so callers need both calls in this order.
    EXPECT_EQ(Skel->VisibleSkin(), "default");
    Skel->SetSlotsToSetupPose();
    EXPECT_EQ(Skel->VisibleSkin(), "Enemy_2");
}

TEST_F(SkeletonTest, UnknownNamesAreReportedAndChangeNothing) {
    LogCapture log;
    // Gives the track something to lose: the failed calls below must leave idle playing.
    Skel->SetAnimation(0, "idle", true);
    EXPECT_EQ(Skel->SetAnimation(0, "dance", false), nullptr);
    EXPECT_EQ(Skel->AddAnimation(0, "dance", false, 0.0f), nullptr);
    EXPECT_FLOAT_EQ(Skel->AnimationDuration("dance"), 0.0f);
    EXPECT_FALSE(Skel->SetSkin("Enemy_9"));
    EXPECT_EQ(Playing(), "idle");
    EXPECT_EQ(Skel->Skin(), "default");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown animation 'dance'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown skin 'Enemy_9'"));
}

TEST_F(SkeletonTest, OnlyTheActiveSkeletonOfACharacterAdvances) {
    auto& character = World.CreateObject("Enemy");
    std::vector<SkeletonAnimation*> skeletons;
    for (int i = 0; i < 3; ++i) {
        auto& child = World.CreateObject("Skin" + std::to_string(i), &character);
        auto& s = child.AddComponent<SkeletonAnimation>();
        s.SetData(SkeletonDataLibrary::Instance().Find("Hero"));
        s.SetAnimation(0, "idle", true);
        // The animation is set before the object is switched off, so the inactive skeletons have
        // an entry whose time can be read, and it must still be 0.
        child.SetActive(i == 1);
        skeletons.push_back(&s);
    }
    // The first update wakes the components before any time is given; only the 0.25 s frame after
    // it may show up in TrackTime.
    World.Update();
    Time::BeginFrame(0.25f);
    World.Update();
    EXPECT_FLOAT_EQ(skeletons[0]->Current(0)->TrackTime, 0.0f);
    EXPECT_FLOAT_EQ(skeletons[1]->Current(0)->TrackTime, 0.25f);
    EXPECT_FLOAT_EQ(skeletons[1]->AnimationDuration("go_horse"), skeletons[2]->AnimationDuration("go_horse"));
}

TEST(SkeletonDataTest, BadEntriesAreReportedWithFileAndSkeleton) {
    std::vector<std::string> errors;
    const char* doc = R"({ "skeletons": [ { "name": "A", "animations": { "x": -1 } },
                                          { "name": "B", "skins": ["s"], "defaultSkin": "t" },
                                          { "name": "C", "animations": { "ok": 0.5 } } ] })";
    // One bad entry makes the whole load return false, yet entries are handled one by one: C is
    // still stored, while A is left out.
    EXPECT_FALSE(SkeletonDataLibrary::Instance().LoadJson(ParseJson(doc).value(), "sk.json", errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("sk.json: skeleton 'A': animation 'x'"), std::string::npos);
    EXPECT_NE(errors[1].find("sk.json: skeleton 'B': \"defaultSkin\""), std::string::npos);
    EXPECT_NE(SkeletonDataLibrary::Instance().Find("C"), nullptr);
    EXPECT_EQ(SkeletonDataLibrary::Instance().Find("A"), nullptr);
    SkeletonDataLibrary::Instance().Clear();
}

TEST(ParticleEffectTest, PlaysForItsDurationThenFadesAndStopsEarlyWhenAsked) {
    Scene world{"Test"};
    auto& o = world.CreateObject("Vfx");
    auto& p = o.AddComponent<ParticleEffect>();  // plays on awake
    // The effect is already playing when these are set, so Tick has to read the fields as it goes
    // rather than keep values from the start.
    p.Duration = 1.0f;
    p.StartLifetime = 0.5f;
    EXPECT_TRUE(p.IsPlaying());
    p.Tick(0.9f);
    EXPECT_TRUE(p.IsPlaying());
    p.Tick(0.2f);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(p.IsAlive());
    EXPECT_NEAR(p.Visual().Strength, 0.8f, 1e-4f);  // 0.1 s into its 0.5 s fade
    // Brings the total to 1.5 s, the duration plus the full lifetime, where nothing is left to
    // show.
    p.Tick(0.4f);
    EXPECT_FALSE(p.Visual().Visible);

    p.Looping = true;
    p.Play();
    // Five times the duration, so only looping can keep it playing.
    p.Tick(5.0f);
    EXPECT_TRUE(p.IsPlaying());
    p.Stop();
    EXPECT_FALSE(p.IsPlaying());
    o.SetActive(false);
    EXPECT_FALSE(p.IsAlive());
    o.SetActive(true);  // a pooled effect plays again when it comes back
    EXPECT_TRUE(p.IsPlaying());
}

TEST(ParticleEffectTest, SimulationSpeedAndVelocityMultiplierShapeTheVisual) {
    Scene world{"Test"};
    auto& p = world.CreateObject("Weather").AddComponent<ParticleEffect>();
    p.Looping = true;
    p.StartLifetime = 1.0f;
    p.SimulationSpeed = 2.0f;
    p.VelocityXMultiplier = 3.0f;
    // Speed scales time first: 0.25 s x 2 = 0.5 s. The drift then follows from that time, 0.5 x 3
    // = 1.5.
    p.Tick(0.25f);
    EXPECT_FLOAT_EQ(p.Time(), 0.5f);
    EXPECT_FLOAT_EQ(p.Visual().Drift.x, 1.5f);
    // No tick follows, so the visual has to be worked out from the fields when asked for.
    p.VelocityXMultiplier = -0.1f;
    EXPECT_LT(p.Visual().Drift.x, 0.0f);
}

TEST(ParticleEffectTest, TheDrawerShowsEachLiveEffectAsItsFadingVisual) {
    Scene world{"Test"};
    auto& o = world.CreateObject("Flash");
    o.GetTransform().SetPosition({2.0f, -1.0f, 0.0f});
    auto& p = o.AddComponent<ParticleEffect>();
    p.Duration = 0.1f;
    p.StartLifetime = 0.2f;
    p.Size = 0.4f;
    p.VelocityYMultiplier = 1.0f;
    auto& idle = world.CreateObject("Idle").AddComponent<ParticleEffect>();
    idle.PlayOnAwake = false;
    // Adding the component has already started it, which makes turning PlayOnAwake off too late on
    // its own. Clear removes the running effect.
    idle.Clear();
    auto draw = SceneParticleDrawer(world, "circle", 7);
    Camera camera;
    WorldQueue queue;

    p.Tick(0.2f);  // 0.1 s into its fade
    draw(queue, camera);
    ASSERT_EQ(queue.Items().size(), 1u) << "the idle effect draws nothing";
    const auto& sprite = std::get<SpriteDraw>(queue.Items()[0]);
    EXPECT_EQ(sprite.SpriteId, "circle");
    EXPECT_EQ(sprite.SortingOrder, 7);
    EXPECT_FLOAT_EQ(sprite.Position.x, 2.0f);
    EXPECT_FLOAT_EQ(sprite.Position.y, -1.0f + p.Visual().Drift.y);
    EXPECT_FLOAT_EQ(sprite.Scale.x, p.Visual().Size);
    // The fade is 0.1 s into its 0.2 s, so the alpha is 1 - 0.1 / 0.2 = 0.5.
    EXPECT_NEAR(sprite.Tint.a, 0.5f, 1e-4f);

    p.Tick(0.2f);
    // Without this the sprite from the first draw could still be in the queue and hide that the
    // second draw adds nothing.
    queue.Clear();
    draw(queue, camera);
    EXPECT_TRUE(queue.Items().empty()) << "faded out";
}

}  // namespace
}  // namespace engine::anim
