// The scene-entity bridge: providing objects to entities, containers of child entities, the
// start-up pass over the scene, and the sample template that carries every provider.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/bridge/providers.h"
#include "engine/anim/anim_registration.h"
#include "engine/scene/content_loader.h"

using engine::GameObject;
using engine::Scene;
using engine::ecs::Entity;
using engine::ecs::World;

namespace {

// Each test gets an empty scene and an empty world, so entity counts and ordering start from
// nothing. Type registration is repeated for each test, since the tests can run alone or in any
// order.
struct BridgeTest : ::testing::Test {
    Scene scene;
    World world;
    void SetUp() override { RegisterBridgeTypes(); }

    // Adds MonoEntity, which collects the providers on its object and is what the start-up pass
    // looks for. It adds no object link, so a test that needs one attaches GameObjectMonoProvider
    // itself.
    GameObject& Object(const char* name, GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        o.AddComponent<MonoEntity>();
        return o;
    }
};

}  // namespace

TEST_F(BridgeTest, OneObjectBecomesOneEntityWithItsOwnObjectLink) {
    GameObject& other = scene.CreateObject("Other");
    GameObject& o = Object("Projectile");
    o.AddComponent<GameObjectMonoProvider>().Value.Value = &other;  // authored value is ignored
    auto& body = o.AddComponent<RigidbodyMonoProvider>();
    // The id belongs to a GameObject and not to a rigidbody. It serves only as a recognisable
    // number, which is why the check below compares Id() and does not resolve the reference.
    body.Value.Value = engine::Ref<engine::Rigidbody2D>::FromId(other.Id());
    o.AddComponent<ProjectileMonoProvider>();

    Entity e = world.NewEntity();
    o.GetComponent<MonoEntity>()->Provide(e);
    EXPECT_EQ(world.Get<GameObjectProvider>(e).Value.Get(), &o);
    EXPECT_EQ(world.Get<RigidbodyProvider>(e).Value.Id(), other.Id());
    EXPECT_TRUE(world.Has<ProjectileProvider>(e));
    // One record for each of the three providers. MonoEntity itself adds none.
    EXPECT_EQ(world.ComponentNames(e).size(), 3u);
    EXPECT_EQ(o.GetComponent<MonoEntity>()->Entity, e);
    // Get takes the record type but returns the provider component on the object, or null when
    // there is none.
    EXPECT_EQ(o.GetComponent<MonoEntity>()->Get<ProjectileProvider>(),
              o.GetComponent<ProjectileMonoProvider>());
    EXPECT_EQ(o.GetComponent<MonoEntity>()->Get<HeroTagProvider>(), nullptr);
}

// Providers are applied in the order they were added and a repeated record is overwritten, so
// Level ends as 2 and no error is raised.
TEST_F(BridgeTest, LaterProviderOfTheSameRecordWins) {
    GameObject& o = Object("Place");
    o.AddComponent<BlockPlaceMonoProvider>().Value.Level = 1;
    o.AddComponent<BlockPlaceMonoProvider>().Value.Level = 2;
    Entity e = world.NewEntity();
    o.GetComponent<MonoEntity>()->Provide(e);
    EXPECT_EQ(world.Get<BlockPlaceProvider>(e).Level, 2);
}

TEST_F(BridgeTest, ProvidingTwiceFillsTheSecondEntityAndLeavesTheFirst) {
    GameObject& o = Object("Gate");
    auto& gate = o.AddComponent<MultiGateMonoProvider>();
    gate.Value.Multiplier = 2;
    Entity first = world.NewEntity();
    o.GetComponent<MonoEntity>()->Provide(first);
    // Changing the provider after the first call shows that the entity holds its own copy of the
    // record: the first stays at 2 while the second gets 3.
    gate.Value.Multiplier = 3;
    o.AddComponent<HeroTagMonoProvider>();  // the provider list is fetched afresh
    Entity second = world.NewEntity();
    o.GetComponent<MonoEntity>()->Provide(second);
    EXPECT_EQ(world.Get<MultiGateProvider>(first).Multiplier, 2);
    EXPECT_FALSE(world.Has<HeroTagProvider>(first));
    EXPECT_EQ(world.Get<MultiGateProvider>(second).Multiplier, 3);
    EXPECT_TRUE(world.Has<HeroTagProvider>(second));
    // MonoEntity remembers only the latest entity. The first one stays in the world but is no
    // longer reachable from the object.
    EXPECT_EQ(o.GetComponent<MonoEntity>()->Entity, second);
}

