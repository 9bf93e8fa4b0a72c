// The in-run upgrade offer: rules that hold for any shuffle (a table of small card sets, each drawn
// over many seeds), card 1's heal branch and the heal rule of both draws, the order of the random
// draws, the fallback, the guarantee that one card can be bought, and the two systems: which one
// acts, what reaches the upgrade screen, and a request without a hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/upgrades/upgrade_systems.h"
#include "core/game/recording_screens.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/balance_data.h"
#include "data/static/enum_names.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"

namespace {

using Client::Data::EnumToString;
using Client::Data::StatType;
using Client::Data::UpgradeType;
using Card = ::Data::UpgradeData;
using Offer = std::vector<Card*>;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;

enum CardFlag : unsigned { Heal = 1, GameChanger = 2, Testing = 4, NotForBoss = 8, NoStat = 16 };

struct CardRow {
    UpgradeType Type;
    int Rarity = 0;
    double Price = 10;
    StatType Stat = StatType::Attack;
    unsigned Flags = 0;
    int MaxLevel = 5;
};

// The heal cards every table holds, at one price whatever their level.
const std::vector<CardRow> kHealCards = {
    {UpgradeType::FreeMaxHp, 0, 0, StatType::MaxHp, Heal | Testing, 1000},
    {UpgradeType::Heal25, 0, 40, StatType::MaxHp, Heal | Testing, 10},
    {UpgradeType::Heal50, 0, 70, StatType::MaxHp, Heal | Testing, 10},
    {UpgradeType::Heal100, 0, 100, StatType::MaxHp, Heal | Testing, 10},
};

// Shared data over a small upgrade table and a hero whose health is given in percent. The game
// temperature is 0.2 plus its random term (every other weight is 0), so a script sets it.
class UpgradeDrawTest : public ::testing::Test {
protected:
    UpgradeDrawTest() {
        engine::Random::ClearScript();
        shared.StaticData = &tables;
        shared.BalanceData = &balance;
        shared.PlayerData = &player;
        shared.RuntimeData = std::make_shared<::Data::RuntimeData>();
        shared.RuntimeData->InjectData(shared);
        player.InjectData(shared);
        tables.GameTemperatureData.Randomize = 1.0f;
        player.EarnedInCurrentWorldCurrency = 500;
        SetHeroHp(100);
    }
    ~UpgradeDrawTest() override { engine::Random::ClearScript(); }

    // The table: these cards, then the heal cards; every level at 0.
    void UseCards(const std::vector<CardRow>& cards) {
        tables.AllUpgrades.clear();
        player.UpgradesLevel = {};
        std::vector<CardRow> all = cards;
        all.insert(all.end(), kHealCards.begin(), kHealCards.end());
        for (const CardRow& row : all) {
            Card card;
            card.UpgradeType = row.Type;
            card.RarityLevel = row.Rarity;
            card.BasePrice = row.Price;
            card.StatType = row.Stat;
            card.MaxLevel = row.MaxLevel;
            card.IsHealUpgrade = row.Flags & Heal;
            card.IsGameChanger = row.Flags & GameChanger;
            card.IsTesting = row.Flags & Testing;
            card.IsNotForBossFight = row.Flags & NotForBoss;
            card.IsHaveStat = !(row.Flags & NoStat);
            tables.AllUpgrades.push_back(card);
            player.UpgradesLevel.Add(row.Type, 0);
        }
        tables.InjectData(&shared);
    }

    void SetHeroHp(float percent) {
        if (world.IsAlive(hero)) world.Destroy(hero);
        hero = world.NewEntity();
        Client::Data::Stat health(100);
        health.Value = percent;
        world.Add<StatsComponent>(hero).Value.Set(StatType::MaxHp, health);
        shared.RuntimeData->HeroEntity = hero;
    }
    // The coming battle is the world's boss battle (the last battle of the last of three waves).
    void SetBossBattle(bool boss) {
        player.WaveIdx = boss ? 2 : 0;
        player.BattleIdx = boss ? 2 : 0;
    }

