// The shooting level's content: the shipped view and projectile pass their check, each broken
// template is named with its file and object, and the layers meet as the field needs.
#include "shooting/level/level_content.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/entry/scene_content.h"
#include "data/static/content_loader.h"
#include "engine/core/json.h"
#include "engine/scene/layers.h"

namespace {

// Gives a test its own JSON copy of a shipped template, free to edit. The read result is
// dereferenced at once and no error list is passed, so the id has to name a template file that
// exists and parses.
engine::Json Shipped(const std::string& id) {
    return *engine::ReadJsonFile(std::string(GAME_CONTENT_DIR) + "/templates/" + id + ".json", nullptr);
}

// Holds two sources side by side: the library loaded from the shipped content, and tables naming
// just the two prefabs. ProblemsWith runs the check on a small library of its own, so an edit
// never touches the shipped one.
class LevelContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PhysicsSettings physics;
        std::vector<std::string> errors;
        // The streamed text is evaluated only when the assertion fails, so front() is not called
        // on the empty list of a good load.
        ASSERT_TRUE(Client::LoadSceneContent(GAME_CONTENT_DIR, shipped, physics, errors)) << errors.front();
        // No world is added here; a test that wants the world check pushes one into the tables
        // itself.
        tables.PrefabData.ShootingLevelViewPrefab = "ShootingLevelView";
        tables.PrefabData.ProjectilePrefab = "Projectile";
    }

    // The problems of the two templates with one of them changed (and any extra templates).
    std::vector<std::string> ProblemsWith(
        const std::function<void(engine::Json& view, engine::Json& projectile)>& edit,
        const std::vector<std::pair<std::string, engine::Json>>& extra = {}) {
        // Both files are read again on each call, so the damage done by one case cannot leak into
        // the next.
        engine::Json view = Shipped("ShootingLevelView"), projectile = Shipped("Projectile");
        edit(view, projectile);
        engine::TemplateLibrary templates;
        std::vector<std::string> errors;
        // This is EXPECT and not ASSERT because a fatal assertion returns without a value, which a
        // method returning a vector cannot do. The && skips the second Add once the first has
        // failed, so the message shows the first error.
        EXPECT_TRUE(templates.Add("ShootingLevelView", view, "ShootingLevelView.json", errors) &&
                    templates.Add("Projectile", projectile, "Projectile.json", errors))
            << errors.front();
        for (const auto& [id, json] : extra) EXPECT_TRUE(templates.Add(id, json, id + ".json", errors));
        // The tables are read as they stand at the call, so prefab names and worlds have to be
        // changed before it.
        return Client::ShootingLevelContentProblems(tables, templates);
    }

    engine::TemplateLibrary shipped;
    Client::Data::StaticData tables;
};

