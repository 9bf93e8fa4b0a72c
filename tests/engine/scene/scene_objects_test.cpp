// Scene objects: hierarchy, transforms, handles, lifecycle order, destruction and queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/parallel.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

// Points at the running test's list of calls and is null outside SceneTest tests, so a Recorder
// must check it before writing.
std::vector<std::string>* gCalls = nullptr;

// Records every lifecycle call as "Label.Call".
struct Recorder : Component {
    // An ordinary member, so a copied component carries it along and logs under the same name as
    // its original.
    std::string Label;
    explicit Recorder(std::string label = "") : Label(std::move(label)) {}
    void Log(const char* what) {
        if (gCalls) gCalls->push_back(Label + "." + what);
    }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
};

// Derived can be found as a Base and Other cannot, which the queries by type depend on.
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
// A second base, placed after the component part, for casts that move the pointer.
struct Listener {
    virtual ~Listener() = default;
    int Heard = 0;
};
// Component comes first, so converting a Noisy pointer to Listener has to move it to a later
// address.
struct Noisy : Component, Listener {};
struct NoisyDerived : Noisy {};
// No component derives from it, so a cast to it must give null.
struct Deaf {
    virtual ~Deaf() = default;
};

// Its Update is private: the scene still calls it.
class HiddenUpdate : public Component {
public:
    int Updates = 0;

private:
    // Access is checked against the type named in the call, and the scene calls Update through
    // Component, so a private override is still reached.
    void Update() override { ++Updates; }
};

// TearDown clears gCalls before the members are destroyed, so lifecycle calls made while the scene
// is torn down are not recorded.
struct SceneTest : ::testing::Test {
    std::vector<std::string> calls;
    Scene scene{"Test"};
    void SetUp() override { gCalls = &calls; }
    void TearDown() override { gCalls = nullptr; }
};

// Rotations bring in rounding, so each axis is compared within 1e-4 instead of exactly.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(SceneTest, WorldPoseComposesThroughParents) {
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& child = scene.CreateObject("Child", &parent);
    parent.GetTransform().SetLocalPosition({10, 0, 1});
    parent.GetTransform().SetLocalEulerZ(90);
    parent.GetTransform().SetLocalScale({2, 2, 1});
    child.GetTransform().SetLocalPosition({1, 0, 0});
    child.GetTransform().SetLocalEulerZ(45);
    // The parent's scale, rotation and position apply in that order: (1, 0) becomes (2, 0), turned
    // by 90 degrees (0, 2), and moved by (10, 0) it is (10, 2). The z of 1 comes from the parent.
    ExpectNear(child.GetTransform().Position(), {10, 2, 1});
    EXPECT_NEAR(child.GetTransform().EulerZ(), 135, 1e-3f);
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 1});
    child.GetTransform().SetPosition({10, 4, 1});
    // The same steps backwards: (10, 4) minus (10, 0) is (0, 4), turned back by 90 degrees (4, 0),
    // and divided by the scale of 2 it is (2, 0).
    ExpectNear(child.GetTransform().LocalPosition(), {2, 0, 0});
    ExpectNear(child.GetTransform().InverseTransformPoint(child.GetTransform().TransformPoint({3, -1, 0})),
               {3, -1, 0});
}

