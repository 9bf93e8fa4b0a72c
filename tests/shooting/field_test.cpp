// The block field: a generated field's price, empty cells, level bands, stop rule and cells; a
// premade field's shift by the shooting-level temperature, which waits for the set-up and goes
// with the level's view; the potential reward at the authored levels; the mirror; and a pooled
// block set up again after its last life.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "battle/world/world_components.h"
#include "core/factory/pool_service.h"
#include "data/stats/stat.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "shooting/blocks/block_systems.h"
#include "shooting/field/field_systems.h"
#include "tests/shooting/shooting_fixture.h"

namespace {

using Client::GenerateBlocksSystem;
using engine::ecs::Entity;
using Cell = GenerateBlocksSystem::Cell;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;

// Pushes draws onto the random script; the destructor clears what is left.
class Script {
public:
    Script() { engine::Random::ClearScript(); }
    ~Script() { engine::Random::ClearScript(); }
    Script& Add(std::initializer_list<double> values) {
        for (double v : values) engine::Random::PushScript(v);
        return *this;
    }
    Script& Repeat(int times, std::initializer_list<double> values) {
        for (int i = 0; i < times; ++i) Add(values);
        return *this;
    }
    // A pass of GenerateEmptyPositions that empties only row 9: every column's cell there, no
    // diagonal, and one more cell (0, 9).
    Script& TopRowPasses(int passes) {
        return Repeat(passes, {9, 9, 9, 9, 9, 9, 9, /* diagonal */ 0.0, /* cell */ 0, 9, /* bound */ 1});
    }
};

class FieldTest : public shooting_test::ShootingFixture {
protected:
    void SetUp() override {
        ShootingFixture::SetUp();
        Client::Data::ContentTables tables;
        ASSERT_TRUE(Client::Data::LoadContentTables(GAME_CONTENT_DIR, tables).Ok());
        game.Static.AllBlocksData = tables.Static.AllBlocksData;
        game.Balance.CurrencyByBlockLevel = 1.5f;
        // Every temperature weight is 0: the shooting-level temperature is 0 and the game
        // temperature 0.2 unless a test sets a weight.
        fieldPoint = &game.Scene.CreateObject("FieldPoint").GetTransform();
        generateGroup.Inject(game.Shared).Inject(*game.Factory).Init();
    }

    // A premade field template of Block_<level>, Dynamite, Safe, HealBonus and ExtraShotBonus
    // objects at cells, the only premade field, which every level places.
    void UsePremadeField(const std::vector<std::tuple<std::string, int, int>>& objects) {
        engine::Json children = engine::Json::array(), listed = engine::Json::array();
        for (const auto& [templateId, x, y] : objects) {
            const std::string name = engine::Str(templateId, "_", x, "_", y);
            const engine::Vector3 at = GenerateBlocksSystem::CellPosition(x, y);
            children.push_back({{"name", name}, {"template", templateId}, {"position", {at.x, at.y}}});
            listed.push_back(name + "#MonoEntity");
        }
        const std::string id = engine::Str("TestField_", ++fields);
        engine::Json root = {{"name", id},
                             {"components",
                              {{{"type", "MonoEntity"}},
                               {{"type", "GameObjectMonoProvider"}},
                               {{"type", "MonoEntitiesContainer"}, {"MonoEntities", listed}},
                               {{"type", "ShootingLevelPriceCalculate"}, {"_difficultyLevel", 1}}}},
                             {"children", children}};
        std::vector<std::string> errors;
        ASSERT_TRUE(game.Templates.Add(id, root, id + ".json", errors)) << errors.front();
        game.Static.AllShootingLevels = {id};
        game.Static.AllShootingLevelPrices.clear();
        auto& price = game.Static.AllShootingLevelPrices.emplace_back();
        price._sumPrice = 1000.0f;  // fits every band of the choice
        price._difficultyLevel = 1;
        game.Balance.RandomSpawnOrGenerateShootingLevelValue = -1.0f;  // every level is premade
    }
    // The level of a premade field with every bonus object and safe kept: each draw of the start
    // frame reads 0.3, above a safe's loss and within every bonus's chance (a Common safe); the
    // draws of the frames after it are scripted afresh.
    void StartLevelKeepingItsObjects(int projectiles) {
        Script keep;
        keep.Repeat(64, {0.3});
        StartLevel(projectiles);
    }
    // The shooting-level temperature T exactly: its weight, on the side the reward share picks.
    void SetShootingTemperature(float t) {
        game.Static.GameTemperatureData.ShootingLevelRewardPercent = std::abs(t);
        game.Player.ShootingLevelRewardPercent = t < 0 ? 0.9f : 0.1f;
    }