// Takes the tables from the shipped content as well, so the prefab names in the real data have to
// match real templates, which the hand-set names of the fixture would not prove.
TEST_F(LevelContentTest, TheShippedTemplatesPass) {
    Client::Data::ContentTables content;
    ASSERT_TRUE(Client::Data::LoadContentTables(GAME_CONTENT_DIR, content).Ok());
    const auto problems = Client::ShootingLevelContentProblems(content.Static, shipped);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(LevelContentTest, EachBrokenTemplateIsNamedWithItsObjectAndWhatIsMissing) {
    using Edit = std::function<void(engine::Json&, engine::Json&)>;
    // The view's children: Field, Walls, the three points, Gun (5), Exit (6).
    auto gun = [](engine::Json& view) -> engine::Json& { return view["children"][5]; };
    struct Case {
        const char* name;
        Edit edit;
        // Matched as a substring, so a row may give the whole message with its file or just the
        // tail that tells it apart.
        const char* problem;
    };
    // The edits reach components by index and so depend on their order in the shipped files: 2 and
    // 3 in the view are the point provider and the container; 4, 5, 6 and 7 in the projectile are
    // the collision provider, the trigger provider, the body and the collider. Reordering a
    // template means updating these rows.
    const Case cases[] = {
        {"a view point unset",
         [](auto& v, auto&) { v["components"][2]["Value"].erase("StartShootingPoint"); },
         "templates/ShootingLevelView.json: object 'ShootingLevelView': "
         "ShootingViewMonoProvider.StartShootingPoint is not set"},
        {"no container", [](auto& v, auto&) { v["components"].erase(3); },
         "object 'ShootingLevelView': has no MonoEntitiesContainer"},
        {"no exit listed",
         [](auto& v, auto&) { v["components"][3]["MonoEntities"] = engine::Json::array({"Gun#MonoEntity"}); },
         "MonoEntitiesContainer lists no exit"},
        {"no gun listed",
         [](auto& v, auto&) {
             // The exit stays listed, so the gun is the one entry the container lacks; the row
             // above does the reverse.
             v["components"][3]["MonoEntities"] = engine::Json::array({"Exit#MonoEntity"});
         },
         "MonoEntitiesContainer lists no gun"},
        {"a gun without its dots parent",
         [&](auto& v, auto&) { gun(v)["components"][2]["Value"].erase("CirclesParent"); },
         "object 'ShootingLevelView/Gun': ShootingTrajectoryMonoProvider.CirclesParent is not set"},
        {"a gun without dots",
         [&](auto& v, auto&) { gun(v)["components"][2]["Value"]["Circles"] = engine::Json::array(); },
         "object 'ShootingLevelView/Gun': ShootingTrajectoryMonoProvider.Circles lists no dot"},
        {"a gun with a collider",
         [&](auto& v, auto&) {
             gun(v)["components"].push_back({{"type", "BoxCollider2D"}});
         },
         "object 'ShootingLevelView/Gun': carries a collider"},
        {"a kinematic projectile", [](auto&, auto& p) { p["components"][6]["bodyType"] = "Kinematic"; },
         "templates/Projectile.json: object 'Projectile': Rigidbody2D is not dynamic"},
        {"a projectile without its body",
         [](auto&, auto& p) {
             // The higher index goes first. Erasing 3 first would shift the body from 6 to 5, and
             // the second erase would hit the collider instead.
             p["components"].erase(6);
             p["components"].erase(3);
         },
         "object 'Projectile': has no Rigidbody2D"},
        {"a projectile's collider on its picture",
         [](auto&, auto& p) {
             // The collider is copied to the child before it is erased from the root, since
             // afterwards index 7 no longer refers to it. The projectile still has a collider,
             // just not beside its body.
             p["children"][0]["components"].push_back(p["components"][7]);
             p["components"].erase(7);
         },
         "object 'Projectile': has no Collider2D on the body's own object"},
        {"a trigger projectile", [](auto&, auto& p) { p["components"][7]["isTrigger"] = true; },
         "Collider2D is a trigger"},
        {"no collision provider", [](auto&, auto& p) { p["components"].erase(4); },
         "object 'Projectile': has no OnCollisionEnterMonoProvider"},
        {"no trigger provider", [](auto&, auto& p) { p["components"].erase(5); },
         "object 'Projectile': has no OnTriggerEnterMonoProvider"},
        {"no picture", [](auto&, auto& p) { p.erase("children"); }, "object 'Projectile': has no child"},
    };
    for (const Case& c : cases) {
        const auto problems = ProblemsWith(c.edit);
        bool found = false;
        // One matching problem is enough, because a single edit may break more than one rule; once
        // found, the flag stays true.
        for (const auto& p : problems) found = found || p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << c.name << ": got " << (problems.empty() ? "nothing" : problems.front());
    }
}

// Expects exactly two problems, the prefab's before the world's, which also shows that the
// unedited templates add none of their own.
TEST_F(LevelContentTest, MissingTemplatesAndAWorldWithItsShootingPointOffTheOriginAreProblems) {
    // The library still holds the template under the id Projectile; only the name the tables ask
    // for is changed.
    tables.PrefabData.ProjectilePrefab = "Bullet";
    ::Data::WorldData world;
    world.Prefab = "World_T";
    tables.Worlds.push_back(world);
    // The point sits two levels deep, so its offset has to be summed along the path: (1, 0) for
    // Points plus (0, 5) for Shooting gives the (1, 5) in the message. Reading the local position
    // alone would give (0, 5).
    const auto worldTemplate = engine::Json::parse(R"({"name": "World_T",
        "components": [{"type": "WorldMonoProvider", "Value": {"ShootingLevelPoint": "Points/Shooting"}}],
        "children": [{"name": "Points", "position": [1, 0], "children": [{"name": "Shooting", "position": [0, 5]}]}]})");
    const auto problems = ProblemsWith([](auto&, auto&) {}, {{"World_T", worldTemplate}});
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0],
              "StaticData.PrefabData.ProjectilePrefab: no template 'Bullet' (templates/Bullet.json)");
    EXPECT_EQ(problems[1],
              "templates/World_T.json: object 'World_T/Points/Shooting': "
              "WorldMonoProvider.ShootingLevelPoint is at "
              "(1, 5) from the world's origin; the shooting field is laid out for the origin");
}