TEST_F(SceneTest, ReparentingKeepsWorldPoseOrLocalPose) {
    struct Case {
        bool keepWorld;
        Vector3 position;
        float eulerZ;
        Vector3 scale;
    };
    // The moved object sits at (1,1) rotated 30 with scale 1; the new parent is at (5,0),
    // rotated 90 and scaled 2.
    for (Case c : {Case{true, {1, 1, 0}, 30, {1, 1, 1}}, Case{false, {3, 2, 0}, 120, {2, 2, 1}}}) {
        Scene s;
        GameObject& mover = s.CreateObject("Mover");
        mover.GetTransform().SetLocalPosition({1, 1, 0});
        mover.GetTransform().SetLocalEulerZ(30);
        GameObject& target = s.CreateObject("Target");
        target.GetTransform().SetLocalPosition({5, 0, 0});
        target.GetTransform().SetLocalEulerZ(90);
        target.GetTransform().SetLocalScale({2, 2, 1});
        // Keeping the world pose changes the local one and leaves (1, 1), 30 degrees and scale 1
        // as seen from outside. Keeping the local pose puts it through the new parent: (1, 1)
        // scales to (2, 2), turns to (-2, 2) and moves to (3, 2), with 30 + 90 = 120 degrees.
        mover.SetParent(&target, c.keepWorld);
        SCOPED_TRACE(c.keepWorld ? "keep world" : "keep local");
        EXPECT_EQ(mover.Parent(), &target);
        // The moved object is no longer a root, which leaves only the target.
        EXPECT_EQ(s.RootCount(), 1);
        ExpectNear(mover.GetTransform().Position(), c.position);
        EXPECT_NEAR(mover.GetTransform().EulerZ(), c.eulerZ, 1e-3f);
        ExpectNear(mover.GetTransform().LossyScale(), c.scale);
    }
}

// Children leave from the front, the back and the middle, by re-parenting, destruction and a new
// sibling index, among arrivals; after every step the order matches a plain model.
TEST_F(SceneTest, ChildOrderSurvivesEveryWayOfLeaving) {
    GameObject& parent = scene.CreateObject("Parent");
    GameObject& elsewhere = scene.CreateObject("Elsewhere");
    // The expected children in order. Every change to the real parent is made here as well, so the
    // two lists can be compared after each step.
    std::vector<GameObject*> model;
    int made = 0;
    const auto arrive = [&] { model.push_back(&scene.CreateObject("C" + std::to_string(made++), &parent)); };
    // Checks both directions, from index to child and from child back to its index. The count is
    // compared first, so that Child is not asked for an index past the end. A failed assertion
    // leaves only this lambda, not the whole test.
    const auto expectOrder = [&](int step) {
        ASSERT_EQ(parent.ChildCount(), static_cast<int>(model.size())) << "step " << step;
        for (size_t i = 0; i < model.size(); ++i) {
            ASSERT_EQ(&parent.Child(static_cast<int>(i)), model[i]) << "step " << step << ", child " << i;
            ASSERT_EQ(model[i]->SiblingIndex(), static_cast<int>(i)) << "step " << step;
        }
    };
    for (int i = 0; i < 40; ++i) arrive();
    for (int step = 0; step < 400; ++step) {
        // One step in three adds a child while six in seven remove one, so the first 40 run down
        // to a few and the later steps work on a nearly empty parent.
        if (step % 3 == 0 || model.empty()) arrive();
        if (model.empty()) continue;
        // Mostly the oldest or the newest leaves, as with effects and pooled copies; now and then
        // one from the middle.
        const size_t at = step % 5 == 0 ? model.size() / 2 : step % 2 ? 0 : model.size() - 1;
        // Step 10 takes the middle child, step 11 the first and step 12 the last. The pointer is
        // read before the erase, which shifts the entries behind it.
        GameObject* leaving = model[at];
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        switch (step % 7) {
            case 0:
                scene.DestroyImmediate(*leaving);
                break;
            case 1: {
                // Moved to the front instead of leaving.
                model.insert(model.begin(), leaving);
                leaving->SetSiblingIndex(0);
                break;
            }
            default:
                // Leaving for another parent must close the gap just as destruction does.
                leaving->SetParent(&elsewhere);
        }
        expectOrder(step);
    }
}

TEST_F(SceneTest, RefusesACycleInTheHierarchy) {
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B", &a);
    // B is already below A, so this would make a loop. The call is refused and both parents stay
    // as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
}