    // The field object of this name (a premade child), or an empty handle.
    Entity Object(const std::string& name) {
        for (Entity e : game.World.Filter<engine::ecs::Inc<GameObjectProvider>>())
            if (game.World.Get<GameObjectProvider>(e).Value->Name() == name) return e;
        return {};
    }
    int LevelOf(Entity e) { return game.World.Get<Client::EntityLevel>(e).Value; }
    float HealthOf(Entity e) {
        return game.World.Get<StatsComponent>(e).Value.At(Client::Data::StatType::MaxHp).Value;
    }
    const ::BlockProvider& BlockOf(Entity e) { return game.World.Get<::BlockProvider>(e); }

    engine::Transform* fieldPoint = nullptr;
    // A generator of its own, for its operations with scripted draws.
    engine::ecs::SystemGroup generateGroup{game.World, "generate"};
    GenerateBlocksSystem& generator = generateGroup.Add<GenerateBlocksSystem>();
    int fields = 0;
};

// ---- generated field ----------------------------------------------------------------------

TEST_F(FieldTest, TheMaximumPriceRoundsHalvesToTheEvenNeighbour) {
    const std::map<float, int> prices = {{-1.0f, 500},   {1.0f, 1500},   {0.0f, 1000},   {-0.875f, 562},
                                         {-0.625f, 688}, {-0.375f, 812}, {0.125f, 1062}, {0.3f, 1150}};
    for (const auto& [temperature, price] : prices)
        EXPECT_EQ(GenerateBlocksSystem::MaximumPrice(temperature), price) << temperature;
}

TEST_F(FieldTest, EachPassEmptiesACellPerColumnMaybeTheDiagonalAndOneToSevenRandomCells) {
    Script script;
    script.Add({3, 0, 9, 5, 5, 1, 7, /* diagonal */ 0.6, /* cells */ 2, 5, 3, 4, 1, 3, 6, 9, 2});
    // At exactly 0.5 no diagonal; a bound above 7 is 7, so seven cells.
    script.Add({0, 0, 0, 0, 0, 0, 0, 0.5});
    for (int i = 0; i < 7; ++i) script.Add({1, 1, 99});
    script.TopRowPasses(4);

    const std::vector<Cell> cells = generator.GenerateEmptyPositions();
    std::vector<Cell> expected = {{0, 3}, {1, 0}, {2, 9}, {3, 5}, {4, 5}, {5, 1}, {6, 7}};
    for (int j = 0; j < 7; ++j) expected.push_back({j, j});
    expected.insert(expected.end(), {{2, 5}, {4, 1}, {6, 9}});
    for (int x = 0; x < 7; ++x) expected.push_back({x, 0});
    expected.insert(expected.end(), 7, Cell{1, 1});
    for (int pass = 0; pass < 4; ++pass) {
        for (int x = 0; x < 7; ++x) expected.push_back({x, 9});
        expected.push_back({0, 9});
    }
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(engine::Random::ScriptLeft(), 0u) << "six passes, every draw in order";
}

TEST_F(FieldTest, LevelsComeFromOneToThreeOrBelowMinusAHalfFromOneOrTwoToFour) {
    struct Case {
        float temperature;
        double v, draw;
        int level;
    };
    // A drawn level far out of its range gives the range's end (a scripted int draw is clamped).
    const Case cases[] = {
        {-0.5f, 0.0, 99, 3},  {-0.5f, 0.0, 0, 1},  {1.0f, 0.9, 99, 3},  {-0.51f, 0.69, 99, 4},
        {-0.51f, 0.69, 0, 1}, {-0.51f, 0.7, 0, 2}, {-1.0f, 1.0, 99, 4}, {-1.0f, 1.0, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.temperature << " v " << c.v);
        Script script;
        script.Add({c.v, c.draw});
        const auto before = engine::Random::DrawCount();
        EXPECT_EQ(generator.GetBlockLevel(c.temperature), c.level);
        EXPECT_EQ(engine::Random::DrawCount() - before, 2u) << "the first draw is made on every call";
    }
}

TEST_F(FieldTest, AFieldFillsRowByRowFromTheBottomAndStopsAtTheBlockThatReachesThePrice) {
    // At -1 the price is 500: twelve level-4 blocks make 480, the thirteenth 520.
    Script script;
    script.TopRowPasses(6).Repeat(13, {0.0, 4});
    generator.GenerateLevel(fieldPoint, -1.0f);
    EXPECT_EQ(engine::Random::ScriptLeft(), 0u) << "no level is drawn after the thirteenth block";

    auto& blocks = game.World.Filter<engine::ecs::Inc<::BlockProvider, GameObjectProvider>>();
    ASSERT_EQ(blocks.Count(), 13);
    int k = 0;
    for (Entity e : blocks) {
        const int x = k % 7, y = k / 7;
        ++k;
        const engine::Transform& t = game.World.Get<GameObjectProvider>(e).Value->GetTransform();
        EXPECT_EQ(t.Position(), engine::Vector3(0.75f * x - 2.25f, 0.75f * y - 8.0f, 0.0f)) << x << "," << y;
        EXPECT_EQ(t.Parent(), fieldPoint);
        EXPECT_EQ(BlockOf(e).Level, 4);
        EXPECT_EQ(generator.LevelGrid()[x][y], 4);
    }
    EXPECT_EQ(generator.LevelGrid()[6][1], 0) << "the cell after the last block stays empty";
}

TEST_F(FieldTest, AFieldHoldsAtMostSixtyThreeBlocks) {
    // At 1 the price is 1500, far above 63 level-1 blocks: every cell not emptied is used.
    Script script;
    script.TopRowPasses(6).Repeat(63, {0.5, 0});
    generator.GenerateLevel(fieldPoint, 1.0f);
    EXPECT_EQ(engine::Random::ScriptLeft(), 0u);
    EXPECT_EQ((game.World.Filter<engine::ecs::Inc<::BlockProvider>>().Count()), 63);
    for (int x = 0; x < 7; ++x) {
        EXPECT_EQ(generator.LevelGrid()[x][9], 0);
        for (int y = 0; y < 9; ++y) EXPECT_EQ(generator.LevelGrid()[x][y], 1);
    }
}

TEST_F(FieldTest, ALevelGeneratesItsFieldInTheStartFrameUnderTheGeneratePoint) {
    StartLevel(3);
    EXPECT_GT(Count<::BlockProvider>(), 0);
    EXPECT_EQ((game.World.Filter<engine::ecs::Inc<::BlockProvider, Client::InitedMarker>>().Count()),
              Count<::BlockProvider>())
        << "set up at 89 in the same frame";
    EXPECT_EQ(Count<Client::UpdateBlocksLevelWithGameTemperatureRequest>(), 0)
        << "no shift for a generated field";
    engine::Transform* point = First<::ShootingViewProvider>()->GenerateLevelPoint.Get();
    for (Entity e : game.World.Filter<engine::ecs::Inc<::BlockProvider>>()) {
        EXPECT_EQ(game.World.Get<GameObjectProvider>(e).Value->GetTransform().Parent(), point);
        EXPECT_EQ(BlockOf(e).Text->GetText(), std::to_string(BlockOf(e).Level));
    }
}

// ---- premade field ------------------------------------------------------------------------

TEST_F(FieldTest, TheShiftTruncatesTowardZeroClampsAndDrawsTAndCOncePerRequest) {
    struct Case {
        int level;
        float t;
        int eventWorld;
        double c;
        int shifted;
        const char* logged;
    };
    const Case cases[] = {
        {5, 0.9f, 3, 2, 4, "CURRENTLEVEL: 4"},    // trunc(1.8) = 1
        {5, -0.4f, 3, 3, 6, "CURRENTLEVEL: 6"},   // trunc(-1.2) = -1
        {1, 0.5f, 4, 5, 1, "CURRENTLEVEL: -1"},   // 1 - trunc(2.5), clamped
        {9, -0.9f, 3, 3, 9, "CURRENTLEVEL: 11"},  // 9 - trunc(-2.7), clamped
        {6, 1.0f, 0, 7, 5, "CURRENTLEVEL: 5"},    // EventWorldIdx 0: c is 1 whatever the draw
        {3, -0.99f, 2, 3, 5, "CURRENTLEVEL: 5"},  // c up to EventWorldIdx + 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        SetShootingTemperature(c.t);
        game.Player.EventWorldIdx = c.eventWorld;
        UsePremadeField({{"Block_" + std::to_string(c.level), 1, 3},
                         {"Block_" + std::to_string(c.level), 2, 3},
                         {"Dynamite", 3, 3},
                         {"Safe", 4, 3},
                         {"HealBonus", 5, 3}});
        StartLevelKeepingItsObjects(3);
        const Entity block = Object(engine::Str("Block_", c.level, "_1_3"));
        ASSERT_TRUE(game.World.IsAlive(block));
        EXPECT_EQ(LevelOf(block), c.level) << "set up at 89, after the shift's place";
        EXPECT_EQ(Count<Client::UpdateBlocksLevelWithGameTemperatureRequest>(), 1) << "waits a frame";

        engine::LogCapture log;
        Script script;
        script.Add({0.0, c.c});  // T's random term, then c
        const auto before = engine::Random::DrawCount();
        Frame();
        EXPECT_EQ(engine::Random::DrawCount() - before, 2u) << "one T and one c for both blocks";
        EXPECT_EQ(Count<Client::UpdateBlocksLevelWithGameTemperatureRequest>(), 0);
        for (const char* name : {"_1_3", "_2_3"}) {
            const Entity e = Object(engine::Str("Block_", c.level, name));
            EXPECT_EQ(LevelOf(e), c.shifted);
            EXPECT_EQ(HealthOf(e), static_cast<float>(c.shifted));
            EXPECT_EQ(BlockOf(e).Text->GetText(), std::to_string(c.shifted));
            EXPECT_EQ(BlockOf(e).Background->Color, game.Static.AllBlocksData.Backgrounds[c.shifted - 1]);
            EXPECT_EQ(BlockOf(e).Icon->Sprite.Id, game.Static.AllBlocksData.Icons[c.shifted - 1]);
            EXPECT_EQ(BlockOf(e).Level, c.level) << "the authored level stays";
        }
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.logged));
        // Bonus blocks and safes keep their authored levels.
        EXPECT_EQ(LevelOf(Object("Dynamite_3_3")), 2);
        EXPECT_EQ(BlockOf(Object("Dynamite_3_3")).Text->GetText(), "2");
        EXPECT_EQ(LevelOf(Object("Safe_4_3")), 5);
        TearDownWorld();
        SpawnWorld();
    }
}