TEST_F(LevelContentTest, ProjectilesMeetOnlyWallsBlocksBonusesAndGatesAndLootOnlyWalls) {
    engine::PhysicsSettings physics;
    engine::TemplateLibrary templates;
    std::vector<std::string> errors;
    ASSERT_TRUE(Client::LoadSceneContent(GAME_CONTENT_DIR, templates, physics, errors));
    struct Row {
        const char* layer;
        std::vector<const char*> meets;
    };
    // Any layer in the list below that a row does not name must not collide with it, and that
    // includes the row's own layer: projectiles pass through each other, and so does loot.
    const Row rows[] = {{"Projectile", {"Walls", "Blocks", "Bonuses", "Gates"}}, {"Loot", {"Walls"}}};
    const char* named[] = {"Default", "Raycast", "Player", "Blocks", "Projectile",
                           "Walls",   "Bonuses", "Gates",  "Loot"};
    for (const Row& row : rows) {
        const int a = engine::Layers::NameToLayer(row.layer);
        // A negative index would make the collision lookup below meaningless, so the test stops
        // here and names the layer.
        ASSERT_GE(a, 0) << row.layer;
        for (const char* other : named) {
            const int b = engine::Layers::NameToLayer(other);
            ASSERT_GE(b, 0) << other;
            // The comparison goes through std::string because comparing two const char pointers
            // would compare addresses, not text.
            const bool meets = std::find_if(row.meets.begin(), row.meets.end(), [&](const char* m) {
                                   return std::string(m) == other;
                               }) != row.meets.end();
            // Tests for equality both ways, so a pair that collides without being listed fails
            // just like a listed pair that does not.
            EXPECT_EQ(physics.LayersCollide(a, b), meets) << row.layer << " and " << other;
        }
    }
    // The block layer is the one the tables' mask names, and the projectile's mask leaves out
    // only its own layer.
    Client::Data::ContentTables content;
    ASSERT_TRUE(Client::Data::LoadContentTables(GAME_CONTENT_DIR, content).Ok());
    EXPECT_EQ(content.Static.GetBlocksLayer(), engine::Layers::NameToLayer("Blocks"));
    // The mask has each bit set but one. If the layer were 3, it would be ~(1 << 3), which is -9.
    EXPECT_EQ(content.Static.GetInvertedProjectileLayer(), ~(1 << engine::Layers::NameToLayer("Projectile")));
    EXPECT_EQ(shipped.Get("Projectile")->Layer(), engine::Layers::NameToLayer("Projectile"));
    for (const char* wall : {"Walls/LeftWall", "Walls/RightWall", "Walls/Ceiling"})
        EXPECT_EQ(shipped.Get("ShootingLevelView")->Find(wall)->Layer(),
                  engine::Layers::NameToLayer("Walls"));
}

}  // namespace
