// The block field's content: the shipped blocks and premade fields pass with prices that
// Calculate() gives, every field fits between the walls, and each broken table or template is
// named with its file, record or object, and what is wrong.
#include "shooting/field/field_content.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/bridge/providers.h"
#include "core/entry/scene_content.h"
#include "data/static/content_loader.h"
#include "data/static/content_rules.h"
#include "engine/core/json.h"
#include "engine/physics/collider_2d.h"

namespace {

using engine::Json;

// Returns a fresh copy of a shipped template, so a test can edit it without touching the file or
// another test's copy. The id must name a readable template: the result is dereferenced unchecked
// and no error text is collected.
Json Shipped(const std::string& id) {
    return *engine::ReadJsonFile(std::string(GAME_CONTENT_DIR) + "/templates/" + id + ".json", nullptr);
}

// Matches by substring, so a case may give only the telling part of a message, and further
// problems in the list do no harm.
bool Has(const std::vector<std::string>& problems, const std::string& problem) {
    for (const auto& p : problems)
        if (p.find(problem) != std::string::npos) return true;
    return false;
}

// GoogleTest builds a new fixture for each test, so the tables a test alters are loaded afresh for
// the next one.
class FieldContentTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can count on both the
    // tables and the templates being loaded.
    void SetUp() override {
        ASSERT_TRUE(Client::Data::LoadContentTables(GAME_CONTENT_DIR, content).Ok());
        engine::PhysicsSettings physics;
        std::vector<std::string> errors;
        ASSERT_TRUE(Client::LoadSceneContent(GAME_CONTENT_DIR, shipped, physics, errors)) << errors.front();
    }

    // The problems of the shipped block templates and of one premade field "Field", a copy of
    // ShootingField_01, after the edits; the field is listed with ShootingField_01's record.
    std::vector<std::string> ProblemsWith(const std::function<void(Json& field, Json& block2)>& edit) {
        // Both copies are read again on each call, so the edits of one case never pile up on those
        // of the case before.
        Json field = Shipped("ShootingField_01"), block2 = Shipped("Block_2");
        edit(field, block2);
        engine::TemplateLibrary templates;
        std::vector<std::string> errors;
        // The check covers the block templates as well as the field, so all nine levels are
        // registered; only level 2 is swapped for the edited copy.
        for (int level = 1; level <= 9; ++level) {
            const std::string id = "Block_" + std::to_string(level);
            EXPECT_TRUE(templates.Add(id, level == 2 ? block2 : Shipped(id), id + ".json", errors));
        }
        for (const char* id : {"Dynamite", "Safe", "HealBonus", "ExtraShotBonus"})
            EXPECT_TRUE(templates.Add(id, Shipped(id), std::string(id) + ".json", errors));
        // The edited field is registered as "Field", but its root object keeps the name
        // ShootingField_01. That is why expected messages pair templates/Field.json with object
        // 'ShootingField_01'.
        EXPECT_TRUE(templates.Add("Field", field, "Field.json", errors)) << errors.front();
        auto& tables = content.Static;
        // This is the fixture's own table, not a copy, so the change outlasts the call. Repeated
        // calls are fine because each leaves the same single id and the same first price record.
        tables.AllShootingLevels = {"Field"};
        tables.AllShootingLevelPrices.resize(1);
        return Client::BlockFieldContentProblems(tables, templates);
    }

    Client::Data::ContentTables content;
    // Shared by the tests that check the content as it ships; ProblemsWith fills a library of its
    // own instead of altering this one.
    engine::TemplateLibrary shipped;
};

TEST_F(FieldContentTest, TheShippedFieldsPassWithThePricesThatCalculateGives) {
    const auto problems = Client::BlockFieldContentProblems(content.Static, shipped);
    EXPECT_TRUE(problems.empty()) << problems.front();
    const auto& prices = content.Static.AllShootingLevelPrices;
    // Fields and prices are matched by index, so equal lengths come first; the checks on prices[0]
    // below rely on it.
    ASSERT_EQ(prices.size(), content.Static.AllShootingLevels.size());
    ASSERT_GE(prices.size(), 10u);

    // ShootingField_01 by hand (its rows in the generator): 22 plain blocks of 33 levels, a safe
    // (5) and two dynamite (2 each), its extra-shot bonus left out.
    engine::Scene scratch("fields", engine::Scene::Kind::Storage);
    auto* price = scratch.Instantiate(*shipped.Get("ShootingField_01"))
                      .GetComponent<::Data::ShootingLevelPriceCalculate>();
    ASSERT_NE(price, nullptr);
    price->Calculate();
    // 33 + 5 + 4 = 42 levels at 10 each give 420, the same sum the broken-price case below starts
    // from.
    EXPECT_FLOAT_EQ(price->SumPrice(), 10.0f * (33 + 5 + 2 * 2));
    // 22 plain blocks, one safe and two dynamite make 25; the extra-shot bonus is not in the list.
    EXPECT_EQ(price->_blocks.size(), 25u);
    // Compared exactly, not within a tolerance: the listed price has to be the very value that
    // Calculate() gives.
    EXPECT_EQ(price->SumPrice(), prices[0].SumPrice());
    EXPECT_EQ(price->DifficultyLevel(), prices[0].DifficultyLevel());
}