TEST_F(SceneTest, LifecycleOrderAcrossFramesActivationAndDestroy) {
    GameObject& root = scene.CreateObject("Root");
    root.AddComponent<Recorder>("A");
    GameObject& child = scene.CreateObject("Child", &root);
    child.SetActive(false);
    // C is added before B but sits on the child object. The update order further down shows that
    // calls follow the place in the tree, not the time of adding.
    child.AddComponent<Recorder>("C");  // inactive: nothing yet
    root.AddComponent<Recorder>("B");
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));

    calls.clear();
    // Both Start calls come before the first Update of either component, and the second frame has
    // no Start.
    scene.Update();
    scene.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update", "A.Update",
                                               "B.Update"}));

    calls.clear();
    // Awake and OnEnable run as soon as the object becomes active. Start waits for the next scene
    // update and comes before all the updates of that frame.
    child.SetActive(true);
    scene.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"C.Awake", "C.OnEnable", "C.Start", "A.Update", "B.Update",
                                               "C.Update"}));

    calls.clear();
    root.SetActive(false);  // the child goes inactive in the hierarchy too
    // Nothing under the inactive root is updated, so this frame adds no calls. Switching the root
    // on again brings OnEnable, but no second Awake or Start.
    scene.Update();
    root.SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnDisable", "B.OnDisable", "C.OnDisable", "A.OnEnable",
                                               "B.OnEnable", "C.OnEnable"}));

    calls.clear();
    // GetComponent gives the first match, which is A. Disabling one component leaves its neighbour
    // B and the child's C running.
    root.GetComponent<Recorder>()->SetEnabled(false);
    scene.Update();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.OnDisable", "B.Update", "C.Update"}));

    calls.clear();
    // The whole tree is disabled first and only then destroyed, so every OnDisable comes before
    // the first OnDestroy.
    scene.DestroyImmediate(root);
    // A is already disabled: no second OnDisable, but it was awoken so it gets OnDestroy.
    EXPECT_EQ(calls, (std::vector<std::string>{"B.OnDisable", "C.OnDisable", "A.OnDestroy", "B.OnDestroy",
                                               "C.OnDestroy"}));
}

TEST_F(SceneTest, NeverActivatedObjectGetsNoCallsAndDisabledComponentWaitsForStart) {
    GameObject& sleeping = scene.CreateObject("Sleeping");
    // Switched off before the Recorder is added, so that component never wakes, and destroying it
    // later gives no OnDestroy either.
    sleeping.SetActive(false);
    sleeping.AddComponent<Recorder>("S");
    GameObject& awake = scene.CreateObject("Awake");
    Recorder& r = awake.AddComponent<Recorder>("R");
    // R has woken but is disabled before its first update, so its Start is held back until the
    // first update after it is enabled again. Awake is not repeated.
    r.SetEnabled(false);
    scene.Update();
    r.SetEnabled(true);
    scene.Update();
    scene.DestroyImmediate(sleeping);
    EXPECT_EQ(calls, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnEnable",
                                               "R.Start", "R.Update"}));
}

TEST_F(SceneTest, DeferredDestroyWaitsForTheFlushAndHandlesReadAsGone) {
    GameObject& root = scene.CreateObject("Root");
    GameObject& child = scene.CreateObject("Child", &root);
    Recorder& rec = child.AddComponent<Recorder>("C");
    Ref<GameObject> rootRef(&root), childRef(&child);
    Ref<Recorder> recRef(&rec);

    // Only a request: the object, its child and their components stay usable until FlushDestroys.
    scene.Destroy(root);
    scene.Destroy(root);  // twice is harmless
    EXPECT_TRUE(rootRef && childRef && recRef);
    scene.Update();  // still updated this frame
    EXPECT_EQ(calls.back(), "C.Update");
    scene.FlushDestroys();
    EXPECT_FALSE(rootRef);
    // Destroying the root takes its child and the child's component with it, and the handles to
    // them notice.
    EXPECT_FALSE(childRef);
    EXPECT_EQ(recRef.Get(), nullptr);
    // A handle whose target is gone reads as null but is not empty, so "was set once" can still be
    // told from "never set".
    EXPECT_FALSE(recRef.IsEmpty());
    EXPECT_EQ(scene.RootCount(), 0);

    // A new object may reuse the slot; the old handle must still read as gone.
    GameObject& fresh = scene.CreateObject("Fresh");
    EXPECT_FALSE(rootRef);
    EXPECT_TRUE(Ref<GameObject>(&fresh));
}