TEST_F(FieldTest, AShiftForAFieldWithoutPlainBlocksGoesWithTheViewAndNeverShiftsTheNextField) {
    SetShootingTemperature(0.9f);
    game.Player.EventWorldIdx = 1;
    UsePremadeField({{"Safe", 3, 5}, {"HealBonus", 2, 5}});
    StartLevelKeepingItsObjects(3);
    const auto before = engine::Random::DrawCount();
    Frames(3);
    EXPECT_EQ(Count<Client::UpdateBlocksLevelWithGameTemperatureRequest>(), 1)
        << "waits while the view is there";
    EXPECT_EQ(engine::Random::DrawCount(), before) << "no T or c is drawn while it waits";

    TearDownWorld();
    Frame();
    EXPECT_EQ(Count<Client::UpdateBlocksLevelWithGameTemperatureRequest>(), 0) << "deleted without acting";

    // The next level's field is shifted once: 5 - trunc(0.9 x 2) = 4, not 3.
    SpawnWorld();
    UsePremadeField({{"Block_5", 3, 5}});
    StartLevelKeepingItsObjects(3);
    Script script;
    script.Add({0.0, 2});
    Frame();
    EXPECT_EQ(LevelOf(Object("Block_5_3_5")), 4);
    Frames(2);
    EXPECT_EQ(LevelOf(Object("Block_5_3_5")), 4);
}

