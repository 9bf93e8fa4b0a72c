// The content check of pooled templates.
#include "core/factory/pool_template_check.h"
#include "tests/core/factory_fixture.h"

namespace factory_test {
namespace {

using TemplateCheckTest = FactoryFixture;

TEST_F(TemplateCheckTest, PooledTemplatesThatWouldLoseOrLendTheirInsidesAreRefused) {
    std::vector<std::string> errors;
    const char* extra[][2] = {
        {"Squad",
         R"({"name":"Squad","components":[{"type":"MonoEntity"},{"type":"MonoEntitiesContainer"}]})"},
        {"Spawner", R"({"name":"Spawner","components":[{"type":"MonoEntity"}],"children":[{"name":"Inner",
            "children":[{"name":"Spot","components":[{"type":"SpawnPointMonoProvider","Value":{"Value":""}}]}]}]})"},
        {"Section",
         R"({"name":"Section","components":[{"type":"MonoEntity"},{"type":"BattleViewMonoProvider"}]})"},
        // A container below the root is never used by the factory.
        {"Holder",
         R"({"name":"Holder","children":[{"name":"Box","components":[{"type":"MonoEntitiesContainer"}]}]})"},
    };
    for (auto& [id, json] : extra)
        ASSERT_TRUE(templates.Add(id, engine::Json::parse(json), id, errors)) << errors.front();

    struct Case {
        PoolPrefabEntry entry;
        std::vector<std::string> expected;  // a text each error must contain, in order
    };
    const Case cases[] = {
        {{"Bullet", 10}, {}},
        {{"Holder", 1}, {}},
        {{"Enemy", 0}, {}},
        {{"Squad", 3}, {"'Squad' carries a MonoEntitiesContainer"}},
        {{"Spawner", 3}, {"object 'Spawner/Inner/Spot' carries SpawnPointMonoProvider"}},
        {{"Section", 1}, {"object 'Section' carries BattleViewMonoProvider"}},
        {{"World", 1}, {"'World' carries a MonoEntitiesContainer"}},
        {{"Missing", 1}, {"'Missing' does not exist"}},
        {{"Bullet", -1}, {"'Bullet' has the negative count -1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.Prefab);
        auto found = ValidatePoolTemplates({c.entry}, templates);
        ASSERT_EQ(found.size(), c.expected.size()) << (found.empty() ? "" : found.front());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_NE(found[i].find(c.expected[i]), std::string::npos) << found[i];
            EXPECT_EQ(found[i].rfind("PrefabData.PoolPrefabData: ", 0), 0u) << found[i];
        }
    }
    // Problems of several entries are all reported.
    EXPECT_EQ(ValidatePoolTemplates({{"Squad", 1}, {"Bullet", 1}, {"Missing", 1}}, templates).size(), 2u);
}

// The pools themselves refuse such a template: it is made afresh at every spawn, so a reused copy
// never comes back without the children its last despawn destroyed.
TEST_F(TemplateCheckTest, ARefusedTemplateGetsNoPoolAndIsMadeAfreshAtEverySpawn) {
    engine::LogCapture log;
    Build({{"World", 2}, {"Bullet", 1}});
    EXPECT_FALSE(poolService->IsPrefabHavePool("World"));
    EXPECT_TRUE(poolService->IsPrefabHavePool("Bullet"));
    EXPECT_EQ(scene.RootCount(), 1);  // only "Pool - [Bullet]"
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'World' carries a MonoEntitiesContainer"));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        GameObject& w = SpawnWorld();
        GameObject* gate = w.Find("Gate");
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(w.GetComponent<PoolObject>(), nullptr);
        factory->Despawn(w);
        scene.FlushDestroys();
    }
}

}  // namespace
}  // namespace factory_test