    int Index(UpgradeType type) const {
        for (size_t i = 0; i < tables.AllUpgrades.size(); ++i)
            if (tables.AllUpgrades[i].UpgradeType == type) return static_cast<int>(i);
        ADD_FAILURE() << "no card " << EnumToString(type);
        return 0;
    }
    Card* CardOf(UpgradeType type) { return &tables.AllUpgrades[static_cast<size_t>(Index(type))]; }

    // Scripted draws, in the order the offer makes them.
    void Fallback(UpgradeType type) { Push(Index(type)); }
    void Temperature(float t) { Push(t - 0.2f); }
    // A shuffled copy that starts with these cards, the others after them in any order.
    void Shuffle(const std::vector<UpgradeType>& leading = {}) {
        std::vector<int> order(tables.AllUpgrades.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        for (size_t i = 1; i < order.size(); ++i) {
            size_t j = i - 1;
            if (i - 1 < leading.size())
                while (order[j] != Index(leading[i - 1])) ++j;
            std::swap(order[i - 1], order[j]);
            Push(static_cast<double>(j));
        }
    }
    void Push(double value) {
        engine::Random::PushScript(value);
        ++_scripted;
    }
    // Every scripted draw was made, and no other.
    void ExpectScriptUsedUp(std::uint64_t drawsBefore) {
        EXPECT_EQ(engine::Random::ScriptLeft(), 0u);
        EXPECT_EQ(engine::Random::DrawCount() - drawsBefore, _scripted);
    }

    static std::vector<std::string> Names(const Offer& offer) {
        std::vector<std::string> names;
        for (const Card* card : offer) names.push_back(EnumToString(card->UpgradeType));
        return names;
    }
    Offer Draw(const Client::UpgradeDrawOptions& options = Client::RunUpgradeDraw) {
        return Client::DrawUpgradeOffer(shared, options);
    }

    Client::Data::StaticData tables;
    ::Data::BalanceData balance;
    ::Data::PlayerData player;
    Client::Data::Core::SharedData shared;
    engine::ecs::World world;
    engine::ecs::Entity hero;
    std::uint64_t _scripted = 0;
};

// --- Rules that hold whatever the shuffles ---

struct OfferRule {
    const char* name;
    const Client::UpgradeDrawOptions* options;
    std::vector<CardRow> cards;
    double earnings;
    bool boss;
    std::function<bool(const Offer&)> holds;      // for every seed
    std::function<bool(const Offer&)> sometimes;  // for at least one seed (null: no such check)
};

bool IsCrit(const Card* c) {
    return c->StatType == StatType::CritChance || c->StatType == StatType::CritDamage;
}

const std::vector<OfferRule>& OfferRules() {
    using U = UpgradeType;
    using S = StatType;
    // Half of each rarity marked: not for the boss fight, or for the test draw.
    const std::vector<CardRow> bossMix = {{U::Attack, 0, 10, S::Attack, NotForBoss},
                                           {U::Defence, 0, 10, S::Defence},
                                           {U::Evasion, 1, 10, S::Evasion, NotForBoss},
                                           {U::LifeSteal, 1, 10, S::LifeSteal},
                                           {U::Ricochets, 2, 10, S::Ricochets, NotForBoss},
                                           {U::Poison, 2, 10, S::Poison},
                                           {U::Stun, 2, 10, S::StunChance},
                                           {U::BonusBullet, 2, 10, S::BonusBullet}};
    const std::vector<CardRow> testingMix = {
        {U::Attack, 0, 10, S::Attack, Testing},       {U::Defence, 0, 10, S::Defence},
        {U::Evasion, 1, 10, S::Evasion, Testing},     {U::LifeSteal, 1, 10, S::LifeSteal},
        {U::Ricochets, 2, 10, S::Ricochets, Testing}, {U::Poison, 2, 10, S::Poison, Testing},
        {U::Stun, 2, 10, S::StunChance, Testing},     {U::BonusBullet, 2, 10, S::BonusBullet}};
    static const std::vector<OfferRule> rules = {
        {"pass A: card 1 at most uncommon, card 2 at least uncommon, card 3 at least rare",
         &Client::RunUpgradeDraw,
         {{U::Attack, 0, 10, S::Attack},
          {U::Defence, 0, 10, S::Defence},
          {U::Evasion, 1, 10, S::Evasion},
          {U::LifeSteal, 1, 10, S::LifeSteal},
          {U::Ricochets, 2, 10, S::Ricochets},
          {U::Poison, 2, 10, S::Poison},
          {U::Stun, 2, 10, S::StunChance}},
         100,
         false,
         [](const Offer& o) {
             return o[0]->RarityLevel <= 1 && o[1]->RarityLevel >= 1 && o[2]->RarityLevel >= 2;
         },
         [](const Offer& o) { return o[0]->RarityLevel == 0 && o[1]->RarityLevel == 1; }},
        {"pass B drops only the rarity test: three different cards that fit, not the fallback",
         &Client::RunUpgradeDraw,
         {{U::Attack, 0, 10, S::Attack},
          {U::Defence, 0, 10, S::Defence},
          {U::Evasion, 0, 10, S::Evasion},
          {U::Poison, 0, 10, S::Poison},
          {U::Ricochets, 2, 1000, S::Ricochets}},
         100,
         false,
         [](const Offer& o) {
             return o[0] != o[1] && o[1] != o[2] && o[0] != o[2] &&
                    std::none_of(o.begin(), o.end(),
                                 [](const Card* c) { return c->IsHealUpgrade || c->BasePrice > 100; });
         },
         nullptr},
        {"prices never fall from card to card",
         &Client::RunUpgradeDraw,
         {{U::Attack, 1, 10, S::Attack},
          {U::Defence, 1, 20, S::Defence},
          {U::Evasion, 1, 30, S::Evasion},
          {U::LifeSteal, 1, 30, S::LifeSteal},
          {U::Poison, 1, 30, S::Poison}},
         100,
         false,
         [](const Offer& o) {
             return o[0]->BasePrice <= o[1]->BasePrice && o[1]->BasePrice <= o[2]->BasePrice;
         },
         [](const Offer& o) { return o[0]->BasePrice == 10; }},
        {"card 3 may cost 100 more than the earnings, and no more",
         &Client::RunUpgradeDraw,
         {{U::Attack, 0, 10, S::Attack},
          {U::Defence, 1, 20, S::Defence},
          {U::Evasion, 1, 20, S::Evasion},
          {U::Stun, 1, 20, S::StunChance},
          {U::Ricochets, 2, 150, S::Ricochets},
          {U::Poison, 2, 151, S::Poison}},
         50,
         false,
         [](const Offer& o) { return o[2]->UpgradeType == UpgradeType::Ricochets && o[0]->BasePrice <= 50; },
         nullptr},
        {"after a crit card no other crit card",
         &Client::RunUpgradeDraw,
         {{U::CritChance, 1, 10, S::CritChance},
          {U::CritDamage, 2, 10, S::CritDamage},
          {U::Attack, 0, 10, S::Attack},
          {U::Defence, 1, 10, S::Defence},
          {U::Evasion, 2, 10, S::Evasion},
          {U::Poison, 2, 10, S::Poison},
          {U::Stun, 2, 10, S::StunChance}},
         100,
         false,
         [](const Offer& o) { return std::count_if(o.begin(), o.end(), IsCrit) <= 1; },
         [](const Offer& o) { return IsCrit(o[0]); }},
        {"a stat type once per offer, also from a card without a stat of its own",
         &Client::RunUpgradeDraw,
         {{U::Attack, 0, 10, S::Attack},
          {U::FreeAttack, 1, 10, S::Attack},
          {U::DropBulletsAmount, 0, 10, S::Attack, NoStat},
          {U::Defence, 1, 10, S::Defence},
          {U::Evasion, 2, 10, S::Evasion},
          {U::Poison, 2, 10, S::Poison},
          {U::Stun, 2, 10, S::StunChance}},
         100,
         false,
         [](const Offer& o) {
             return o[0]->StatType != o[1]->StatType && o[1]->StatType != o[2]->StatType &&
                    o[0]->StatType != o[2]->StatType;
         },
         [](const Offer& o) { return o[0]->UpgradeType == UpgradeType::DropBulletsAmount; }},
        {"no card bought to its top level (MaxLevel 0 here: level 0 is the top)",
         &Client::RunUpgradeDraw,
         {{U::Attack, 0, 10, S::Attack, 0, 0},
          {U::Defence, 0, 10, S::Defence},
          {U::Evasion, 1, 10, S::Evasion, 0, 0},
          {U::LifeSteal, 1, 10, S::LifeSteal},
          {U::Ricochets, 2, 10, S::Ricochets, 0, 0},
          {U::Poison, 2, 10, S::Poison},
          {U::Stun, 2, 10, S::StunChance}},
         100,
         false,
         [](const Offer& o) {
             return std::none_of(o.begin(), o.end(), [](const Card* c) { return c->MaxLevel == 0; });
         },
         nullptr},
        {"before the boss battle no card that is not for it", &Client::RunUpgradeDraw, bossMix, 100, true,
         [](const Offer& o) {
             return std::none_of(o.begin(), o.end(), [](const Card* c) { return c->IsNotForBossFight; });
         },
         nullptr},
        {"in other battles those cards are offered", &Client::RunUpgradeDraw, bossMix, 100, false,
         [](const Offer&) { return true; },
         [](const Offer& o) {
             return std::any_of(o.begin(), o.end(), [](const Card* c) { return c->IsNotForBossFight; });
         }},
        {"the test draw: testing cards only, card 2 at least rare", &Client::TestUpgradeDraw, testingMix, 100,
         false,
         [](const Offer& o) {
             return std::all_of(o.begin(), o.end(), [](const Card* c) { return c->IsTesting; }) &&
                    o[1]->RarityLevel >= 2 && o[2]->RarityLevel >= 2;
         },
         nullptr},
        {"the run's draw on the same cards: card 2 from uncommon on, testing or not", &Client::RunUpgradeDraw,
         testingMix, 100, false, [](const Offer& o) { return o[1]->RarityLevel >= 1; },
         [](const Offer& o) { return o[1]->RarityLevel == 1 && !o[1]->IsTesting; }},
    };
    return rules;
}

TEST_F(UpgradeDrawTest, OfferRulesHoldForAnyShuffle) {
    tables.GameTemperatureData.Randomize = 0;  // T is 0.2: no card waits for a cooler game
    for (const OfferRule& rule : OfferRules()) {
        UseCards(rule.cards);
        player.EarnedInCurrentWorldCurrency = rule.earnings;
        SetBossBattle(rule.boss);
        std::set<std::vector<std::string>> offers;
        bool seen = rule.sometimes == nullptr;
        for (std::uint32_t seed = 1; seed <= 200; ++seed) {
            engine::Random::Seed(seed);
            const Offer offer = Draw(*rule.options);
            ASSERT_EQ(offer.size(), 3u);
            offers.insert(Names(offer));
            if (!rule.holds(offer)) {
                ADD_FAILURE() << rule.name << ": seed " << seed << " offers "
                              << ::testing::PrintToString(Names(offer));
                break;
            }
            seen = seen || rule.sometimes(offer);
        }
        EXPECT_GT(offers.size(), 1u) << rule.name << ": the shuffles changed nothing";
        EXPECT_TRUE(seen) << rule.name << ": the case the rule is about never came up";
    }
}

// --- Card 1's heal branch and the heal rule ---

TEST_F(UpgradeDrawTest, HurtHeroInAHotGameGetsAHealCard) {
    struct Case {
        float hp, temperature;
        bool heal;
    };
    const Case cases[] = {
        {75, 0.31f, true},   // 75 % is hurt enough
        {75, 0.29f, false},  // the game is not hot enough
        {20, 0.29f, false},
        {76, 0.9f, false},  // healthy: no temperature is drawn
    };
    for (const Case& c : cases) {
        UseCards({{UpgradeType::Attack, 0, 10, StatType::Attack},
                  {UpgradeType::Defence, 1, 10, StatType::Defence}});
        SetHeroHp(c.hp);
        Fallback(UpgradeType::Attack);
        if (c.hp <= 75) Temperature(c.temperature);
        EXPECT_EQ(Draw()[0]->IsHealUpgrade, c.heal) << c.hp << " % at " << c.temperature;
        engine::Random::ClearScript();
    }
}

TEST_F(UpgradeDrawTest, HealRuleOfBothDraws) {
    struct Case {
        const char* name;
        const Client::UpgradeDrawOptions* options;
        float hp;
        double earnings;
        Client::HealLevels levels;  // Heal25, Heal50, Heal100 bought
        UpgradeType card;
    };
    using U = UpgradeType;
    const auto* run = &Client::RunUpgradeDraw;
    const auto* test = &Client::TestUpgradeDraw;
    const Case cases[] = {
        {"earnings below 101", run, 30, 100, {0, 0, 0}, U::FreeMaxHp},
        {"earnings of 101", run, 60, 101, {0, 0, 0}, U::Heal25},
        {"below 40 %, Heal50 not bought", run, 35, 500, {0, 0, 0}, U::Heal50},
        {"Heal50 again after one Heal100", run, 35, 500, {0, 1, 1}, U::Heal50},
        {"Heal50 bought at its top level is offered again", run, 35, 500, {0, 10, 1}, U::Heal50},
        {"35 %, Heal50 bought, Heal100 not", run, 35, 500, {0, 1, 0}, U::Heal25},
        {"35 %, Heal50 and Heal25 bought", run, 35, 500, {1, 1, 0}, U::FreeMaxHp},
        {"below 25 %, Heal50 bought", run, 20, 500, {0, 1, 0}, U::Heal100},
        {"below 25 %, Heal100 bought twice", run, 20, 500, {0, 1, 2}, U::Heal25},
        {"40 % is not below 40 %", run, 40, 500, {0, 0, 0}, U::Heal25},
        {"70 % is not below 70 %", run, 70, 500, {0, 0, 0}, U::FreeMaxHp},
        {"test draw: earnings below 50", test, 20, 49, {0, 0, 0}, U::FreeMaxHp},
        {"test draw: earnings of 50", test, 60, 50, {0, 0, 0}, U::Heal25},
        {"test draw: below 25 %, whatever was bought", test, 20, 500, {0, 0, 10}, U::Heal100},
        {"test draw: below 40 %", test, 30, 500, {0, 5, 0}, U::Heal50},
        {"test draw: below 70 %", test, 60, 500, {3, 0, 0}, U::Heal25},
        {"test draw: 70 %", test, 70, 500, {0, 0, 0}, U::FreeMaxHp},
    };
    for (const Case& c : cases) {
        // Cards 2 and 3 fit after any heal card, so the offer can always be bought without card 1.
        UseCards({{U::Attack, 0, 10, StatType::Attack, Testing},
                  {U::Stun, 1, 200, StatType::StunChance, Testing | GameChanger},
                  {U::BonusBullet, 2, 300, StatType::BonusBullet, Testing | GameChanger}});
        player.UpgradesLevel.Set(U::Heal25, c.levels.Heal25);
        player.UpgradesLevel.Set(U::Heal50, c.levels.Heal50);
        player.UpgradesLevel.Set(U::Heal100, c.levels.Heal100);
        player.EarnedInCurrentWorldCurrency = c.earnings;
        SetHeroHp(c.hp);
        Fallback(U::Attack);
        Temperature(0.9f);
        EXPECT_EQ(EnumToString(Draw(*c.options)[0]->UpgradeType), EnumToString(c.card)) << c.name;
        engine::Random::ClearScript();
    }
}

// --- The random draws of an offer, one by one ---

TEST_F(UpgradeDrawTest, EachCardDrawsItsFallbackThenShufflesAnew) {
    using U = UpgradeType;
    struct Case {
        const char* name;
        float hp;
        std::function<void()> script;
        std::vector<std::string> offer;
    };
    const Case cases[] = {
        {"healthy hero: no temperature for card 1; one for the card 2 candidate that reaches it",
         100,
         [this] {
             Fallback(U::Heal100);
             Shuffle({U::Poison, U::Defence});  // Poison is too rare for card 1
             Fallback(U::Heal50);
             Shuffle({U::Attack, U::Poison});  // Attack is too common for card 2
             Temperature(0.4f);
             Fallback(U::Heal25);
             Shuffle();
         },
         {"Defence", "Poison", "Ricochets"}},
        {"hurt hero in a cool game: card 1 draws a temperature, then shuffles",
         70,
         [this] {
             Fallback(U::Heal100);
             Temperature(0.2f);
             Shuffle({U::Attack});
             Fallback(U::Heal50);
             Shuffle({U::Poison});
             Temperature(0.45f);
             Fallback(U::Heal25);
             Shuffle({U::Defence});  // not rare enough for card 3's pass A
         },
         {"Attack", "Poison", "Ricochets"}},
        {"heal card 1: no shuffle for it; its price sets card 2's floor",
         50,
         [this] {
             Fallback(U::Poison);
             Temperature(0.9f);
             Fallback(U::Attack);
             Shuffle({U::Defence});  // every card costs less than Heal25
             Fallback(U::Heal50);
             Shuffle();
         },
         {"Heal25", "Attack", "Poison"}},
        {"card 2 draws a new temperature for every candidate that reaches the test",
         100,
         [this] {
             Fallback(U::Attack);
             Shuffle({U::Attack});
             Fallback(U::Heal100);
             Shuffle({U::Defence, U::Evasion, U::Ricochets});
             Temperature(0.9f);  // Defence waits for a cooler game
             Temperature(0.6f);  // so does Evasion
             Temperature(0.9f);  // Ricochets changes the game
             Fallback(U::Heal25);
             Shuffle();
         },
         {"Attack", "Ricochets", "Poison"}},
    };
    for (const Case& c : cases) {
        UseCards({{U::Attack, 0, 10, StatType::Attack},
                  {U::Defence, 1, 20, StatType::Defence},
                  {U::Evasion, 1, 20, StatType::Evasion},
                  {U::Poison, 2, 30, StatType::Poison},
                  {U::Ricochets, 2, 30, StatType::Ricochets, GameChanger}});
        SetHeroHp(c.hp);
        _scripted = 0;
        const auto before = engine::Random::DrawCount();
        c.script();
        EXPECT_EQ(Names(Draw()), c.offer) << c.name;
        ExpectScriptUsedUp(before);
        engine::Random::ClearScript();
    }
}

TEST_F(UpgradeDrawTest, NothingFitsSoTheFallbackMayRepeatACardOrCostTooMuch) {
    using U = UpgradeType;
    UseCards({{U::Attack, 0, 10, StatType::Attack},
              {U::FreeAttack, 0, 10, StatType::Attack},
              {U::Defence, 0, 500, StatType::Defence}});
    player.EarnedInCurrentWorldCurrency = 10;
    const auto before = engine::Random::DrawCount();
    Fallback(U::Defence);
    Shuffle({U::Attack});
    Fallback(U::Attack);  // card 2: FreeAttack repeats Attack's stat, Defence is dear
    Shuffle();
    Fallback(U::Defence);  // card 3: nothing within 100 above the earnings
    Shuffle();
    EXPECT_EQ(Names(Draw()), (std::vector<std::string>{"Attack", "Attack", "Defence"}));
    ExpectScriptUsedUp(before);
}

// --- Every offer holds a card the player can buy ---

TEST_F(UpgradeDrawTest, OfferThatNothingOfCanBeBoughtStartsWithFreeMaxHp) {
    using U = UpgradeType;
    struct Case {
        const char* name;
        double earnings;
        int levels;  // of Attack, Defence and Poison
        std::vector<std::string> offer;
    };
    const Case cases[] = {
        {"no coins", 0, 0, {"FreeMaxHp", "Defence", "Attack"}},
        {"every drawn card at its top level", 1000, 5, {"FreeMaxHp", "Defence", "Attack"}},
        {"card 1 can be bought", 55, 0, {"Attack", "Defence", "Poison"}},
    };
    for (const Case& c : cases) {
        UseCards({{U::Attack, 0, 50, StatType::Attack},
                  {U::Defence, 1, 60, StatType::Defence},
                  {U::Poison, 2, 70, StatType::Poison}});
        for (U type : {U::Attack, U::Defence, U::Poison}) player.UpgradesLevel.Set(type, c.levels);
        player.EarnedInCurrentWorldCurrency = c.earnings;
        Fallback(U::Poison);
        Shuffle();
        Fallback(U::Defence);
        Shuffle();
        Fallback(U::Attack);
        Shuffle();
        EXPECT_EQ(Names(Draw()), c.offer) << c.name;
        engine::Random::ClearScript();
    }
}

// --- The two systems ---

class UpgradeSystemsTest : public UpgradeDrawTest {
protected:
    UpgradeSystemsTest() {
        UseCards({{UpgradeType::Attack, 0, 10, StatType::Attack, Testing},
                  {UpgradeType::Defence, 1, 20, StatType::Defence, Testing},
                  {UpgradeType::Poison, 2, 30, StatType::Poison, Testing}});
    }
    // A group of these systems, injected and initialised as the start-up does it.
    template <class... Systems>
    std::unique_ptr<engine::ecs::SystemGroup> Group() {
        auto group = std::make_unique<engine::ecs::SystemGroup>(world, "Test");
        (group->Add<Systems>(), ...);
        group->Inject(shared).Inject(screens);
        group->Init();
        return group;
    }
    int Offers() const {
        int n = 0;
        for (const auto& line : trace) n += line.rfind("ChooseUpgradeScreen.SetUpgradeDatas", 0) == 0;
        return n;
    }
    engine::ecs::Entity Request() {
        auto e = world.NewEntity();
        world.Add<Client::InitUpgradesRequest>(e);
        return e;
    }