TEST_F(FieldTest, ThePotentialRewardCountsBlocksSafesAndDynamiteAtTheirAuthoredLevelsOneFrameAfterTheStart) {
    SetShootingTemperature(-1.0f);  // with c = 2, shifts the plain blocks up by 2
    game.Player.EventWorldIdx = 1;
    UsePremadeField({{"Block_5", 1, 4},
                     {"Block_5", 2, 4},
                     {"Dynamite", 3, 4},
                     {"Safe", 4, 4},
                     {"HealBonus", 5, 4},
                     {"ExtraShotBonus", 6, 4}});
    StartLevelKeepingItsObjects(3);
    EXPECT_EQ(game.Runtime().CurrentShootingLevelReward, 0.0);
    EXPECT_EQ(Count<Client::CalculateShootingLevelRequest>(), 1);
    for (const char* bonus : {"Dynamite_3_4", "Safe_4_4"}) {
        EXPECT_EQ(LevelOf(Object(bonus)), BlockOf(Object(bonus)).Level) << bonus;
        EXPECT_TRUE(game.World.Has<Client::InitedMarker>(Object(bonus))) << "finished by its own set-up";
    }

    Script script;
    script.Add({0.0, 2});
    Frame();
    EXPECT_EQ(Count<Client::CalculateShootingLevelRequest>(), 0);
    EXPECT_DOUBLE_EQ(game.Runtime().CurrentShootingLevelReward, 1.5 * (5 + 5 + 2 + 5));
    EXPECT_EQ(LevelOf(Object("Block_5_1_4")), 7) << "shifted after the reward was counted";
}