TEST_F(FieldContentTest, CalculateCountsTheRootAndEveryChildInactiveOnesIncluded) {
    // The root itself is a level 2 block, and C sits under an inactive parent, so a walk that
    // skips the root, inactive objects or grandchildren gives a different sum. D has no block
    // level to add.
    const Json field = Json::parse(R"({"name": "F",
        "components": [{"type": "BlockMonoProvider", "Value": {"Level": 2}},
                       {"type": "ShootingLevelPriceCalculate", "_difficultyLevel": 2}],
        "children": [{"name": "A", "template": "Block_3"},
                     {"name": "B", "template": "Dynamite", "active": false,
                      "children": [{"name": "C", "template": "Block_9"}]},
                     {"name": "D", "template": "HealBonus"}]})");
    engine::TemplateLibrary templates;
    std::vector<std::string> errors;
    for (const char* id : {"Block_3", "Block_9", "Dynamite", "HealBonus"})
        ASSERT_TRUE(templates.Add(id, Shipped(id), std::string(id) + ".json", errors));
    ASSERT_TRUE(templates.Add("F", field, "F.json", errors)) << errors.front();
    engine::Scene scratch("fields", engine::Scene::Kind::Storage);
    auto* price =
        scratch.Instantiate(*templates.Get("F")).GetComponent<::Data::ShootingLevelPriceCalculate>();
    price->Calculate();
    // Root 2, A 3, B 2 and C 9 make 16 levels, so the price is 160.
    EXPECT_FLOAT_EQ(price->SumPrice(), 10.0f * (2 + 3 + 2 + 9));
    ASSERT_EQ(price->_blocks.size(), 4u);
    // The root's own provider comes first in the list, ahead of those of its children.
    EXPECT_EQ(price->_blocks[0].Get(), price->GetGameObject().GetComponent<BlockMonoProvider>());
    EXPECT_EQ(price->DifficultyLevel(), 2);
    // A second call must rebuild the list; appending to it would give 8 entries instead of 4.
    price->Calculate();
    EXPECT_EQ(price->_blocks.size(), 4u) << "a new list each time";
}

TEST_F(FieldContentTest, EveryPremadeObjectLiesBetweenTheWallsAboveTheGun) {
    const engine::GameObject* view = shipped.Get("ShootingLevelView");
    ASSERT_NE(view, nullptr);
    // The limits come from the shipped view, so moving a wall there moves them too. The 0.15
    // shifts each limit inward from the wall's position.
    const float left = view->Find("Walls/LeftWall")->GetTransform().Position().x + 0.15f;
    const float right = view->Find("Walls/RightWall")->GetTransform().Position().x - 0.15f;
    const float ceiling = view->Find("Walls/Ceiling")->GetTransform().Position().y - 0.15f;
    const float gun = view->Find("Gun")->GetTransform().Position().y;
    const engine::Vector3 spawnAt = view->Find("SpawnLevelPoint")->GetTransform().Position();
    for (const auto& id : content.Static.AllShootingLevels) {
        SCOPED_TRACE(id);
        shipped.Get(id)->Visit(true, [&](const engine::GameObject& o) {
            for (const auto* box : o.GetComponents<engine::BoxCollider2D>()) {
                // Template positions are relative to the field's own placement, so the view's
                // spawn point is added to bring them into the same space as the walls and the gun.
                const engine::Vector3 at = o.GetTransform().Position() + spawnAt;
                // Half the size is taken off each side, so the whole box has to fit, not just its
                // centre. Touching a wall or the ceiling still passes.
                EXPECT_GE(at.x - box->Size.x / 2, left) << o.Path();
                EXPECT_LE(at.x + box->Size.x / 2, right) << o.Path();
                EXPECT_LE(at.y + box->Size.y / 2, ceiling) << o.Path();
                // Unlike the other three limits this one is strict: the lower edge must be more
                // than 0.5 above the gun's position.
                EXPECT_GT(at.y - box->Size.y / 2, gun + 0.5f) << o.Path();
            }
        });
    }
}