TEST_F(SceneTest, DestroyingAComponentLeavesTheObject) {
    GameObject& o = scene.CreateObject("O");
    o.AddComponent<Recorder>("A");
    Other& other = o.AddComponent<Other>();
    Ref<Other> ref(&other);
    // The component keeps working as a handle target until the flush, just as a whole object does.
    scene.Destroy(other);
    EXPECT_TRUE(ref);
    scene.FlushDestroys();
    EXPECT_FALSE(ref);
    // The Transform counts as a component, so two are left: the Transform and the Recorder.
    EXPECT_EQ(o.ComponentCount(), 2);
    // An object cannot lose its Transform. The request is ignored and the count stays at 2 after
    // the flush.
    scene.Destroy(o.GetTransform());  // refused
    scene.FlushDestroys();
    EXPECT_EQ(o.ComponentCount(), 2);
    scene.DestroyImmediate(*o.GetComponent<Recorder>());
    EXPECT_EQ(calls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(o.ComponentCount(), 1);
}

// What was found among an object's components may be kept with its version: the version moves
// with every change (copies and deferred destroys included) and is never shared by two objects,
// even one made where a destroyed one was.
TEST_F(SceneTest, ComponentVersionsChangeWithTheComponentsAndAreNeverShared) {
    std::set<std::uint64_t> seen;
    // True only when this version has not been seen before on any object in the test, since insert
    // reports whether the value was new.
    auto fresh = [&](const GameObject& o) { return seen.insert(o.ComponentsVersion()).second; };
    GameObject& o = scene.CreateObject("O");
    EXPECT_TRUE(fresh(o));
    Other& other = o.AddComponent<Other>();
    EXPECT_TRUE(fresh(o));
    scene.Destroy(other);
    // Read after the request but before the flush, so the check below shows that the flush itself
    // moves the version.
    const std::uint64_t pending = o.ComponentsVersion();
    scene.FlushDestroys();
    EXPECT_NE(o.ComponentsVersion(), pending);
    EXPECT_TRUE(fresh(o));
    EXPECT_TRUE(fresh(scene.Instantiate(o)));
    // Making an object right after destroying another gives the new one a chance to land in the
    // same place, where a version tied to the place would repeat.
    for (int i = 0; i < 3; ++i) {
        GameObject& gone = scene.CreateObject("Gone");
        EXPECT_TRUE(fresh(gone));
        scene.DestroyImmediate(gone);
        EXPECT_TRUE(fresh(scene.CreateObject("Next")));
    }
}

// Casts are remembered per type of component: later ones must find what the first found, with
// the pointer moved to the base, and threads casting at once must agree.
TEST_F(SceneTest, ComponentCastsFindTheSamePartEveryTimeAndOnEveryThread) {
    GameObject& o = scene.CreateObject("O");
    Noisy& noisy = o.AddComponent<Noisy>();
    NoisyDerived& derived = o.AddComponent<NoisyDerived>();
    Other& other = o.AddComponent<Other>();
    // If both parts had the same address, a cast that forgot to move the pointer would go
    // unnoticed, so the test first makes sure that they differ.
    ASSERT_NE(static_cast<void*>(static_cast<Listener*>(&noisy)), static_cast<void*>(&noisy));
    // The first round may fill what is remembered and the later ones read it back. All three must
    // give the same answers, the failed casts included.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(ComponentAs<Listener>(static_cast<Component*>(&noisy)), static_cast<Listener*>(&noisy));
        EXPECT_EQ(ComponentAs<Listener>(static_cast<Component*>(&derived)), static_cast<Listener*>(&derived));
        EXPECT_EQ(ComponentAs<const Listener>(static_cast<const Component*>(&noisy)),
                  static_cast<const Listener*>(&noisy));
        EXPECT_EQ(ComponentAs<Listener>(static_cast<Component*>(&other)), nullptr);
        // Noisy does have a second base, but not this one.
        EXPECT_EQ(ComponentAs<Deaf>(static_cast<Component*>(&noisy)), nullptr);
        EXPECT_EQ(ComponentAs<Noisy>(static_cast<Component*>(&derived)), &derived);
        EXPECT_EQ(ComponentAs<Noisy>(static_cast<Component*>(nullptr)), nullptr);
        // The query must return pointers to the Listener part as well, in the order the components
        // were added.
        EXPECT_EQ(o.GetComponents<Listener>(),
                  (std::vector<Listener*>{static_cast<Listener*>(&noisy), static_cast<Listener*>(&derived)}));
    }
    // A cast type no thread has used yet, from several threads at once.
    struct Fresh : Listener {};
    // Types local to this test, so no earlier cast can have been remembered for them.
    struct FreshNoisy : Component, Fresh {};
    // Hits and misses alternate: odd places hold a FreshNoisy and even ones an Other. The parts
    // belong to no object, as a cast needs only the component.
    std::vector<std::unique_ptr<Component>> parts;
    for (int i = 0; i < 8; ++i)
        parts.push_back(i % 2 ? std::unique_ptr<Component>(std::make_unique<FreshNoisy>())
                              : std::unique_ptr<Component>(std::make_unique<Other>()));
    // Several threads may add to it at once. They only count, and the check is made once on the
    // test's own thread.
    std::atomic<int> wrong{0};
    // 800 casts over the 8 parts. The job refers to locals of this test, so Wait must return
    // before they go out of scope.
    BackgroundJobs(parts.size() * 100, [&](std::size_t n) {
        Component* c = parts[n % parts.size()].get();
        // The language's own cast, which remembers nothing, is the reference answer.
        auto* expected = dynamic_cast<Fresh*>(c);
        if (ComponentAs<Fresh>(c) != expected) ++wrong;
    }).Wait();
    EXPECT_EQ(wrong.load(), 0);
}