// ---- mirror -------------------------------------------------------------------------------

TEST_F(FieldTest, TheMirrorMovesEachBlockToTheFirstEntryWithinATenthOfItsX) {
    engine::ecs::SystemGroup group{game.World, "mirror"};
    group.Add<Client::RandomMirrorLevelSystem>();
    group.Inject(game.Shared).Init();
    auto& table = game.Static.NewPositionByCurrentPositions;
    table.Clear();
    table.Add(-2.25f, 2.25f);
    table.Add(0.0f, 9.0f);
    table.Add(0.05f, 7.0f);
    game.Raise(Client::MirrorShootingLevelRequest{});
    group.Run();
    EXPECT_EQ(Count<Client::MirrorShootingLevelRequest>(), 1) << "waits for a block";

    auto place = [&](float x, float y) {
        auto& o = game.Scene.CreateObject("Block", &fieldPoint->GetGameObject());
        o.GetTransform().SetLocalPosition({x, y, 0.5f});
        Entity e = game.World.NewEntity();
        game.World.Add<::BlockProvider>(e);
        game.World.Add<GameObjectProvider>(e).Value = &o;
        return &o.GetTransform();
    };
    engine::Transform* left = place(-2.2f, -8.0f);
    engine::Transform* middle = place(0.04f, -5.0f);
    engine::Transform* outside = place(1.0f, -3.0f);
    const auto before = engine::Random::DrawCount();
    group.Run();
    EXPECT_EQ(left->LocalPosition(), engine::Vector3(2.25f, -8.0f, 0.0f));
    EXPECT_EQ(middle->LocalPosition(), engine::Vector3(9.0f, -5.0f, 0.0f)) << "the first entry that fits";
    EXPECT_EQ(outside->LocalPosition(), engine::Vector3(1.0f, -3.0f, 0.5f)) << "no entry: left where it is";
    EXPECT_EQ(Count<Client::MirrorShootingLevelRequest>(), 0);
    EXPECT_EQ(engine::Random::DrawCount(), before);
}

// ---- set-up of a pooled block -------------------------------------------------------------

TEST_F(FieldTest, APooledBlockComesBackWithItsHealthAndItsColliderOn) {
    Client::Factories::PoolService pool(game.Scene, game.Templates, {{"Block_3", 1}});
    Client::Factories::CleanService clean(pool);
    Client::Factories::PrefabFactory factory(game.World, game.Scene, game.Templates, pool, clean);
    engine::ecs::SystemGroup group{game.World, "set-up"};
    group.Add<Client::InitBlockSystem>();
    group.Inject(game.Shared).Init();

    const Entity first = factory.Spawn("Block_3", {0, -5, 0}, engine::Quaternion::Identity());
    group.Run();
    engine::GameObject* object = game.World.Get<GameObjectProvider>(first).Value.Get();
    // Its last life ends as a broken block's does: no health and the collider off.
    BlockOf(first).Collider->SetEnabled(false);
    BlockOf(first).Text->SetText("0");
    game.World.Get<StatsComponent>(first).Value.At(Client::Data::StatType::MaxHp).Value = 0;
    factory.Despawn(first);

    const Entity second = factory.Spawn("Block_3", {1, -5, 0}, engine::Quaternion::Identity());
    ASSERT_EQ(game.World.Get<GameObjectProvider>(second).Value.Get(), object) << "the same pooled copy";
    group.Run();
    EXPECT_FALSE(game.World.IsAlive(first));
    EXPECT_TRUE(BlockOf(second).Collider->Enabled());
    EXPECT_EQ(BlockOf(second).Text->GetText(), "3");
    EXPECT_EQ(LevelOf(second), 3);
    EXPECT_EQ(HealthOf(second), 3.0f);
    EXPECT_TRUE(game.World.Has<Client::InitedMarker>(second));
}

}  // namespace
