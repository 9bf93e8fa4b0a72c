// Effects spawned through the object factory and despawned after the designers' time.
#include <functional>
#include <memory>

#include "core/services/vfx/vfx_service.h"
#include "core/timers/despawn_at_timer_system.h"
#include "core/timers/timer_system.h"
#include "data/shared/shared_data.h"
#include "data/static/balance_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/core/factory_fixture.h"

namespace factory_test {
namespace {

using Client::DespawnTimer;
using Client::Timer;

// The service works on the fixture's factory and world, while the group holds the two systems that
// count the despawn time down and remove the entity. Time stands still between calls to Frame(),
// so a test decides exactly how old an effect is.
class VfxTest : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        std::vector<std::string> errors;
        // The view component names the material that CreateUpgradeVFX gives a new main texture. A
        // template without it leads to the error checked in the last test.
        ASSERT_TRUE(templates.Add("Upgrade", engine::Json::parse(R"({"name":"Upgrade","components":[
            {"type":"MonoEntity"},{"type":"GameObjectMonoProvider"},
            {"type":"UpgradeVfxViewMonoProvider","Value":{"VfxMaterial":"upgrade_material"}}]})"),
                                  "Upgrade.json", errors));
        engine::Time::Reset();
        Build({{"Bullet", 1}});
        balance.DespawnVfxTime = 2.0f;
        // shared keeps a plain pointer to balance, so balance is declared before shared and the
        // service and outlives both.
        shared.BalanceData = &balance;
        vfx = std::make_unique<Client::VfxService>(shared, *factory, world);
        // Records each material and texture pair instead of changing a material, so a test can
        // compare the whole list of calls.
        vfx->SetMainTextureSetter([this](const engine::AssetId& material, const engine::AssetId& texture) {
            textures.emplace_back(material.Id, texture.Id);
        });
        // The countdown is added ahead of the despawn, as the tests expect an entity to be gone
        // within the same frame that brings its age to 2 s.
        group.Add<Client::TimerSystem<DespawnTimer>>();
        group.Add<Client::DespawnAtTimerSystem>();
        group.Inject(*factory);
        group.Init();
    }
    // Steps of 0.5 s are exact in binary, so four of them add up to 2.0 without rounding and the
    // despawn frame is certain.
    void Frame() {
        engine::Time::BeginFrame(0.5f);
        group.Run();
    }

    Data::BalanceData balance;
    Client::Data::Core::SharedData shared;
    std::unique_ptr<Client::VfxService> vfx;
    std::vector<std::pair<std::string, std::string>> textures;
    engine::ecs::SystemGroup group{world, "vfx"};
};

TEST_F(VfxTest, EffectsLiveForTheDespawnTimeUnlessMadeWithoutTimer) {
    GameObject& worldObject = SpawnWorld();
    struct Case {
        const char* Name;
        std::function<Entity(Client::VfxService&, Transform*)> Create;
        bool Despawns;
    } cases[] = {
        {"effect",
         [](Client::VfxService& s, Transform* p) {
             return s.CreateVFX("Bullet", {1, 2, 0}, Quaternion::Identity(), p);
         },
         true},
        {"upgrade effect",
         [](Client::VfxService& s, Transform* p) {
             return s.CreateUpgradeVFX("Upgrade", {1, 2, 0}, Quaternion::Identity(), {"card_icon"}, p);
         },
         true},
        {"effect without timer",
         [](Client::VfxService& s, Transform* p) {
             return s.CreateVFXWithoutDespawnTimer("Enemy", {1, 2, 0}, Quaternion::Identity(), p);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameObject& parent = scene.CreateObject("Parent");
        Entity e = c.Create(*vfx, &parent.GetTransform());
        GameObject* object = ObjectOf(e);
        ASSERT_NE(object, nullptr);
        // The parent was created at the scene root, yet it is expected below the world object
        // afterwards: the spawn has to move the parent as well as attach the effect to it.
        EXPECT_EQ(object->Parent(), &parent);
        EXPECT_EQ(parent.Parent(), &worldObject);
        ExpectNear(object->GetTransform().Position(), {1, 2, 0});
        EXPECT_EQ(world.Has<DespawnAtTimerRequest>(e), c.Despawns);
        auto* timer = world.TryGet<Timer<DespawnTimer>>(e);
        EXPECT_EQ(timer != nullptr, c.Despawns);
        if (timer) {
            EXPECT_FLOAT_EQ(timer->Value, 2.0f);
        }

        for (int i = 0; i < 3; ++i) Frame();  // 1.5 s
        EXPECT_TRUE(world.IsAlive(e));
        Frame();  // 2 s
        EXPECT_EQ(world.IsAlive(e), !c.Despawns);
        if (c.Despawns) {
            // Either way of retiring the object counts, a requested destroy or switching it off.
            // The pointer can still be read because requested destroys wait for FlushDestroys.
            EXPECT_TRUE(object->IsDestroyRequested() || !object->ActiveSelf());
        }
        scene.FlushDestroys();
        // Another 2 s pass after the flush, so anything still pending for this case runs before
        // the next one starts.
        for (int i = 0; i < 4; ++i) Frame();
    }
    // Three effects were made, but just the upgrade effect may touch a texture, hence a single
    // pair.
    EXPECT_EQ(textures,
              (std::vector<std::pair<std::string, std::string>>{{"upgrade_material", "card_icon"}}));
}

// The missing view costs the effect its texture and nothing else: the error is logged, the setter
// is not called, and the entity still gets its timer and is gone after 4 x 0.5 s.
TEST_F(VfxTest, UpgradeEffectWithoutItsViewIsReportedAndStillDespawns) {
    engine::LogCapture log;
    Entity e = vfx->CreateUpgradeVFX("Enemy", {}, Quaternion::Identity(), {"card_icon"});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UpgradeVfxViewProvider"));
    EXPECT_TRUE(textures.empty());
    for (int i = 0; i < 4; ++i) Frame();
    EXPECT_FALSE(world.IsAlive(e));
}

}  // namespace
}  // namespace factory_test
