#pragma once
// A running scene, a template library and the three factory services over one entity world.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bridge/providers.h"
#include "core/factory/clean_service.h"
#include "core/factory/from_this_world_marker.h"
#include "core/factory/pool_object.h"
#include "core/factory/pool_service.h"
#include "core/factory/prefab_factory.h"
#include "engine/anim/anim_registration.h"
#include "engine/scene/content_loader.h"

namespace factory_test {

using namespace Client::Factories;
using Client::ECS::CurrentGame::Level::FromThisWorldMarker;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::ecs::Entity;
using engine::ecs::World;

// Templates used across the factory tests.
//  Bullet: an entity object (tagged) with half scale; pooled in most tests.
//  Spark:  a plain object without MonoEntity.
//  Enemy:  an entity object with a body and an animator in its child "View".
//  World:  an entity object whose container lists its authored child "Gate"; "Points/Hero" is
//          a point deep inside it.
inline const char* kTemplates[][2] = {
    {"Bullet", R"({"name":"Bullet","scale":0.5,"components":[{"type":"MonoEntity"},
        {"type":"GameObjectMonoProvider"},{"type":"BulletMonoProvider"}]})"},
    {"Spark", R"({"name":"Spark","components":[]})"},
    {"Enemy", R"({"name":"Enemy","components":[{"type":"MonoEntity"},{"type":"GameObjectMonoProvider"},
        {"type":"RigidbodyMonoProvider"},{"type":"AnimatorMonoProvider","animator":"View#Animator"}],
        "children":[{"name":"View","components":[{"type":"Animator","Controller":"FactoryTestWalk"}]}]})"},
    {"World", R"({"name":"World","components":[{"type":"MonoEntity"},{"type":"GameObjectMonoProvider"},
        {"type":"MonoEntitiesContainer","MonoEntities":["Gate#MonoEntity"]}],
        "children":[{"name":"Gate","components":[{"type":"MonoEntity"},{"type":"GameObjectMonoProvider"}]},
                    {"name":"Points","position":[5,0],"children":[{"name":"Hero","position":[1,1]}]}]})"},
};

class FactoryFixture : public ::testing::Test {
public:
    void SetUp() override {
        RegisterBridgeTypes();
        engine::anim::RegisterComponents();
        engine::anim::ControllerDesc walk;
        walk.Name = "FactoryTestWalk";
        walk.DefaultState = "Idle";
        walk.Parameters = {{"Run", engine::anim::ParameterType::Bool, false}};
        walk.States = {{"Idle", 1.0f, true, {}}, {"Running", 1.0f, true, {}}};
        walk.Transitions = {{"Idle", "Running", 0.0f, std::nullopt, {{"Run", true}}}};
        engine::anim::AnimatorControllerLibrary::Instance().Add(walk);
        std::vector<std::string> errors;
        for (auto& [id, json] : kTemplates)
            ASSERT_TRUE(templates.Add(id, engine::Json::parse(json), std::string(id) + ".json", errors))
                << errors.front();
    }

    // The services, with these pools.
    void Build(PoolPrefabList pools = {{"Bullet", 2}}) {
        poolService = std::make_unique<PoolService>(scene, templates, std::move(pools));
        cleanService = std::make_unique<CleanService>(*poolService);
        factory = std::make_unique<PrefabFactory>(world, scene, templates, *poolService, *cleanService);
    }

    static GameObject* ObjectOf(World& w, Entity e) {
        auto* link = w.TryGet<GameObjectProvider>(e);
        return link ? link->Value.Get() : nullptr;
    }
    GameObject* ObjectOf(Entity e) { return ObjectOf(world, e); }

    // Spawns the world object and makes it the default parent, as the world start does.
    GameObject& SpawnWorld() {
        Entity e = factory->Spawn("World", Vector3{}, Quaternion::Identity());
        GameObject* w = ObjectOf(e);
        factory->SetDefaultParent(&w->GetTransform());
        return *w;
    }

    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }

    engine::Scene scene;
    engine::TemplateLibrary templates;
    World world;
    std::unique_ptr<PoolService> poolService;
    std::unique_ptr<CleanService> cleanService;
    std::unique_ptr<PrefabFactory> factory;
};

}  // namespace factory_test
