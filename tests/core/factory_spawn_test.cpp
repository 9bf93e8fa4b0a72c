// Spawning through the object factory: where objects land, what their entities carry, and the
// teardown of entities on despawn.
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world.h"
#include "tests/core/factory_fixture.h"

namespace factory_test {
namespace {

using SpawnTest = FactoryFixture;

// A provider that notes where its object stands when it is provided.
struct ProvideNote {
    // The parent at the time of the call; a copy still lying in its pool would show the pool
    // object here.
    GameObject* Parent;
    Vector3 Position;
    bool Active;
    // Read from the MonoEntity. It must already be cleared when the providers run, also on a copy
    // that has just left the pool.
    bool Idle;
    // Shows whether the marker was put on the entity before its providers were called.
    bool EntityMarked;
};
// Takes a snapshot from inside the Provide call. Checking after Spawn returns would not do, since
// by then a wrong order of placing, activating and providing can no longer be seen.
class NoteProvider : public MonoProviderBase {
public:
    // Static because the providers that run sit on copies of the template, which the test does not
    // hold. The list is shared by all copies, so it has to be cleared before each spawn that is
    // checked.
    static inline std::vector<ProvideNote> Notes;
    // Expects a MonoEntity on the same object, since its idle flag is read without a null check;
    // the Bullet template has one.
    void Provide(Entity& entity) override {
        Notes.push_back({GetGameObject().Parent(), GetTransform().Position(),
                         GetGameObject().ActiveInHierarchy(),
                         GetGameObject().GetComponent<MonoEntity>()->IsPooledIdle(),
                         entity.GetWorld()->Has<FromThisWorldMarker>(entity)});
    }
};

TEST_F(SpawnTest, ObjectIsProvidedOnlyOncePlacedInsideTheWorld) {
    // Has to come before Build, which makes the ready copy from the template; a component added
    // later would be missing on that copy. The library belongs to the fixture, so the changed
    // template does not reach other tests.
    const_cast<GameObject*>(templates.Get("Bullet"))->AddComponent<NoteProvider>();
    Build({{"Bullet", 1}});
    GameObject& w = SpawnWorld();
    GameObject* hero = w.Find("Points/Hero");
    for (int round = 0; round < 3; ++round) {  // a ready copy, a grown copy, a reused copy
        SCOPED_TRACE(round);
        NoteProvider::Notes.clear();
        Entity e = factory->Spawn("Bullet", {2, 3, 0}, Quaternion::Identity(), &hero->GetTransform());
        // Exactly one note per spawn, also in the last round, where the same object was already
        // provided once before.
        ASSERT_EQ(NoteProvider::Notes.size(), 1u);
        const ProvideNote& note = NoteProvider::Notes[0];
        EXPECT_EQ(note.Parent, hero);
        ExpectNear(note.Position, {2, 3, 0});
        EXPECT_TRUE(note.Active);
        EXPECT_FALSE(note.Idle);
        EXPECT_TRUE(note.EntityMarked);
        // Only the copy made in round 1 goes back. The one from round 0 stays in use, so round 2
        // has to pick up exactly the returned copy.
        if (round == 1) factory->Despawn(e);
    }
}

// The requested pose is in world space. The world object is moved to x 10 and scaled by 2 after it
// was spawned, so (1, 2, 0) becomes the local position (-4.5, 1, 0) under it, and reading the
// position back must still give (1, 2, 0).
TEST_F(SpawnTest, SpawnLandsInTheWorldAtTheRequestedPoseWithTheTemplateScale) {
    Build({});
    GameObject& w = SpawnWorld();
    w.GetTransform().SetPosition({10, 0, 0});
    w.GetTransform().SetLocalScale({2, 2, 1});
    Entity e = factory->Spawn("Bullet", {1, 2, 0}, Quaternion::EulerZ(30));
    GameObject* bullet = ObjectOf(e);
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->Parent(), &w);
    ExpectNear(bullet->GetTransform().Position(), {1, 2, 0});
    EXPECT_NEAR(bullet->GetTransform().EulerZ(), 30, 1e-3f);
    // Local scale is the template's own, so the world's scale applies on top of it.
    ExpectNear(bullet->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});
    // On x and y 0.5 times 2 gives 1; on z the world's scale is 1, so 0.5 remains.
    ExpectNear(bullet->GetTransform().LossyScale(), {1, 1, 0.5f});
    EXPECT_TRUE(world.Has<FromThisWorldMarker>(e));
    EXPECT_TRUE(world.Has<BulletProvider>(e));
    EXPECT_EQ(bullet->GetComponent<MonoEntity>()->Entity, e);
}