// Destroys itself and another object from its own OnDestroy.
struct ChainDestroyer : Component {
    Ref<GameObject> Next;
    // Runs while a flush is destroying this component's object, so the request for Next is added
    // to a flush already under way. The handle is checked first, as Next may be unset or already
    // gone.
    void OnDestroy() override {
        if (Next) GetScene()->Destroy(*Next);
    }
};

TEST_F(SceneTest, DestroyRequestedDuringFlushRunsInTheSameFlush) {
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    a.AddComponent<ChainDestroyer>().Next = &b;
    Ref<GameObject> bRef(&b);
    scene.Destroy(a);
    // One flush must go on until no request is left: a is destroyed, its OnDestroy asks for b, and
    // b goes before the call returns.
    scene.FlushDestroys();
    EXPECT_FALSE(bRef);
    EXPECT_EQ(scene.RootCount(), 0);
}

TEST_F(SceneTest, ComponentQueriesMatchSubtypesInOrder) {
    GameObject& o = scene.CreateObject("O");
    o.AddComponent<Other>();
    Derived& d = o.AddComponent<Derived>();
    Base& b = o.AddComponent<Base>();
    // The first match in the order of adding wins, even if it is a subtype: Derived was added
    // before the plain Base.
    EXPECT_EQ(o.GetComponent<Base>(), &d);
    EXPECT_EQ(o.GetComponents<Base>(), (std::vector<Base*>{&d, &b}));
    EXPECT_EQ(o.GetComponent<Transform>(), &o.GetTransform());
    // The Transform and the three components added above.
    EXPECT_EQ(o.GetComponents<Component>().size(), 4u);
    EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
}