TEST_F(BridgeTest, StartUpProvidesEveryObjectInSceneOrderButNotIdlePoolCopies) {
    // A(active) -> B(inactive) -> C ; A -> D(pooled idle copy) ; E(inactive root)
    GameObject& a = Object("A");
    GameObject& b = Object("B", &a);
    GameObject& c = Object("C", &b);
    GameObject& d = Object("D", &a);
    GameObject& e = Object("E");
    GameObject& plain = scene.CreateObject("Plain", &a);  // no MonoEntity: no entity
    plain.AddComponent<HeroTagMonoProvider>();
    for (GameObject* o : {&a, &b, &c, &d, &e}) o->AddComponent<GameObjectMonoProvider>();
    // B and E are switched off in the same way as D, so the test can tell the two reasons apart:
    // inactive objects still get entities.
    b.SetActive(false);
    e.SetActive(false);
    d.SetActive(false);
    // The idle mark, not the inactive state, is what makes the start-up pass leave D out.
    MarkPooledIdle(d, true);

    // A, B, C and E count. D is idle in the pool and Plain has no MonoEntity.
    EXPECT_EQ(ProvideMonoEntitiesFromScene(scene, world), 4);
    std::vector<Entity> order;
    for (GameObject* o : {&a, &b, &c, &e}) {
        Entity en = o->GetComponent<MonoEntity>()->Entity;
        ASSERT_TRUE(en.IsAlive()) << o->Name();
        EXPECT_EQ(world.Get<GameObjectProvider>(en).Value.Get(), o);
        order.push_back(en);
    }
    // In a fresh world, entities compare in the order they were created, so a sorted list means
    // that parents were visited before their children and A's tree before E.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));  // entities handed out in scene order
    EXPECT_FALSE(d.GetComponent<MonoEntity>()->Entity.IsAlive());
    // Child providers belong to the child's own entity only.
    EXPECT_FALSE(world.Has<HeroTagProvider>(a.GetComponent<MonoEntity>()->Entity));
    // Plain carries this provider but has no MonoEntity, so its record must not land on the
    // parent's entity or on a separate one.
    EXPECT_EQ(world.CountOf<HeroTagProvider>(), 0);

    // Spawned from the pool, the copy gets exactly one entity.
    MarkPooledIdle(d, false);
    d.SetActive(true);
    Entity spawned = world.NewEntity();
    d.GetComponent<MonoEntity>()->Provide(spawned);
    // Four from the start-up pass plus the one just provided. A larger number would mean that an
    // object had been given a second entity with a link.
    EXPECT_EQ(world.CountOf<GameObjectProvider>(), 5);
}

TEST_F(BridgeTest, ContainerProvidesListsAndDisposesChildren) {
    GameObject& root = Object("World");
    auto& container = root.AddComponent<MonoEntitiesContainer>();
    GameObject& first = Object("First", &root);
    GameObject& second = Object("Second", &first);
    GameObject& bare = Object("Bare", &root);  // no object link: only its entity can go
    first.AddComponent<GameObjectMonoProvider>();
    second.AddComponent<GameObjectMonoProvider>();
    second.SetActive(false);

    // Gathers descendants at any depth, including inactive ones, with First before its child
    // Second. The root's own MonoEntity is left out, hence three entries.
    container.GetAllChildren();
    ASSERT_EQ(container.MonoEntities.size(), 3u);
    EXPECT_EQ(container.MonoEntities[0].Get(), first.GetComponent<MonoEntity>());
    EXPECT_EQ(container.MonoEntities[1].Get(), second.GetComponent<MonoEntity>());
    EXPECT_EQ(container.MonoEntities[2].Get(), bare.GetComponent<MonoEntity>());

    container.ProvideMonoEntityChildren(world);
    Entity firstEntity = first.GetComponent<MonoEntity>()->Entity;
    Entity secondEntity = second.GetComponent<MonoEntity>()->Entity;
    Entity bareEntity = bare.GetComponent<MonoEntity>()->Entity;
    EXPECT_TRUE(firstEntity.IsAlive() && secondEntity.IsAlive() && bareEntity.IsAlive());
    EXPECT_LT(firstEntity, secondEntity);

    world.Destroy(secondEntity);  // despawned earlier: skipped, its object stays
    // References are taken before the disposal so that the fate of each object can be checked
    // later without touching freed memory.
    engine::Ref<GameObject> firstRef(&first), secondRef(&second), bareRef(&bare);
    container.DisposeMonoEntityChildren();
    EXPECT_FALSE(firstEntity.IsAlive());
    EXPECT_FALSE(bareEntity.IsAlive());
    // Disposal destroys the entities at once, but the objects are checked only after queued
    // destroys have been carried out.
    scene.FlushDestroys();
    EXPECT_FALSE(firstRef);
    EXPECT_FALSE(secondRef);  // it was under First
    EXPECT_TRUE(bareRef);
    container.DisposeMonoEntityChildren();  // everything already gone: nothing happens
}

