// The field's objects and what they drop, in a level on the shipped tables (loaded afresh for each
// test, since a safe rewrites its reward lines for the rest of the run): the set-up draws of the
// bonus objects and safes, the health texts and sounds over hits, the dynamite's blast, block and
// safe loot, the item pickups, collection past the exit with each item type's reward, the coin
// display routine, and the hand-back that stops waiting for pickups that never leave.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/currency/currency.h"
#include "core/timers/despawn_at_timer_system.h"
#include "data/items/inventory.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/text.h"
#include "shooting/blocks/block_systems.h"
#include "shooting/loot/collect_systems.h"
#include "shooting/loot/loot_content.h"
#include "shooting/loot/loot_systems.h"
#include "tests/shooting/shooting_fixture.h"

namespace {

using Client::Data::GameStateType;
using Client::Data::ItemType;
using Client::Data::Rarity;
using Client::ECS::CurrentGame::Mining::CoinTag;
using Client::ECS::CurrentGame::Mining::HitEvent;
using Client::ECS::CurrentGame::Mining::LootTag;
using Client::ECS::CurrentGame::Mining::RewardItemDataComponent;
using engine::ecs::Entity;
using shooting_test::ShootingFixture;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;

// Each test works on its own copy of the shipped tables with two values overridden and the
// generated blocks, heals and extra shots removed. The helpers place objects, queue hits and move
// pickups, but the results appear only after a Frame, so a test alternates between queuing work
// and running frames.
class BlockLootTest : public ShootingFixture {
protected:
    // Order matters here: the tables are moved into the game before injection, inventories and
    // level start, because each later step works on what the earlier ones put in place. Assigning
    // Static after its injection would replace the injected object's contents.
    void SetUp() override {
        ShootingFixture::SetUp();
        Client::Data::ContentTables tables;
        ASSERT_TRUE(Client::Data::LoadContentTables(GAME_CONTENT_DIR, tables).Ok());
        game.Static = std::move(tables.Static);
        game.Balance = std::move(tables.Balance);
        game.Balance.RandomSpawnOrGenerateShootingLevelValue = 1.0f;
        // Fixes what one coin is worth, so the tests can state earnings as coins times 5: a level
        // 3 block gives 3 * 5 = 15.
        game.Balance.CurrencyByBlockLevel = 5.0f;
        game.Static.InjectData(&game.Shared);
        game.Player.InjectData(game.Shared);
        game.Runtime().InitInventories();
        StartLevel(3);
        // The generated field goes; each test lays out its own objects.
        for (const auto& filter :
             {Ids<::BlockProvider>(), Ids<::HealProvider>(), Ids<::OneMoreTurnProvider>()})
            for (Entity e : filter) game.Factory->Despawn(e);
        // Finishes the pending destroys before the trace is cleared, so neither the removed
        // objects nor their calls leak into the test's first frame.
        game.Scene.FlushDestroys();
        game.Trace.clear();
    }
    // Returns a copy of the matching entities, which lets callers despawn or destroy them inside a
    // loop over the result without disturbing the iteration.
    template <class T>
    std::vector<Entity> Ids() {
        return game.World.Filter<engine::ecs::Inc<T>>().Entities();
    }
    // A template placed at a point and set up in the next frame.
    Entity Place(const std::string& prefab, engine::Vector2 at) {
        return game.Factory->Spawn(prefab, {at.x, at.y, 0.0f}, engine::Quaternion::Identity());
    }
    // Sets the chance on whichever bonus component the entity has. Plain blocks and safes have
    // none of the three and pass through unchanged, which is why PlaceSetUp can call this for any
    // prefab.
    void SetChance(Entity e, float chance) {
        if (auto* d = game.World.TryGet<::DynamiteProvider>(e)) d->SpawnChance = chance;
        if (auto* h = game.World.TryGet<::HealProvider>(e)) h->SpawnChance = chance;
        if (auto* o = game.World.TryGet<::OneMoreTurnProvider>(e)) o->SpawnChance = chance;
    }
    // Places an object and runs the frame that sets it up, with the draws fixed so that it stays.
    // A chance of 1.0 is not below a draw of 1.0, and the same 1.0 is above the fifth at which a
    // safe is lost. The frame also advances everything already in the field.
    Entity PlaceSetUp(const std::string& prefab, engine::Vector2 at) {
        const Entity e = Place(prefab, at);
        SetChance(e, 1.0f);
        engine::ScriptedRandom keep{1.0, 0.5};  // bonuses and safes kept; a safe drawn Common
        Frame();
        return e;
    }
    // Hits lower the MaxHp stat itself, so this reads the remaining health: a level 9 block hit
    // for 1 reads 8.
    float Health(Entity e) {
        return game.World.Get<StatsComponent>(e).Value.At(Client::Data::StatType::MaxHp).Value;
    }
    std::string Text(Entity e) { return game.World.Get<::BlockProvider>(e).Text->GetText(); }
    // Only queues the damage as a component on the entity; health, text and sounds change when the
    // next frame handles it.
    void Hit(Entity e, float damage) { game.World.Add<Client::HitRequest>(e, {{}, damage}); }
    engine::GameObject& ObjectOf(Entity e) { return *game.World.Get<::GameObjectProvider>(e).Value; }
    // Needs a level with an exit, since front() on an empty list is undefined.
    engine::Vector3 ExitPosition() {
        return ObjectOf(Ids<::ShootingLevelExitProvider>().front()).GetTransform().Position();
    }
    // Moves a pickup below the exit.
    void DropPastExit(Entity pickup) {
        // Half a unit below the exit counts as past it. The move alone collects nothing; the
        // reward comes in the following frame.
        ObjectOf(pickup).GetTransform().SetPosition(ExitPosition() - engine::Vector3(0.0f, 0.5f, 0.0f));
    }
    // The pointer leads into the current tables, so writing through it changes the table, and it
    // must be looked up again once Static has been replaced.
    Client::Data::Equip::ItemData* Item(const std::string& id) { return game.Static.FindItem(id); }
    Entity RequestItem(const std::string& id, Rarity rarity = Rarity::Common,
                       engine::Vector3 at = {0, -3, 0}) {
        // The Amount of 4 differs from the single unit a collected pickup gives, so a test can
        // tell whether the reward came from the line's Amount.
        return game.Raise(Client::DropItemRequest{{}, at, rarity, Item(id), 4});
    }
    double Earnings() { return game.Player.EarnedInCurrentWorldCurrency; }
};

// ---- set-up -------------------------------------------------------------------------------

TEST_F(BlockLootTest, ABonusObjectStaysOnlyWhenItsChanceIsNotBelowTheDraw) {
    // One scripted draw against one chance; the object is kept when chance >= draw.
    struct Case {
        const char* prefab;
        float chance;
        double draw;
        bool kept;
    };
    // The rows sit on and next to the boundary: 0.5 against 0.5 stays, 0.5 against 0.501 goes.
    // Even a chance of 0 keeps the object when the draw is exactly 0.
    const Case cases[] = {
        {"Dynamite", 1.0f, 1.0, true},         {"Dynamite", 0.0f, 0.0, true},
        {"Dynamite", 0.0f, 0.001, false},      {"HealBonus", 0.5f, 0.5, true},
        {"HealBonus", 0.5f, 0.501, false},     {"ExtraShotBonus", 0.3f, 0.29, true},
        {"ExtraShotBonus", 0.3f, 0.31, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.prefab << " " << c.chance << " " << c.draw);
        const Entity e = Place(c.prefab, {0, -3});
        // Has to come before the frame, because the set-up in that frame compares the prefab's
        // chance with the draw.
        SetChance(e, c.chance);
        engine::ScriptedRandom draw{c.draw};
        Frame();
        EXPECT_EQ(game.World.IsAlive(e), c.kept);
        if (c.kept) {
            EXPECT_TRUE(game.World.Has<Client::InitedMarker>(e));
        }
        if (game.World.IsAlive(e)) game.Factory->Despawn(e);
    }
}

TEST_F(BlockLootTest, ASafeIsLostAtADrawOfAFifthOrLessAndOtherwiseTakesItsRaritysHealthAndSprite) {
    struct Case {
        double keepDraw, rarityDraw;
        bool kept;
        Rarity rarity;
    };
    // The first draw decides whether the safe stays: 0.2 loses it, 0.2001 keeps it. The second
    // picks the rarity, with 0.79 still Common, 0.8 already Uncommon and 0.95 Rare.
    const Case cases[] = {{0.2, 0.5, false, Rarity::Common},
                          {0.2001, 0.79, true, Rarity::Common},
                          {0.9, 0.8, true, Rarity::Uncommon},
                          {1.0, 0.95, true, Rarity::Rare}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keepDraw << " " << c.rarityDraw);
        const Entity e = Place("Safe", {0, -3});
        engine::ScriptedRandom draws{c.keepDraw, c.rarityDraw};
        Frame();
        // An assertion rather than an expectation, because the lines below read components of the
        // safe and need it alive whenever the case says it is kept.
        ASSERT_EQ(game.World.IsAlive(e), c.kept);
        if (!c.kept) continue;
        const auto& safe = game.World.Get<::SafeProvider>(e);
        EXPECT_EQ(safe.SafeType, c.rarity);
        // SafeHealth is a plain list indexed by the rarity's numeric value, while the skins are
        // looked up by the rarity as a key, so reordering the enum would shift the health values.
        const int health = game.Balance.SafeHealth[static_cast<std::size_t>(c.rarity)];
        EXPECT_EQ(Health(e), static_cast<float>(health));
        EXPECT_EQ(Text(e), std::to_string(health));
        EXPECT_EQ(safe.SafeSprite->Sprite.Id, game.Static.SafeSkins.At(c.rarity));
        game.Factory->Despawn(e);
    }
}