TEST_F(SceneTest, SubtreeAndSceneQueriesWithAndWithoutInactiveObjects) {
    // R(a) -> X(inactive, b) -> Y(c) ; R -> Z(d) ; second root Q(inactive, e)
    GameObject& r = scene.CreateObject("R");
    GameObject& x = scene.CreateObject("X", &r);
    GameObject& y = scene.CreateObject("Y", &x);
    GameObject& z = scene.CreateObject("Z", &r);
    GameObject& q = scene.CreateObject("Q");
    Base* a = &r.AddComponent<Base>();
    Base* b = &x.AddComponent<Derived>();
    Base* c = &y.AddComponent<Base>();
    Base* d = &z.AddComponent<Base>();
    Base* e = &q.AddComponent<Base>();
    x.SetActive(false);
    q.SetActive(false);
    // ActiveSelf is the object's own switch, while ActiveInHierarchy also needs every parent to be
    // on. Y is on but sits under X, which is off.
    EXPECT_FALSE(y.ActiveInHierarchy());
    EXPECT_TRUE(y.ActiveSelf());

    // Each object is followed by its whole subtree before its next sibling, so Y's component comes
    // before Z's.
    EXPECT_EQ(r.GetComponentsInChildren<Base>(true), (std::vector<Base*>{a, b, c, d}));
    // The inactive X hides everything below it, so Y's component is left out too.
    EXPECT_EQ(r.GetComponentsInChildren<Base>(false), (std::vector<Base*>{a, d}));
    EXPECT_EQ(scene.FindObjectsOfType<Base>(true), (std::vector<Base*>{a, b, c, d, e}));
    EXPECT_EQ(scene.FindObjectsOfType<Base>(false), (std::vector<Base*>{a, d}));
    // Only b was made as a Derived, although it is held through a Base pointer.
    EXPECT_EQ(scene.FindObjectsOfType<Derived>(true), (std::vector<Derived*>{static_cast<Derived*>(b)}));
    // Y is active itself but sits under an inactive parent.
    EXPECT_TRUE(y.GetComponentsInChildren<Base>(false).empty());
    EXPECT_EQ(y.GetComponentsInChildren<Base>(true), (std::vector<Base*>{c}));
    // A scene path starts with the name of a root, while an object's path starts with one of its
    // children. A path that leads nowhere gives null.
    EXPECT_EQ(scene.Find("R/X/Y"), &y);
    EXPECT_EQ(r.Find("X/Y"), &y);
    EXPECT_EQ(scene.Find("R/Nope"), nullptr);
    EXPECT_EQ(y.Path(), "R/X/Y");
    // Y's own Base is not a Derived, so the search goes up to X and finds b there, even though X
    // is inactive.
    EXPECT_EQ(y.GetComponentInParent<Derived>(), b);
}