    std::vector<std::string> trace;
    Client::RecordingScreens screens{trace};
};

TEST_F(UpgradeSystemsTest, TheDrawOfTheRunOrOfTheTestActsAndTheOtherLeavesTheRequest) {
    struct Case {
        bool testSystem;
        bool testUpgrades;
        bool acts;
    };
    for (const Case c : {Case{false, false, true}, Case{false, true, false}, Case{true, true, true},
                         Case{true, false, false}}) {
        auto group =
            c.testSystem ? Group<Client::InitTestUpgradesSystem>() : Group<Client::InitUpgradesSystem>();
        balance.IsTestUpgrades = c.testUpgrades;
        trace.clear();
        screens.ChooseUpgradeStandIn.UpgradeDatas.clear();
        const auto request = Request();
        group->Run();
        const std::string name = std::string(c.testSystem ? "test" : "run") + " system, IsTestUpgrades " +
                                 (c.testUpgrades ? "on" : "off");
        EXPECT_EQ(Offers(), c.acts ? 1 : 0) << name;
        EXPECT_EQ(screens.ChooseUpgradeStandIn.UpgradeDatas.size(), c.acts ? 3u : 0u) << name;
        EXPECT_EQ(world.Has<Client::InitUpgradesRequest>(request), !c.acts) << name;
        if (world.IsAlive(request)) world.Destroy(request);
    }
}

TEST_F(UpgradeSystemsTest, BothSystemsInOrderMakeOneOfferPerRequest) {
    auto group = Group<Client::InitUpgradesSystem, Client::InitTestUpgradesSystem>();
    for (bool testUpgrades : {false, true}) {
        balance.IsTestUpgrades = testUpgrades;
        trace.clear();
        Request();
        Request();
        group->Run();
        EXPECT_EQ(Offers(), 2) << testUpgrades;
        EXPECT_EQ(world.CountOf<Client::InitUpgradesRequest>(), 0) << testUpgrades;
    }
}

TEST_F(UpgradeSystemsTest, RequestWithoutAHeroIsDroppedWithOneLogLine) {
    auto group = Group<Client::InitUpgradesSystem>();
    world.Destroy(hero);  // the world was torn down after the shooting level
    Request();
    const auto draws = engine::Random::DrawCount();
    engine::LogCapture log;
    group->Run();
    EXPECT_EQ(Offers(), 0);
    EXPECT_EQ(world.CountOf<Client::InitUpgradesRequest>(), 0);
    EXPECT_EQ(engine::Random::DrawCount(), draws);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no hero"));
}

}  // namespace