// The template puts "Points" at (5, 0) and "Hero" at (1, 1) inside it, so the hero stands at (6,
// 1, 0). Spawn moves the hero from "Points" to the world object before using it as parent, and its
// world position must survive that move.
TEST_F(SpawnTest, GivenParentIsFirstLiftedDirectlyUnderTheWorldKeepingItsPlacement) {
    Build({});
    GameObject& w = SpawnWorld();
    GameObject* hero = w.Find("Points/Hero");
    const Vector3 heroAt = hero->GetTransform().Position();
    ExpectNear(heroAt, {6, 1, 0});
    Entity e = factory->Spawn("Bullet", {7, 1, 0}, Quaternion::Identity(), &hero->GetTransform());
    EXPECT_EQ(hero->Parent(), &w);
    ExpectNear(hero->GetTransform().Position(), heroAt);
    EXPECT_EQ(ObjectOf(e)->Parent(), hero);
    ExpectNear(ObjectOf(e)->GetTransform().Position(), {7, 1, 0});
    // The world object itself given as parent stays where it is.
    Entity f = factory->Spawn("Bullet", {}, Quaternion::Identity(), &w.GetTransform());
    // The lift must leave out the default parent itself, which would otherwise become its own
    // child.
    EXPECT_EQ(w.Parent(), nullptr);
    EXPECT_EQ(ObjectOf(f)->Parent(), &w);
}

// SpawnWorld is not called, so there is no default parent and the lift ends at the scene root. The
// point sits at its holder's position, (3, 0, 0), and has to keep that place once it is detached.
TEST_F(SpawnTest, BeforeAnyWorldObjectAndGivenParentGoToTheSceneRoot) {
    Build({});
    GameObject& holder = scene.CreateObject("Holder");
    GameObject& point = scene.CreateObject("Point", &holder);
    holder.GetTransform().SetPosition({3, 0, 0});
    Entity loose = factory->Spawn("Bullet", {1, 0, 0}, Quaternion::Identity());
    EXPECT_EQ(ObjectOf(loose)->Parent(), nullptr);
    Entity placed = factory->Spawn("Bullet", {1, 0, 0}, Quaternion::Identity(), &point.GetTransform());
    EXPECT_EQ(point.Parent(), nullptr);
    ExpectNear(point.GetTransform().Position(), {3, 0, 0});
    EXPECT_EQ(ObjectOf(placed)->Parent(), &point);
}

// The gate gets its entity because the container of the "World" template lists it. The marker goes
// on the spawned entity alone, so code looking for the marker will not find the listed children.
TEST_F(SpawnTest, ListedChildrenGetEntitiesOfTheirOwnWithoutTheWorldMarker) {
    Build({});
    Entity e = factory->Spawn("World", {}, Quaternion::Identity());
    GameObject* gate = ObjectOf(e)->Find("Gate");
    Entity child = gate->GetComponent<MonoEntity>()->Entity;
    ASSERT_TRUE(world.IsAlive(child));
    EXPECT_NE(child, e);
    EXPECT_EQ(ObjectOf(child), gate);
    EXPECT_FALSE(world.Has<FromThisWorldMarker>(child));
    EXPECT_TRUE(world.Has<FromThisWorldMarker>(e));
}