// The per-type lists hold what a walk of the scene finds (active and enabled), in the same order,
// after every kind of change.
TEST_F(SceneTest, EnabledListsMatchAWalkOfTheSceneAfterEveryChange) {
    // The reference answer, gathered from the whole scene each time. It keeps nothing between
    // calls, so it cannot fall behind a change.
    auto walk = [&] {
        std::vector<Base*> out;
        for (Base* b : scene.FindObjectsOfType<Base>())
            if (b->Enabled()) out.push_back(b);
        return out;
    };
    auto listed = [&] {
        std::vector<Base*> out;
        scene.ForEachEnabled<Base>([&](Base& b) { out.push_back(&b); });
        return out;
    };
    GameObject& r = scene.CreateObject("R");
    // Added before the first ForEachEnabled for Base, so the list has to pick up this component
    // and X's when it is first made.
    r.AddComponent<Base>();
    GameObject& x = scene.CreateObject("X", &r);
    x.AddComponent<Derived>();
    EXPECT_EQ(listed(), walk()) << "a list made late gathers what is there";
    GameObject& z = scene.CreateObject("Z", &r);
    GameObject& q = scene.CreateObject("Q");
    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    // The steps build on one another: each works on the scene left by the one before, so their
    // order matters. For example, disabling Z's first Base needs the step that adds it.
    const Step steps[] = {
        {"components added, a subtype among them",
         [&] {
             z.AddComponent<Base>();
             z.AddComponent<Other>();
             z.AddComponent<Derived>();
             q.AddComponent<Base>();
         }},
        {"a component added earlier in the scene", [&] { r.AddComponent<Derived>(); }},
        {"a component disabled", [&] { z.GetComponent<Base>()->SetEnabled(false); }},
        {"and enabled again: back in its place", [&] { z.GetComponent<Base>()->SetEnabled(true); }},
        {"a parent switched off", [&] { r.SetActive(false); }},
        {"and on", [&] { r.SetActive(true); }},
        {"an object moved under a later one", [&] { x.SetParent(&z); }},
        {"an object moved first among its siblings", [&] { q.SetSiblingIndex(0); }},
        {"a copy of a tree", [&] { scene.Instantiate(r); }},
        {"an inactive copy", [&] { scene.InstantiateInactive(r); }},
        {"an object destroyed now", [&] { scene.DestroyImmediate(x); }},
        {"a component destroyed at the flush",
         [&] {
             // The request and the flush make up one step, so the lists are compared only after
             // the component is really gone.
             scene.Destroy(*r.GetComponent<Base>());
             scene.FlushDestroys();
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply();
        // Compares order as well as contents, so a component put back in the wrong place fails
        // just like a missing one.
        EXPECT_EQ(listed(), walk());
        EXPECT_EQ(scene.EnabledCount<Base>(), static_cast<int>(walk().size()));
    }

    // During a visit: a member switched off is passed over, a new one waits for the next visit.
    std::vector<Base*> before = walk();
    // The visit below changes the last member while the first is being visited, which needs a list
    // long enough for the two to be apart.
    ASSERT_GE(before.size(), 3u);
    Base* joining = nullptr;
    std::vector<Base*> seen;
    scene.ForEachEnabled<Base>([&](Base& b) {
        // Both changes are made once, during the first visit, when the last member has not had its
        // turn yet.
        if (seen.empty()) {
            before.back()->SetEnabled(false);
            // Q is now the first root, so the new component belongs near the front of the list and
            // would be met at once if the running visit took in newcomers.
            joining = &q.AddComponent<Base>();
        }
        seen.push_back(&b);
    });
    // What should have been seen is the list from before the visit without its switched-off last
    // member, and without the newcomer.
    before.pop_back();
    EXPECT_EQ(seen, before);
    const std::vector<Base*> after = walk();
    EXPECT_EQ(listed(), after);
    // Once the visit is over, the newcomer has its place in the list.
    EXPECT_NE(std::find(after.begin(), after.end(), joining), after.end());
}

TEST_F(SceneTest, FrameCallsReachPrivateOverrides) {
    auto& hidden = scene.CreateObject("H").AddComponent<HiddenUpdate>();
    scene.Update();
    scene.Update();
    EXPECT_EQ(hidden.Updates, 2);
}

TEST_F(SceneTest, InstantiateCopiesTheTreeAndRemapsNothingUndescribed) {
    GameObject& original = scene.CreateObject("Original");
    original.SetTag("Enemy");
    original.SetLayer(5);
    original.GetTransform().SetLocalPosition({1, 2, 0});
    GameObject& view = scene.CreateObject("View", &original);
    // Switched off before its Recorder is added, so neither the original nor its copy ever wakes
    // this part.
    view.SetActive(false);
    view.AddComponent<Recorder>("V");
    original.AddComponent<Recorder>("O");
    // Drops the calls of the original, so whatever is recorded from here on comes from the copy.
    // Both use the label "O".
    calls.clear();

    GameObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    GameObject& copy = scene.Instantiate(original, &parent);
    EXPECT_EQ(copy.Name(), "Original");
    EXPECT_EQ(copy.Tag(), "Enemy");
    EXPECT_EQ(copy.Layer(), 5);
    EXPECT_EQ(copy.Parent(), &parent);
    // The copy keeps its local position under the new parent: (10, 0) plus (1, 2) gives (11, 2).
    ExpectNear(copy.GetTransform().Position(), {11, 2, 0});
    ASSERT_EQ(copy.ChildCount(), 1);
    EXPECT_FALSE(copy.Child(0).ActiveSelf());
    // The copy has a component of its own with the same label, not a share in the original's.
    EXPECT_NE(copy.GetComponent<Recorder>(), original.GetComponent<Recorder>());
    EXPECT_EQ(copy.GetComponent<Recorder>()->Label, "O");
    // Only the active part of the copy wakes.
    EXPECT_EQ(calls, (std::vector<std::string>{"O.Awake", "O.OnEnable"}));
}