TEST_F(FieldContentTest, EachBrokenTemplateIsNamedWithItsObjectAndWhatIsWrong) {
    using Edit = std::function<void(Json&, Json&)>;
    // The explicit reference return lets a case write into the template itself; a deduced type
    // would hand back a copy and lose the edit. A missing type throws, so a case cannot pass over
    // its edit unnoticed.
    auto component = [](Json& object, const std::string& type) -> Json& {
        for (auto& c : object["components"])
            if (c["type"] == type) return c;
        throw std::runtime_error("no " + type);
    };
    // Meant for a type the object holds once: after an erase the index still moves on, stepping
    // over the entry that slid into its place. A type that is not there leaves the object
    // unchanged.
    auto erase = [](Json& object, const std::string& type) {
        auto& list = object["components"];
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]["type"] == type) list.erase(i);
    };
    struct Case {
        const char* name;
        Edit edit;
        const char* problem;
    };
    const Case cases[] = {
        {"no price component", [&](auto& f, auto&) { erase(f, "ShootingLevelPriceCalculate"); },
         "templates/Field.json: object 'ShootingField_01': has no ShootingLevelPriceCalculate"},
        {"no container", [&](auto& f, auto&) { erase(f, "MonoEntitiesContainer"); },
         "object 'ShootingField_01': has no MonoEntitiesContainer listing the field's objects"},
        {"an object its container does not list",
         [&](auto& f, auto&) { component(f, "MonoEntitiesContainer")["MonoEntities"].erase(0); },
         "object 'ShootingField_01/ExtraShotBonus_3_8': has a MonoEntity that the root's "
         "MonoEntitiesContainer "
         "does not list"},
        {"a listed price that differs",
         [&](auto& f, auto&) {
             // Guards the arithmetic: the removed child must be a level 1 block for the sum to
             // fall by exactly 10, from 420 to 410. On failure it leaves only this lambda, and the
             // template stays unedited.
             ASSERT_EQ(f["children"][1]["template"], "Block_1");
             f["children"].erase(1);
             // The container's entry goes along with the child, at the same index, so that the
             // price is the difference under test and not a listed object that is gone.
             component(f, "MonoEntitiesContainer")["MonoEntities"].erase(1);
         },
         "tables/static.json: AllShootingLevelPrices[0]: SumPrice: is 420; templates/Field.json gives 410"},
        {"a listed difficulty that differs",
         [&](auto& f, auto&) { component(f, "ShootingLevelPriceCalculate")["_difficultyLevel"] = 3; },
         "tables/static.json: AllShootingLevelPrices[0]: DifficultyLevel: is 1; templates/Field.json authors "
         "3"},
        {"a premade level above 9",
         [&](auto& f, auto&) {
             // The provider is written inline because the shipped block templates stop at level 9.
             // The new object may cause other problems too; the search picks out the one about its
             // level.
             f["children"].push_back(Json::parse(
                 R"({"name": "Odd", "components": [{"type": "BlockMonoProvider", "Value": {"Level": 12}}]})"));
         },
         "object 'ShootingField_01/Odd': BlockMonoProvider.Level is 12; a premade level is 1 to 9"},
        {"a premade level of 0",
         [&](auto& f, auto&) {
             // The lower end of the same range: 0 is refused just as 12 is.
             f["children"].push_back(Json::parse(
                 R"({"name": "Zero", "components": [{"type": "BlockMonoProvider", "Value": {"Level": 0}}]})"));
         },
         "object 'ShootingField_01/Zero': BlockMonoProvider.Level is 0"},
        {"a heal bonus with a block provider",
         [&](auto& f, auto&) {
             // The components given beside the template add a block provider to what HealBonus
             // already has, which makes the forbidden pair.
             f["children"].push_back(Json::parse(R"({"name": "Heal", "template": "HealBonus",
                 "components": [{"type": "BlockMonoProvider", "Value": {"Level": 1}}]})"));
         },
         "object 'ShootingField_01/Heal': is a heal or extra-shot bonus with a BlockMonoProvider"},
        {"an unmarked dynamite",
         [&](auto& f, auto&) {
             // Built without the Dynamite template, so the object carries the bonus provider but
             // not the tag that should go with it.
             f["children"].push_back(Json::parse(R"({"name": "Tnt",
                 "components": [{"type": "DynamiteMonoProvider", "Value": {"SpawnChance": 1}}]})"));
         },
         "object 'ShootingField_01/Tnt': is a bonus object without ModifiedBlockTagMonoProvider"},
        {"a block template of the wrong level",
         [&](auto&, auto& b) { component(b, "BlockMonoProvider")["Value"]["Level"] = 3; },
         "templates/Block_2.json: object 'Block_2': BlockMonoProvider.Level is 3; AllBlocksData.Prefabs[1] "
         "is the "
         "block of level 2"},
        {"a block template without its icon",
         [&](auto&, auto& b) { component(b, "BlockMonoProvider")["Value"].erase("Icon"); },
         "templates/Block_2.json: object 'Block_2': BlockMonoProvider.Icon is not set"},
        {"a block template with a trigger",
         [&](auto&, auto& b) { component(b, "BoxCollider2D")["isTrigger"] = true; },
         "object 'Block_2': BlockMonoProvider.Collider is a trigger"},
        {"a block template without its provider", [&](auto&, auto& b) { erase(b, "BlockMonoProvider"); },
         "templates/Block_2.json: object 'Block_2': has no BlockMonoProvider"},
    };
    for (const Case& c : cases) {
        const auto problems = ProblemsWith(c.edit);
        EXPECT_TRUE(Has(problems, c.problem))
            << c.name << ": got " << (problems.empty() ? "nothing" : problems.front());
    }
}