// ---- hits ---------------------------------------------------------------------------------

TEST_F(BlockLootTest, HealthTextsAndSoundsFollowTheHitsAndABrokenBlockHitAgainDropsItsCoinsOnce) {
    // One text is expected per damage, in the same order, so the two lists must have equal length.
    struct Case {
        const char* name;
        std::vector<float> damages;
        std::vector<std::string> texts;
        int destroySounds;
    };
    // The text drops the fraction while the health keeps it. In the second case 3 goes to 2.5,
    // 1.5, 0.5 and 0, shown as 2, 1, 0 and 0, and the destroy sound plays only for the last hit.
    // In the third case the block is already at 0 when hit again, which plays the sound a second
    // time.
    const Case cases[] = {
        {"three hits on a level 3", {1, 1, 1}, {"2", "1", "0"}, 1},
        {"fractions stay", {0.5f, 1, 1, 0.5f}, {"2", "1", "0", "0"}, 1},
        {"hit again at 0", {3, 1}, {"0", "0"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Entity block = PlaceSetUp("Block_3", {0, -3});
        EXPECT_EQ(Text(block), "3");
        // Sound counts run on through the cases, so each case compares against the counts taken
        // just before its own hits.
        const int hitsBefore = Plays(Client::Data::Sounds::BlockHitSound);
        const int destroysBefore = Plays(Client::Data::Sounds::BlockDestroySound);
        const double earnings = Earnings();
        for (std::size_t i = 0; i < c.damages.size(); ++i) {
            Hit(block, c.damages[i]);
            Frame(0.01f);  // the 0.05 s disable timer keeps running between the hits
            EXPECT_EQ(Text(block), c.texts[i]) << "hit " << i;
        }
        EXPECT_EQ(Plays(Client::Data::Sounds::BlockHitSound) - hitsBefore,
                  2 * static_cast<int>(c.damages.size()))
            << "once from the hit, once from its feel";
        EXPECT_EQ(Plays(Client::Data::Sounds::BlockDestroySound) - destroysBefore, c.destroySounds);
        // The collider goes off as soon as the block is broken, while the entity itself lives on
        // until the timer ends.
        EXPECT_FALSE(game.World.Get<::BlockProvider>(block).Collider->Enabled());
        EXPECT_EQ(Earnings(), earnings) << "no coin before the 0.05 s";
        // Six frames of 0.01 s make 0.06 s, enough to pass the 0.05 s timer whichever hit started
        // it.
        Frames(6, 0.01f);
        EXPECT_FALSE(game.World.IsAlive(block));
        EXPECT_EQ(Earnings(), earnings + 3 * 5.0) << "three coins, once";
        // The money was credited when the coins dropped, so removing them changes no total and
        // leaves the next case without loot.
        for (Entity coin : Ids<LootTag>()) game.Factory->Despawn(coin);
    }
}

TEST_F(BlockLootTest, ABlockDropsOneCoinPerShiftedLevelWithItsEarningsAndASoftVibrationEach) {
    const Entity block = PlaceSetUp("Block_2", {0.75f, -3});
    // The level is changed after set-up, so the block still has the health of a level 2 and breaks
    // at 2 damage, while the coins are counted from the new level: four coins, 4 * 5 = 20.
    game.World.Get<Client::EntityLevel>(block).Value = 4;  // shifted by the temperature
    game.Player.IsVibrationOn = true;
    const int vibrations = game.Haptics.PresetCount(engine::HapticPreset::SoftImpact);
    Hit(block, 2);
    Frame();
    Frames(4);
    EXPECT_FALSE(game.World.IsAlive(block));
    // The extra parentheses keep the comma between the two template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((game.World.Filter<engine::ecs::Inc<LootTag, CoinTag>>().Count()), 4);
    EXPECT_DOUBLE_EQ(Earnings(), 4 * 5.0);
    // The hit's feel, then one per coin.
    EXPECT_EQ(game.Haptics.PresetCount(engine::HapticPreset::SoftImpact) - vibrations, 1 + 4);
    EXPECT_EQ(Count<Client::ECS::CurrentGame::Mining::HittedEvent>(), 0) << "one-run";
}

TEST_F(BlockLootTest, AHealBonusCrossedTwiceBeforeTheUpdateGivesOneHealAndOnePickup) {
    const Entity heal = PlaceSetUp("HealBonus", {0, -3});
    game.World.Add<Client::HitRequest>(heal);
    game.World.Add<Client::HitRequest>(heal);  // the second contact leaves the same request
    Frame();
    EXPECT_EQ(game.Player.HealAmount, 1);
    EXPECT_FALSE(game.World.IsAlive(heal));
    ASSERT_EQ(Count<Client::DropItemRequest>(), 1);
    // Compares pointers: the request must refer to the table's own heal record, not to a copy of
    // it.
    EXPECT_EQ(First<Client::DropItemRequest>()->ItemData, game.Static.HealItemData);
    Frame();
    EXPECT_EQ(Count<Client::DropItemRequest>(), 0);
    EXPECT_EQ(Count<RewardItemDataComponent>(), 1) << "spawned one run after its request";
}

TEST_F(BlockLootTest, AnExtraShotBonusAddsARoundShowsItsPanelAndDropsItsPickup) {
    const Entity bonus = PlaceSetUp("ExtraShotBonus", {0, -3});
    game.World.Add<Client::HitRequest>(bonus);
    Frame();
    // The round is added when the bonus is hit, not when its pickup is collected later.
    EXPECT_EQ(game.Runtime().ExtraShoots, 1);
    EXPECT_TRUE(game.Screens.GameScreenStandIn.ExtraShootPanelShown);
    EXPECT_EQ(game.Screens.GameScreenStandIn.ExtraShootsText, "1");
    EXPECT_EQ(First<Client::DropItemRequest>()->ItemData, game.Static.ExtraShootItemData);
}

// ---- dynamite -----------------------------------------------------------------------------

TEST_F(BlockLootTest, DynamiteDamageGrowsWithTheDistanceUpToTheEdgeOfItsRadius) {
    // A negative damage stands for a miss, which keeps it apart from a real hit of 0 at the
    // centre.
    struct Case {
        float distance, radius;
        int level;
        float damage;  // negative: not hit
    };
    // The rows fit a damage of twice the distance divided by the radius, with a reach of radius
    // times level. At level 2 and radius 1 the reach is 2, so 2.0 is still hit for 4 and 2.1 is
    // not. The last row, 0.6 of 0.6 at level 3, gives 2.0: the level widens the reach but does not
    // raise the damage at a given distance.
    const Case cases[] = {{0.75f, 1, 2, 1.5f}, {1.5f, 1, 2, 3.0f}, {2.0f, 1, 2, 4.0f},
                          {2.1f, 1, 2, -1},    {0.0f, 1, 2, 0.0f}, {0.6f, 0.6f, 3, 2.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Client::DynamiteDamage(c.distance, c.radius, c.level), c.damage)
            << c.distance << " of " << c.radius << " x " << c.level;
}

TEST_F(BlockLootTest, ABrokenDynamiteHitsThePlainBlocksInItsRadiusInTheNextRunAndSparesSafesAndDynamite) {
    // A round radius makes the numbers easy to follow: level 2 reaches 2 units and the damage is
    // twice the distance.
    game.Balance.ExplosionRadius = 1.0f;
    const Entity dynamite = PlaceSetUp("Dynamite", {0, -3});  // level 2: R = 2
    ASSERT_EQ(game.World.Get<Client::EntityLevel>(dynamite).Value, 2);
    // The distances from the dynamite are 0.75 for near, 1.5 for mid, 1.2 for alsoHit and 2.1 for
    // far, just outside. The safe and the other dynamite stand 0.75 away, well inside, so only
    // their kind can spare them.
    const Entity near = PlaceSetUp("Block_9", {0.75f, -3});
    const Entity mid = PlaceSetUp("Block_9", {0, -1.5f});
    const Entity far = PlaceSetUp("Block_9", {-2.1f, -3});
    const Entity alsoHit = PlaceSetUp("Block_9", {-1.2f, -3});
    const Entity safe = PlaceSetUp("Safe", {0, -3.75f});
    const Entity other = PlaceSetUp("Dynamite", {-0.75f, -3});
    Hit(dynamite, 2);
    Frames(2, 0.03f);
    // The run the timer runs out: a projectile's hit on a block of the radius in that run too.
    Hit(alsoHit, 1);
    Frame(0.03f);
    EXPECT_FALSE(game.World.IsAlive(dynamite));
    EXPECT_FLOAT_EQ(Health(alsoHit), 8.0f) << "the projectile's hit went first";
    EXPECT_FALSE(game.World.Has<HitEvent>(alsoHit)) << "the blast took it off";
    // The blast leaves requests instead of lowering health directly, so in this run they are still
    // pending and can be read: 2 * 0.75 = 1.5.
    EXPECT_FLOAT_EQ(game.World.Get<Client::HitRequest>(near).Damage, 1.5f);
    EXPECT_FLOAT_EQ(game.World.Get<Client::HitRequest>(mid).Damage, 3.0f);
    // 2 * 1.2 = 2.4; adding to the projectile's 1 would have given 3.4.
    EXPECT_FLOAT_EQ(game.World.Get<Client::HitRequest>(alsoHit).Damage, 2.4f) << "set, not added";
    EXPECT_FALSE(game.World.Has<Client::HitRequest>(far));
    EXPECT_FALSE(game.World.Has<Client::HitRequest>(safe));
    EXPECT_FALSE(game.World.Has<Client::HitRequest>(other));
    EXPECT_EQ(Count<Client::ECS::CurrentGame::Mining::HittedEvent>(), 0);
    // This run applies the requests: 9 - 1.5 = 7.5 and 9 - 3 = 6. The block also hit by the
    // projectile goes from 9 to 8 and then to 5.6.
    Frame();
    EXPECT_FLOAT_EQ(Health(near), 7.5f);
    EXPECT_FLOAT_EQ(Health(mid), 6.0f);
    EXPECT_FLOAT_EQ(Health(alsoHit), 5.6f);
    EXPECT_FLOAT_EQ(Health(far), 9.0f);
}

// ---- safes --------------------------------------------------------------------------------

TEST_F(BlockLootTest, ASafeOpensInPlaceAndRollsEachLineWithAStrictTest) {
    // A case replaces the reward lines of one rarity and scripts the draws used while the safe
    // opens.
    struct Case {
        const char* name;
        std::vector<Client::Data::Equip::RewardItemData> lines;
        std::vector<double> draws;  // roll draws, and a coin's side push after each success
        int coins, pickups;
    };
    // In the first case 35 coins make three rolls at 0.5: the draw 0.5 fails because the test is
    // strict, 0.4 wins and takes 0.0 as its side push, and 0.6 fails, leaving one coin. Nine coins
    // make no full ten and no roll. The crystal line rolls three times at 1.0: 0.2 and 0.999 win,
    // 1.0 fails, and no push is drawn for an item.
    const std::vector<Case> cases = {
        {"coins count tens of rolls", {{Item("coin"), 35, Rarity::Common, 0.5f}}, {0.5, 0.4, 0.0, 0.6}, 1, 0},
        {"below ten: no roll", {{Item("coin"), 9, Rarity::Common, 1.0f}}, {}, 0, 0},
        {"an item line rolls Amount times",
         {{Item("crystal"), 3, Rarity::Common, 1.0f}},
         {0.2, 0.999, 1.0},
         0,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Common is the rarity PlaceSetUp's second draw gives, so these are the lines the safe
        // below will roll.
        game.Static.SafeRewards.At(Rarity::Common).Rewards = c.lines;
        const Entity safe = PlaceSetUp("Safe", {0, -3});
        const double earnings = Earnings();
        Hit(safe, 100);
        Frames(2, 0.03f);
        // Starts empty and is filled from the case's list only now, after the earlier frames, so
        // that the draws are there for the frame in which the safe opens.
        engine::ScriptedRandom script{};
        for (double d : c.draws) engine::Random::PushScript(d);
        Frame(0.03f);
        // An empty script shows that the opening used up each listed draw, which checks the number
        // of rolls along with their outcome.
        EXPECT_EQ(engine::Random::ScriptLeft(), 0u);
        EXPECT_TRUE(game.World.IsAlive(safe)) << "an open safe stays";
        EXPECT_EQ(game.World.Get<::SafeProvider>(safe).SafeSprite->Sprite.Id,
                  game.Static.OpenSafeSkins.At(Rarity::Common));
        EXPECT_FALSE(game.World.Get<::BlockProvider>(safe).Text->GetGameObject().ActiveSelf());
        EXPECT_EQ(game.World.Filter<engine::ecs::Inc<CoinTag>>().Count(), c.coins);
        EXPECT_DOUBLE_EQ(Earnings(), earnings + 5.0 * c.coins);
        EXPECT_EQ(Count<Client::DropItemRequest>(), c.pickups);
        // Takes the requests away before the next frame could turn them into pickups.
        for (Entity e : Ids<Client::DropItemRequest>()) game.World.Destroy(e);
        // Set up again, as a safe from a pool: closed and numbered.
        game.World.Del<Client::InitedMarker>(safe);
        {
            engine::ScriptedRandom keep{1.0, 0.5};
            Frame();
        }
        EXPECT_TRUE(game.World.Get<::BlockProvider>(safe).Text->GetGameObject().ActiveSelf());
        EXPECT_EQ(game.World.Get<::SafeProvider>(safe).SafeSprite->Sprite.Id,
                  game.Static.SafeSkins.At(Rarity::Common));
        game.Factory->Despawn(safe);
        for (Entity e : Ids<LootTag>()) game.Factory->Despawn(e);
    }
}

TEST_F(BlockLootTest, SafeLinesAreRewrittenInPlaceForTheRestOfTheRun) {
    // A fixed seed makes the random rewrites repeat from run to run.
    engine::Random::Seed(7);
    auto* scroll = Item("scroll_weapon");
    auto* gear = Item("cowboy_weapon");
    ASSERT_NE(gear, nullptr);
    Client::Data::Equip::RewardData table;
    table.Rewards = {
        {gear, 1, Rarity::Common, 1}, {scroll, 1, Rarity::Common, 1}, {Item("crystal"), 1, Rarity::Rare, 1}};

    // No gear may drop yet: the gear line keeps its item and gets a new rarity.
    bool rarityChanged = false;
    // A new rarity may happen to be Common again, so one rewrite proves little; the flag collects
    // whether any of the twenty changed it.
    for (int i = 0; i < 20; ++i) {
        // With -1 as the limit no gear qualifies, so there is nothing to swap the gear line's item
        // for.
        Client::RewriteSafeRewards(table, game.Static, -1);
        EXPECT_EQ(table.Rewards[0].ItemData, gear);
        rarityChanged |= table.Rewards[0].Rarity != Rarity::Common;
        const auto* s = dynamic_cast<Client::Data::Equip::ScrollItemData*>(table.Rewards[1].ItemData);
        ASSERT_NE(s, nullptr);
        // The scroll may change from one pass to the next, but it must be the table's own record
        // for its equipment type.
        EXPECT_EQ(game.Static.ScrollsItemData.At(s->EquipmentType), s);
        EXPECT_EQ(table.Rewards[2].ItemData, Item("crystal")) << "other lines are left alone";
        EXPECT_EQ(table.Rewards[2].Rarity, Rarity::Rare);
    }
    EXPECT_TRUE(rarityChanged);
    // Every gear allowed: a gear line takes some allowed gear, and the rewrite is what the next
    // safe of that rarity rolls (a second rewrite starts from it).
    Client::RewriteSafeRewards(table, game.Static, 100);
    // The cast checks that the line still holds gear after the swap, and the limit must cover the
    // world from which that gear may drop.
    const auto* picked = dynamic_cast<Client::Data::Equip::EquipmentItemData*>(table.Rewards[0].ItemData);
    ASSERT_NE(picked, nullptr);
    EXPECT_LE(picked->StartFromThisWorld, 100);
    Client::RewriteSafeRewards(table, game.Static, 100);
    EXPECT_NE(dynamic_cast<Client::Data::Equip::EquipmentItemData*>(table.Rewards[0].ItemData), nullptr);
}

// ---- pickups and collection ---------------------------------------------------------------

TEST_F(BlockLootTest, TheFallImpulseIsThePositionPlusAPositiveRandomPush) {
    // The three draws are taken in the order angle, radius, k.
    struct Case {
        engine::Vector3 at;
        double angle, radius, k;
        engine::Vector2 impulse;
    };
    const float pi = engine::Mathf::PI;
    // The numbers fit a point at the drawn angle, at the square root of the drawn radius from the
    // centre, made positive on both axes, scaled by k and added to the position. In the second row
    // the angle points straight down, sqrt(0.25) = 0.5 turns upwards, and 2 + 0.5 = 2.5. A radius
    // of 0 leaves the position alone.
    const Case cases[] = {{{0, -5, 0}, pi, 1.0, 2.0, {2, -5}},
                          {{1, 2, 0}, 1.5 * pi, 0.25, 1.0, {1, 2.5f}},
                          {{-2, -1.25f, 0}, 0.0, 0.0, 4.0, {-2, -1.25f}}};
    for (const Case& c : cases) {
        engine::ScriptedRandom draws{c.angle, c.radius, c.k};
        const engine::Vector2 impulse = Client::FallImpulse(c.at);
        // A tolerance is needed because the sine and cosine of a rounded pi are not exactly 0 or
        // 1.
        EXPECT_NEAR(impulse.x, c.impulse.x, 1e-4f);
        EXPECT_NEAR(impulse.y, c.impulse.y, 1e-4f);
    }
}

TEST_F(BlockLootTest, AnItemPickupIsSpawnedOneRunAfterItsRequestAndCollectedOncePastTheExit) {
    RequestItem("crystal", Rarity::Epic);
    Frame();
    ASSERT_EQ(Count<RewardItemDataComponent>(), 1);
    const Entity pickup = Ids<RewardItemDataComponent>().front();
    const auto& view = game.World.Get<::ItemViewProvider>(pickup);
    EXPECT_EQ(view.IconSpriteRenderer->Sprite.Id, Item("crystal")->ItemSprite);
    EXPECT_EQ(view.BackgroundSpriteRenderer->Color, game.Static.RarityColors.At(Rarity::Epic));
    EXPECT_TRUE(game.World.Has<LootTag>(pickup));
    EXPECT_EQ(game.World.Get<RewardItemDataComponent>(pickup).Amount, 4);
    // A further run inside the field shows that being spawned is not enough; the reward depends on
    // passing the exit.
    Frame();
    EXPECT_EQ(Count<Client::AddCrystalRequest>(), 0) << "still in the field";

    DropPastExit(pickup);
    const double crystals = game.Player.Crystals;
    Frame();
    EXPECT_TRUE(game.World.Has<Client::OutMarker>(pickup));
    EXPECT_EQ(Count<Client::WorldUiCurrencyTag>(), 1);
    auto& text = game.World.Get<::WorldUiTextProvider>(Ids<Client::WorldUiCurrencyTag>().front());
    EXPECT_EQ(text.Text->Text, "+" + Item("crystal")->ItemName);
    EXPECT_EQ(game.Player.Crystals, crystals + 1) << "one unit, not the line's Amount";
    // The pickup outlives its collection and stays below the exit, so these frames would expose a
    // second reward.
    Frames(10);
    EXPECT_EQ(game.Player.Crystals, crystals + 1) << "collected once";
    Frames(25);
    EXPECT_FALSE(game.World.IsAlive(pickup)) << "despawned half a second after";
}

// Collects one pickup of each listed type and compares every counter each time, so a reward that
// goes to the wrong counter shows up as well as a missing one.
TEST_F(BlockLootTest, EveryItemTypeGivesItsRewardWhenCollected) {
    struct Case {
        const char* id;
        std::string note;  // the display operation it calls, if any
    };
    const Case cases[] = {{"exp", ""},           {"heal", "GameScreen.PlayGetHealEffect"},
                          {"cowboy_weapon", ""}, {"crystal", ""},
                          {"scroll_ring", ""},   {"extra_shoot", "GameScreen.PlayGetExtraShootEffect"},
                          {"coin", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto xp = game.Player.EarnedInCurrentWorldXp;
        const int counter = game.Player.CreatedItemCounter;
        const int owned = game.Player.HeroInventory.Count();
        const double crystals = game.Player.Crystals;
        // Find gives null while no ring scroll is owned. The number is copied out at once, because
        // the collection below changes the map the pointer leads into.
        const int* rings = game.Player.ScrollEquipment.Find(Client::Data::EquipmentType::Ring);
        const int ringScrolls = rings ? *rings : 0;
        // Collecting the extra shot only refreshes the display: the text must read 2, not 3, since
        // the round itself is granted when the bonus is hit.
        game.Runtime().ExtraShoots = 2;
        RequestItem(c.id, Rarity::Rare);
        Frame();
        DropPastExit(Ids<RewardItemDataComponent>().back());
        // Cleared after the pickup was spawned, so the trace holds only what the collecting frame
        // calls.
        game.Trace.clear();
        Frame();
        const ItemType type = Item(c.id)->ItemType;
        // The comparison counts as 1 for the matching type and 0 otherwise, so one line covers
        // both the reward and its absence.
        EXPECT_EQ(game.Player.EarnedInCurrentWorldXp, xp + (type == ItemType::Exp));
        EXPECT_EQ(game.Player.Crystals, crystals + (type == ItemType::Crystal));
        const int* ringsNow = game.Player.ScrollEquipment.Find(Client::Data::EquipmentType::Ring);
        EXPECT_EQ(ringsNow ? *ringsNow : 0, ringScrolls + (type == ItemType::Scroll));
        EXPECT_EQ(game.Player.CreatedItemCounter, counter + (type == ItemType::Equip));
        EXPECT_EQ(game.Player.HeroInventory.Count(), owned + (type == ItemType::Equip));
        if (type == ItemType::Equip) {
            // New gear is stored under the counter's value from before the collection: with a
            // counter of 7 it is found under "7" and the counter moves on to 8.
            const auto& saved = game.Player.HeroInventory.At(std::to_string(counter));
            EXPECT_EQ(saved.Rarity, Rarity::Rare);
            EXPECT_EQ(saved.Level, 1);
            EXPECT_TRUE(game.Player.IsWeHaveNewItem);
        }
        if (!c.note.empty()) {
            EXPECT_TRUE(Traced(c.note));
        }
        if (type == ItemType::ExtraShoot) {
            EXPECT_EQ(game.Screens.GameScreenStandIn.ExtraShootsText, "2");
        }
        // Lets the collected pickup leave, so back() in the next case finds the new one.
        Frames(40);
    }
}

TEST_F(BlockLootTest, CoinsAddToTheLevelMoneyAndTheDisplayStepShowsThemOncePerSecondOfScaledTime) {
    auto& runner = game.CoroutineRunner.Routines;
    // Three coins within one second.
    for (int i = 0; i < 3; ++i) {
        // Builds the coin by hand with both tags and no block behind it, so the level money can
        // come only from the collection.
        const Entity coin = Place("DropCurrency", {0, -3});
        game.World.Add<LootTag>(coin);
        game.World.Add<CoinTag>(coin);
        DropPastExit(coin);
    }
    Frame();
    // Three coins of 5. The level money keeps the total, while the second figure holds what has
    // not been shown yet.
    EXPECT_DOUBLE_EQ(game.Runtime().ShootingLevelMoney, 15.0);
    EXPECT_DOUBLE_EQ(game.Runtime().TempDroppedCoins, 15.0);
    Frame();
    EXPECT_DOUBLE_EQ(game.Runtime().ShootingLevelMoney, 15.0) << "each coin once";

    // Paused: the step never comes. Sped up to 2.5: it comes after 0.4 s of real time.
    engine::Time::SetTimeScale(0.0f);
    // With time stopped, neither the frames nor the resumed routines may bring the display step
    // closer.
    for (int i = 0; i < 120; ++i) {
        Frame();
        runner.ResumeAll();
    }
    EXPECT_EQ(Count<Client::WorldUiCurrencyTag>(), 0);
    engine::Time::SetTimeScale(2.5f);
    int frames = 0;
    // The bound of 200 ends the loop should the text never appear.
    while (Count<Client::WorldUiCurrencyTag>() == 0 && frames < 200) {
        Frame();
        runner.ResumeAll();
        ++frames;
    }
    // One second of scaled time at 2.5 is 1 / 2.5 = 0.4 s. A step that ignored the scale would
    // take 2.5 times as many frames and miss this limit.
    EXPECT_LE(frames, 25);
    const Entity text = Ids<Client::WorldUiCurrencyTag>().front();
    EXPECT_EQ(game.World.Get<::WorldUiTextProvider>(text).Text->Text, "+15 <sprite=0>");
    EXPECT_NEAR(ObjectOf(text).GetTransform().Position().y,
                game.Screens.GameScreenStandIn.AddLevelCoinsWorldPosition.y + 1.0f, 0.31f);
    // Showing the sum empties the waiting amount, so the same coins are not announced again, while
    // the level money stays at 15.
    EXPECT_DOUBLE_EQ(game.Runtime().TempDroppedCoins, 0.0);
    EXPECT_EQ(game.Screens.GameScreenStandIn.LevelMoneyText, "15 <sprite=0>");
    EXPECT_EQ(Count<Client::AddCoinsRequest>(), 1) << "the coin display refreshes in the next run";
    Frame();
    EXPECT_EQ(Count<Client::AddCoinsRequest>(), 0);
    // The three coins are shown as one sum and therefore give one sound.
    EXPECT_EQ(Plays(Client::Data::Sounds::CoinInBagSound), 1);
}

TEST_F(BlockLootTest, TheHandBackStopsWaitingForPickupsThatNeverLeaveAndCollectsThemWhereTheyLie) {
    // Has to exist before the frames that write the warning, or there would be nothing to search.
    engine::LogCapture log;
    RequestItem("exp");
    Frame();
    const Entity stuck = Ids<RewardItemDataComponent>().front();
    const auto xp = game.Player.EarnedInCurrentWorldXp;
    // The level ends with the pickup resting in the field (no physics runs here).
    flight.FireDrum();
    while (game.Runtime().ProjectilesOnLevel > 0) flight.Out();
    Frame();
    ASSERT_EQ(Count<Client::ShootingLevelTransitionRequest>(), 1);
    // Twenty frames of 0.25 s make 5 s, which is still inside the waiting time, so the pickup must
    // be untouched.
    Frames(20, 0.25f);  // the 1 s delay and four more seconds
    EXPECT_TRUE(game.World.IsAlive(stuck));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "collected where they are"));
    // Another 1.5 s takes the total to 6.5 s, by which point the wait has been given up and the
    // pickup rewarded where it lies.
    Frames(6, 0.25f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "1 pickups still in the field"));
    EXPECT_EQ(game.Player.EarnedInCurrentWorldXp, xp + 1) << "collected once, as past the exit";
    EXPECT_EQ(Count<Client::ShootingLevelTransitionRequest>(), 1) << "its text still shows";
    // Two more seconds let the reward text go, and only then does the transition end and the
    // upgrade screen open.
    Frames(8, 0.25f);
    EXPECT_EQ(Count<Client::ShootingLevelTransitionRequest>(), 0);
    EXPECT_TRUE(game.Screens.IsShown(Client::ScreenKind::ChooseUpgradeScreen));
    // Checked again after the hand-back, since the forced collection must not be repeated by a
    // later one.
    EXPECT_EQ(game.Player.EarnedInCurrentWorldXp, xp + 1);
    EXPECT_EQ(Count<Client::ShootingLevelHandBackWait>(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(BlockLootTest, ARequestWithoutItsRecordOrItsLevelIsDroppedWithoutAPickup) {
    engine::LogCapture log;
    // A null record makes the request unusable; it must be dropped with a warning instead of
    // becoming a pickup without an item.
    game.Raise(Client::DropItemRequest{{}, {0, -3, 0}, Rarity::Common, nullptr, 1});
    Frame();
    EXPECT_EQ(Count<LootTag>(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without an item record"));
    // The level is torn down before the request is handled.
    RequestItem("crystal");
    // The request is already raised when the world goes, so the next frame meets a valid item with
    // no level to drop it in.
    TearDownWorld();
    Frame();
    EXPECT_EQ(Count<Client::DropItemRequest>(), 0);
    EXPECT_EQ(Count<LootTag>(), 0);
}

// ---- content ------------------------------------------------------------------------------

TEST_F(BlockLootTest, TheShippedTablesHoldEverythingTheLootReadsAndEachBrokenTableIsNamed) {
    EXPECT_TRUE(Client::LootContentProblems(game.Static, game.Balance).empty());
    // Each case does one piece of damage to the tables and names the only message that should
    // follow.
    struct Case {
        const char* expected;
        std::function<void()> breakIt;
    };
    // The lambdas hold references and run after fresh tables are in place, so Item("crystal")
    // finds the new record, not one from the previous case. Shortening SafeHealth to two entries
    // leaves indexes 0 and 1, which is why Rare, at index 2, is reported.
    const std::vector<Case> cases = {
        {"tables/balance.json: SafeHealth has no entry for the safe rarity Rare",
         [&] { game.Balance.SafeHealth.resize(2); }},
        {"tables/static.json: SafeSkins has no entry for the safe rarity Uncommon",
         [&] { game.Static.SafeSkins.Remove(Rarity::Uncommon); }},
        {"tables/static.json: OpenSafeSkins has no entry for the safe rarity Common",
         [&] { game.Static.OpenSafeSkins.Remove(Rarity::Common); }},
        {"tables/rewards.json: SafeRewards has no entry for the safe rarity Rare",
         [&] { game.Static.SafeRewards.Remove(Rarity::Rare); }},
        {"tables/static.json: RarityColors has no colour for the rarity Mythical",
         [&] { game.Static.RarityColors.Remove(Rarity::Mythical); }},
        {"tables/static.json: ScrollsItemData is empty", [&] { game.Static.ScrollsItemData.Clear(); }},
        {"tables/static.json: HealItemData is missing", [&] { game.Static.HealItemData = nullptr; }},
        {"tables/static.json: ExtraShootItemData is missing",
         [&] { game.Static.ExtraShootItemData = nullptr; }},
        {"tables/items.json: the item crystal has no ItemSprite",
         [&] { Item("crystal")->ItemSprite.clear(); }},
    };
    for (const Case& c : cases) {
        // Loading again for every case undoes the previous damage, so the problems cannot add up.
        Client::Data::ContentTables fresh;
        ASSERT_TRUE(Client::Data::LoadContentTables(GAME_CONTENT_DIR, fresh).Ok());
        game.Static = std::move(fresh.Static);
        game.Balance = std::move(fresh.Balance);
        c.breakIt();
        // Compares the whole list, so a further message caused by the same damage fails the case
        // just as a missing one does.
        EXPECT_EQ(Client::LootContentProblems(game.Static, game.Balance),
                  std::vector<std::string>{c.expected});
    }
}

}  // namespace