TEST_F(SpawnTest, SpawnGoPlacesWithoutEntityAndUnknownTemplatesAreReported) {
    Build({{"Bullet", 1}});
    GameObject& w = SpawnWorld();
    // Counted after SpawnWorld, which itself creates entities for the world object and its gate.
    const int entities = world.EntityCount();
    GameObject* go = factory->SpawnGo("Bullet", {2, 0, 0}, Quaternion::Identity());
    ASSERT_TRUE(go);
    EXPECT_EQ(go->Parent(), &w);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_FALSE(go->GetComponent<MonoEntity>()->Entity.IsAlive());
    EXPECT_EQ(world.EntityCount(), entities);

    engine::LogCapture log;
    EXPECT_EQ(factory->SpawnGo("Missing", {}, Quaternion::Identity()), nullptr);
    // Spawn returns an entity even for an unknown template, with the marker and nothing else on
    // it. Getting an entity back is therefore no proof that an object was made.
    Entity e = factory->Spawn("Missing", {}, Quaternion::Identity());
    EXPECT_EQ(world.ComponentNames(e),
              std::vector<std::string>{"Client::ECS::CurrentGame::Level::FromThisWorldMarker"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no template 'Missing'"));
}

// Without a MonoEntity nothing is provided, so the entity has no GameObjectProvider either and
// ObjectOf would return null for it. The placed object cannot be reached through the entity.
TEST_F(SpawnTest, ObjectWithoutMonoEntityLeavesTheEntityWithTheMarkerOnly) {
    Build({});
    Entity e = factory->Spawn("Spark", {}, Quaternion::Identity());
    EXPECT_EQ(world.ComponentNames(e).size(), 1u);
    EXPECT_TRUE(world.Has<FromThisWorldMarker>(e));
}

// Despawn of entities that are not (or no longer) linked to their object in the usual way: the
// entity ends, and the object is torn down only while its MonoEntity holds that very entity.
TEST_F(SpawnTest, DespawnOfAnEntityEndsItWhateverItsObjectHolds) {
    Build({});
    struct Case {
        const char* name;
        // Builds the situation and returns the entity to despawn. It also sets object to the one
        // to inspect afterwards, or to null when there is none.
        std::function<Entity(SpawnTest&, GameObject*& object)> make;
        // Compared only when make left an object to look at.
        bool objectDestroyed;
    };
    const Case cases[] = {
        {"entity without object link",
         [](SpawnTest& t, GameObject*& object) {
             object = nullptr;
             Entity e = t.world.NewEntity();
             // The component is arbitrary; what counts is that the entity has no
             // GameObjectProvider.
             t.world.Add<int>(e, 1);
             return e;
         },
         false},
        {"linked object without MonoEntity",
         [](SpawnTest& t, GameObject*& object) {
             object = t.factory->SpawnGo("Spark", {}, Quaternion::Identity());
             Entity e = t.world.NewEntity();
             // Linked by hand, because SpawnGo creates no entity. With no MonoEntity on the
             // object, nothing confirms that it belongs to this entity, so it is left alone.
             t.world.Add<GameObjectProvider>(e, {object});
             return e;
         },
         false},
        {"linked object whose MonoEntity holds another entity",
         [](SpawnTest& t, GameObject*& object) {
             Entity current = t.factory->Spawn("Bullet", {}, Quaternion::Identity());
             object = ObjectOf(t.world, current);
             // Both entities link to the same bullet, but its MonoEntity names current. Despawning
             // stale must not take the bullet away from current.
             Entity stale = t.world.NewEntity();
             t.world.Add<GameObjectProvider>(stale, {object});
             return stale;
         },
         false},
        {"link to an object already gone",
         [](SpawnTest& t, GameObject*& object) {
             Entity e = t.world.NewEntity();
             GameObject& gone = t.scene.CreateObject("Gone");
             t.world.Add<GameObjectProvider>(e, {&gone});
             // Destroyed after the link was made, so the entity keeps a reference that no longer
             // leads to an object. The raw pointer would dangle, which is why object is set to
             // null.
             t.scene.DestroyImmediate(gone);
             object = nullptr;
             return e;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = nullptr;
        Entity e = c.make(*this, object);
        factory->Despawn(e);
        EXPECT_FALSE(world.IsAlive(e));
        if (object) {
            EXPECT_EQ(object->IsDestroyRequested(), c.objectDestroyed);
        }
    }
}

// The same object serves two entities in turn while a third still links to it. If the despawn of
// stale went by the link alone, the copy would be queued while second is using it, and a later
// spawn could hand it out twice.
TEST_F(SpawnTest, DespawnOfAStaleEntityLeavesThePooledCopyWithItsNewEntity) {
    Build({{"Bullet", 1}});
    Entity first = factory->Spawn("Bullet", {}, Quaternion::Identity());
    GameObject* copy = ObjectOf(first);
    // Something kept the first entity's object link (a request that copied it) past the despawn.
    Entity stale = world.NewEntity();
    world.Add<GameObjectProvider>(stale, {copy});
    factory->Despawn(first);
    Entity second = factory->Spawn("Bullet", {}, Quaternion::Identity());
    // The rest depends on this: with a different object, stale and second would not compete for
    // the same copy.
    ASSERT_EQ(ObjectOf(second), copy) << "the pool hands the same copy out again";

    factory->Despawn(stale);
    EXPECT_FALSE(world.IsAlive(stale));
    EXPECT_TRUE(world.IsAlive(second));
    EXPECT_TRUE(copy->ActiveSelf()) << "the copy in use stays out of the pool";
    EXPECT_EQ(copy->GetComponent<MonoEntity>()->Entity, second);
    EXPECT_EQ(ObjectOf(second), copy);
}

// There are no pools here, so the first despawn requests the destruction of the object. The repeat
// comes after the flush, when entity and object are both gone, and must not touch the other
// bullet.
TEST_F(SpawnTest, DespawnOfADeadEntityAndASecondDespawnChangeNothing) {
    Build({});
    Entity e = factory->Spawn("Bullet", {}, Quaternion::Identity());
    GameObject* bullet = ObjectOf(e);
    Entity other = factory->Spawn("Bullet", {}, Quaternion::Identity());
    factory->Despawn(e);
    EXPECT_FALSE(world.IsAlive(e));
    EXPECT_TRUE(bullet->IsDestroyRequested());
    scene.FlushDestroys();
    // Taken after the flush, so only the two calls that follow could change the count.
    const int entities = world.EntityCount();
    factory->Despawn(e);
    // A default-constructed handle is accepted like a dead one.
    factory->Despawn(Entity{});
    EXPECT_EQ(world.EntityCount(), entities);
    EXPECT_TRUE(world.IsAlive(other));
    EXPECT_FALSE(ObjectOf(other)->IsDestroyRequested());
}

TEST_F(SpawnTest, TeardownResetsTheBodyAndTheAnimationState) {
    Build({{"Enemy", 1}});
    std::vector<engine::ObjectId> resetBodies;
    // Replaces the way bodies are stopped with one that notes their ids, so the test needs no real
    // body.
    cleanService->SetBodyVelocityReset(
        [&](const engine::Ref<engine::Rigidbody2D>& body) { resetBodies.push_back(body.Id()); });
    Entity e = factory->Spawn("Enemy", {}, Quaternion::Identity());
    GameObject* enemy = ObjectOf(e);
    GameObject& bodyHolder = scene.CreateObject("Body");
    // The template has no Rigidbody2D, so the provider is pointed at the id of another object.
    // That is enough, because the callback reads the id and nothing else.
    world.Get<RigidbodyProvider>(e).Value = engine::Ref<engine::Rigidbody2D>::FromId(bodyHolder.Id());
    auto* animator = enemy->Find("View")->GetComponent<engine::anim::Animator>();
    ASSERT_EQ(world.Get<AnimatorProvider>(e).Value.Get(), animator);
    animator->SetBool("Run", true);
    // The fixture's controller goes from Idle to Running once Run is true, so one tick is enough.
    animator->Tick(0.5f);
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Running"));

    factory->Despawn(e);
    EXPECT_EQ(resetBodies, std::vector<engine::ObjectId>{bodyHolder.Id()});
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // The parameter has to be reset along with the state. If Run stayed true, the pooled copy
    // would go back to Running at its next tick.
    EXPECT_FALSE(animator->GetBool("Run"));
    EXPECT_FALSE(world.IsAlive(e));
}

// Without a reset of its own installed, the teardown stops a real body.
TEST_F(SpawnTest, TeardownStopsARealBodyAndItComesBackFromThePoolAtRest) {
    // The body needs a physics world over the same scene to be simulated.
    engine::PhysicsWorld2D physics(scene);
    Build({{"Enemy", 1}});
    Entity e = factory->Spawn("Enemy", {}, Quaternion::Identity());
    GameObject* enemy = ObjectOf(e);
    auto& body = enemy->AddComponent<engine::Rigidbody2D>();
    enemy->AddComponent<engine::CircleCollider2D>().Radius = 0.5f;
    // The body is added after the spawn, when the providers have already run, so the link has to
    // be set by hand.
    world.Get<RigidbodyProvider>(e).Value = &body;
    body.SetVelocity({3.0f, 4.0f});
    body.SetAngularVelocity(90.0f);
    physics.Simulate(0.02f);
    // Set off at speed 5 (3 and 4 on the axes), the body must still be moving after the step;
    // otherwise the zeros below would prove nothing about the teardown.
    ASSERT_GT(body.Velocity().Magnitude(), 1.0f);

    factory->Despawn(e);
    EXPECT_EQ(body.Velocity().x, 0.0f);
    EXPECT_EQ(body.Velocity().y, 0.0f);
    EXPECT_EQ(body.AngularVelocity(), 0.0f);

    Entity again = factory->Spawn("Enemy", {2, 0, 0}, Quaternion::Identity());
    // The pool holds a single copy, so this is the same object, still with the body that was added
    // to it.
    ASSERT_EQ(ObjectOf(again), enemy);
    EXPECT_EQ(body.Velocity().Magnitude(), 0.0f);
    EXPECT_EQ(body.AngularVelocity(), 0.0f);
}

// Covers the different ways an object can be inside the world: a listed child, a pooled copy, an
// object under a lifted parent and an inactive one. The entity outside has no object and must live
// on.
TEST_F(SpawnTest, DespawningTheWorldEndsEverythingInsideAndClearsTheDefaultParent) {
    Build({{"Bullet", 1}});
    GameObject& w = SpawnWorld();
    engine::Ref<GameObject> worldRef(&w);
    Entity worldEntity = w.GetComponent<MonoEntity>()->Entity;
    Entity gate = w.Find("Gate")->GetComponent<MonoEntity>()->Entity;
    Entity pooled = factory->Spawn("Bullet", {}, Quaternion::Identity());
    Entity plain =
        factory->Spawn("Enemy", {}, Quaternion::Identity(), &w.Find("Points/Hero")->GetTransform());
    Entity sleeping = factory->Spawn("Enemy", {}, Quaternion::Identity());
    // The teardown has to reach inactive objects too, or this entity would outlive its object.
    ObjectOf(sleeping)->SetActive(false);
    // References instead of plain pointers, because they are asked about their objects after those
    // are destroyed.
    std::vector<engine::Ref<GameObject>> inside = {ObjectOf(gate), ObjectOf(pooled), ObjectOf(plain),
                                                   ObjectOf(sleeping)};
    Entity outside = world.NewEntity();
    world.Add<int>(outside, 1);

    factory->Despawn(worldEntity);
    for (Entity e : {worldEntity, gate, pooled, plain, sleeping}) EXPECT_FALSE(world.IsAlive(e));
    EXPECT_TRUE(world.IsAlive(outside));
    EXPECT_EQ(factory->DefaultParent(), nullptr);
    // The factory and the clean service both report a default parent, and both must have let go of
    // the world object.
    EXPECT_EQ(cleanService->DefaultParent(), nullptr);
    // A spawn later in the same frame does not land in the world that is going away.
    Entity late = factory->Spawn("Bullet", {}, Quaternion::Identity());
    EXPECT_EQ(ObjectOf(late)->Parent(), nullptr);

    scene.FlushDestroys();
    // The pooled bullet is among them: it is destroyed with the world instead of going back to its
    // pool.
    for (auto& ref : inside) EXPECT_FALSE(ref.IsAlive());
    EXPECT_FALSE(worldRef.IsAlive());
    EXPECT_TRUE(world.IsAlive(late));
    // The late bullet's object outlives the flush, so the spawn did not pick up the copy that was
    // about to be destroyed.
    EXPECT_TRUE(ObjectOf(late));
}

// Unlike Spawn, this call fills an entity made by the caller and leaves the parent under "Points".
// The position is still in world space: with the hero at (6, 1, 0), the object ends up at an
// offset of (-2, -1, 0) from it.
TEST_F(SpawnTest, SpawnWithEntityProvidesTheGivenEntityWithoutMovingTheParent) {
    Build({});
    GameObject& w = SpawnWorld();
    GameObject* hero = w.Find("Points/Hero");
    Entity e = world.NewEntity();
    factory->SpawnWithEntity(e, "Bullet", {4, 0, 0}, Quaternion::Identity(), &hero->GetTransform());
    EXPECT_TRUE(world.Has<FromThisWorldMarker>(e));
    EXPECT_EQ(hero->Parent()->Name(), "Points");
    EXPECT_EQ(ObjectOf(e)->Parent(), hero);
    ExpectNear(ObjectOf(e)->GetTransform().Position(), {4, 0, 0});
}

}  // namespace
}  // namespace factory_test