// The fallback from the animator field into Value happens when the provider is enabled, not when
// it provides. The three cases vary whether that moment falls before or after the field is set,
// and whether Value is already filled.
TEST_F(BridgeTest, AnimatorProviderFillsAnEmptyValueWhenEnabled) {
    using engine::anim::Animator;
    struct Case {
        const char* name;
        bool authored;
        bool createdActive;
    };
    for (Case c : {Case{"empty, activated later", false, false}, Case{"empty, created active", false, true},
                   Case{"authored", true, false}}) {
        SCOPED_TRACE(c.name);
        GameObject& o = scene.CreateObject("Animated");
        // Must precede AddComponent: on an active object the provider is enabled as soon as it is
        // added, while on an inactive one that waits for SetActive(true).
        o.SetActive(c.createdActive);
        Animator& separate = scene.CreateObject("Controller", &o).AddComponent<Animator>();
        Animator& authored = scene.CreateObject("Authored", &o).AddComponent<Animator>();
        o.AddComponent<MonoEntity>();
        auto& provider = o.AddComponent<AnimatorMonoProvider>();
        provider.animator = &separate;
        if (c.authored) provider.Value.Value = &authored;
        // Changes nothing in the case created active, so no second enable takes place and Value is
        // still empty when Provide runs.
        o.SetActive(true);
        Entity e = world.NewEntity();
        o.GetComponent<MonoEntity>()->Provide(e);
        Animator* expected = c.authored ? &authored : &separate;
        // Created active, the provider was enabled before its animator field was set.
        if (c.createdActive) expected = nullptr;
        EXPECT_EQ(world.Get<AnimatorProvider>(e).Value.Get(), expected);
        o.SetActive(false);
        o.SetActive(true);  // enabled again: an empty value is filled now
        o.GetComponent<MonoEntity>()->Provide(e);
        // After switching off and on, both empty cases hold the separate animator. The authored
        // value is still not replaced, since only an empty one is filled.
        EXPECT_EQ(world.Get<AnimatorProvider>(e).Value.Get(), c.authored ? &authored : &separate);
    }
}

TEST_F(BridgeTest, AnimatorFieldLoadsFromContentAndFillsTheValueOnSpawn) {
    // The content also names the Animator component, which needs its own registration besides the
    // bridge types.
    engine::anim::RegisterComponents();
    engine::TemplateLibrary library;
    std::vector<std::string> errors;
    auto json = engine::Json::parse(R"({"name":"Enemy","components":[{"type":"MonoEntity"},
        {"type":"AnimatorMonoProvider","animator":"View#Animator"}],
        "children":[{"name":"View","components":[{"type":"Animator"}]}]})");
    ASSERT_TRUE(library.Add("Enemy", json, "enemy.json", errors)) << errors.front();
    GameObject* copy = library.Instantiate("Enemy", scene);
    Entity e = world.NewEntity();
    copy->GetComponent<MonoEntity>()->Provide(e);
    // The reference must lead to the Animator on this copy's own View child, not to one in the
    // stored template.
    EXPECT_EQ(world.Get<AnimatorProvider>(e).Value.Get(),
              copy->Find("View")->GetComponent<engine::anim::Animator>());
}