TEST_F(FieldContentTest, MissingTemplatesAreNamedWithTheirTableEntry) {
    content.Static.AllShootingLevels[1] = "ShootingField_99";
    content.Static.AllBlocksData.Prefabs[3] = "Block_Four";
    const auto problems = Client::BlockFieldContentProblems(content.Static, shipped);
    // Exactly two: a missing template is reported once, with no follow-on problem about its price
    // or its level.
    ASSERT_EQ(problems.size(), 2u);
    // The order is fixed as well: block templates are reported before premade fields.
    EXPECT_EQ(problems[0],
              "StaticData.AllBlocksData.Prefabs[3]: no template 'Block_Four' (templates/Block_Four.json)");
    EXPECT_EQ(
        problems[1],
        "StaticData.AllShootingLevels[1]: no template 'ShootingField_99' (templates/ShootingField_99.json)");
}

// These rules need only the tables, so no template library is involved and errors are compared by
// file, record and field instead of by message text.
TEST_F(FieldContentTest, EachBrokenTableIsNamedWithItsFileRecordAndField) {
    struct Case {
        const char* name;
        std::function<void(Client::Data::ContentTables&)> edit;
        const char* file;
        const char* record;
        const char* field;
    };
    const Case cases[] = {
        {"a price too few", [](auto& t) { t.Static.AllShootingLevelPrices.pop_back(); }, "tables/static.json",
         "AllShootingLevelPrices", ""},
        {"no premade field while one can be chosen",
         [](auto& t) {
             // Both lists are emptied so that their lengths still agree; otherwise the error could
             // be about the price count, as in the case above.
             t.Static.AllShootingLevels.clear();
             t.Static.AllShootingLevelPrices.clear();
         },
         "tables/static.json", "AllShootingLevels", ""},
        {"three block templates", [](auto& t) { t.Static.AllBlocksData.Prefabs.resize(3); },
         "tables/blocks.json", "AllBlocksData", "Prefabs"},
        {"eight colours", [](auto& t) { t.Static.AllBlocksData.Backgrounds.pop_back(); },
         "tables/blocks.json", "AllBlocksData", "Backgrounds"},
        {"eight icons", [](auto& t) { t.Static.AllBlocksData.Icons.pop_back(); }, "tables/blocks.json",
         "AllBlocksData", "Icons"},
    };
    for (const Case& c : cases) {
        // Loaded anew for each case, so one broken table cannot cause the error expected of the
        // next.
        Client::Data::ContentTables tables;
        ASSERT_TRUE(Client::Data::LoadContentTables(GAME_CONTENT_DIR, tables).Ok());
        c.edit(tables);
        Client::Data::ContentReport report;
        Client::Data::CheckContentRules(tables, report);
        bool found = false;
        // All three parts must match on the same error; other errors in the report are allowed.
        for (const auto& e : report.Errors)
            found = found || (e.File == c.file && e.Record == c.record && e.Field == c.field);
        EXPECT_TRUE(found) << c.name << ": got\n" << report.ErrorText();
    }
    // Generating every field needs no premade one.
    Client::Data::ContentTables tables;
    ASSERT_TRUE(Client::Data::LoadContentTables(GAME_CONTENT_DIR, tables).Ok());
    tables.Static.AllShootingLevels.clear();
    tables.Static.AllShootingLevelPrices.clear();
    // With the shipped value, the same two empty lists are an error in the case above; at 1 no
    // premade field can be chosen, so they are accepted.
    tables.Balance.RandomSpawnOrGenerateShootingLevelValue = 1.0f;
    Client::Data::ContentReport report;
    Client::Data::CheckContentRules(tables, report);
    // Asks for a report with no errors at all, so the other rules must hold for the shipped tables
    // too.
    EXPECT_TRUE(report.Ok()) << report.ErrorText();
}

}  // namespace