// Guards against a provider that is registered but never tried from content: adding a provider
// class requires extending the sample and the record count below.
TEST_F(BridgeTest, SampleTemplateWithEveryProviderLoadsAndProvides) {
    engine::TemplateLibrary library;
    std::vector<std::string> errors;
    ASSERT_TRUE(library.LoadFile(std::string(GAME_CONTENT_DIR) + "/templates/ProviderSample.json", errors))
        << errors.front();
    GameObject* copy = library.Instantiate("ProviderSample", scene);
    ASSERT_TRUE(copy);

    // Every registered provider type is on the sample.
    for (const engine::ComponentType* type : engine::ComponentRegistry::Instance().Types()) {
        bool isProvider = type->Name.find("MonoProvider") != std::string::npos && type->Create &&
                          type->Name != "MonoPhysicsProviderBase";
        if (!isProvider) continue;
        bool found = false;
        // Each component is tested with IsInstance and the results are combined, so the position
        // of the provider on the sample does not matter.
        for (int i = 0; i < copy->ComponentCount(); ++i) found |= type->IsInstance(copy->ComponentAt(i));
        EXPECT_TRUE(found) << type->Name << " is missing from the sample";
    }

    EXPECT_EQ(ProvideMonoEntitiesFromScene(scene, world), 2);  // the root and its inactive child
    Entity e = copy->GetComponent<MonoEntity>()->Entity;
    // One record for each of the 43 provider classes, plus the object link.
    EXPECT_EQ(world.ComponentNames(e).size(), 44u);
    EXPECT_EQ(world.Get<GameObjectProvider>(e).Value.Get(), copy);
    EXPECT_EQ(world.Get<BlockProvider>(e).Handler.Get(), copy->Find("View"));
    EXPECT_EQ(world.Get<SpawnPointProvider>(e).Value.Get(), &copy->Find("View/Point")->GetTransform());
    EXPECT_EQ(world.Get<BuildingProvider>(e).Type, BuildingType::Trader);
    EXPECT_EQ(world.Get<MultiGateProvider>(e).Color, BlockColor::Orange);
    EXPECT_EQ(world.Get<SafeProvider>(e).SafeType, Client::Data::Rarity::Rare);
    EXPECT_EQ(world.Get<SpawnPointDataProvider>(e).Prefab.Id, "sample_asset");
    EXPECT_EQ(world.Get<ParticleSystemProvider>(e).ParticleSystems.at(0).ParticleSystemName, "Dust");
    Entity child = copy->Find("Child")->GetComponent<MonoEntity>()->Entity;
    EXPECT_TRUE(world.Has<HeroTagProvider>(child));
    auto& container = *copy->GetComponent<MonoEntitiesContainer>();
    // The test does not call GetAllChildren, so the list must already be filled by loading or by
    // the start-up pass.
    ASSERT_EQ(container.MonoEntities.size(), 1u);
    EXPECT_EQ(container.MonoEntities[0].Get(), copy->Find("Child")->GetComponent<MonoEntity>());
}

// Each case holds one mistake: a misspelt field, a reference to an absent object, an entity
// written in content, and a reference to a component the object does not have. The message must
// give the path to the field so that an author can find it.
TEST_F(BridgeTest, ContentErrorsOnProviders) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"name":"B","components":[{"type":"BlockMonoProvider","Value":{"Levl":1}}]})",
         "component BlockMonoProvider, field 'Value.Levl': unknown field of record BlockProvider"},
        {R"({"name":"B","components":[{"type":"BlockMonoProvider","Value":{"Handler":"Missing"}}]})",
         "field 'Value.Handler': broken reference 'Missing'"},
        {R"({"name":"B","components":[{"type":"ObjectStackMonoProvider","Value":{"Objects":[1]}}]})",
         "field 'Value.Objects[0]': entities are given at run time"},
        {R"({"name":"B","components":[{"type":"BlockMonoProvider","Value":{"Icon":"#SpriteRenderer"}}]})",
         "broken reference '#SpriteRenderer'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // One mistake is enough to reject the whole tree, so the result is null and not a partly
        // loaded object.
        EXPECT_EQ(engine::LoadObjectTree(scene, engine::Json::parse(c.json), "sample.json", errors), nullptr);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        // Searches for a fragment, because the full message carries further text around the
        // expected part.
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}
