// The in-run upgrade cards on the real scene: shown by a shooting level's end with the offer it
// drew, a pick that hides the screen 0.9 s of game time later, charges the world's earnings and
// gives the hero its turn back; the card backgrounds by price and "FREE"; what each kind of card
// does to the hero; two picks in one frame; "Skip" for an offer with nothing to buy; offers of
// other sizes; the level slots; the coins through the screens port; the subscriptions dropped
// when the screen goes; and the card that flies to the hero.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "battle/damage/damage_components.h"
#include "battle/turns/turn_components.h"
#include "core/currency/currency.h"
#include "core/timers/timer.h"
#include "data/static/records.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/selectable.h"
#include "tests/e2e/run_screens.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/kit/ui_texts.h"
#include "ui/screens/cards/choose_upgrade_screen.h"

namespace {

using Client::Data::StatModifierType;
using Client::Data::StatType;
using Client::Data::UpgradeType;
using Client::ECS::CurrentGame::Mining::DelayTimer;
using Client::Infrastructure::UI::BaseUI::MoneyText;
using e2e::GameDriver;
using run_test::CardPath;
using run_test::Hero;
using run_test::HeroStat;
using run_test::kCards;

class ChooseUpgradeE2E : public ::testing::Test {
protected:
    void Start(double earned) {
        game = std::make_unique<GameDriver>(run_test::RunSave(earned));
        ASSERT_TRUE(game->Ok()) << game->Error();
        ASSERT_TRUE(run_test::StartRun(*game));
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    ChooseUpgradeScreen& Screen() { return *game->Get<ChooseUpgradeScreen>(kCards); }
    UpgradePanel& Panel(int k) { return *game->Get<UpgradePanel>(CardPath(k)); }
    // The designer record of a type.
    ::Data::UpgradeData& Record(UpgradeType type) {
        return *game->Data().StaticData->AllUpgradeDataByUpgradeType.At(type);
    }
    // A card of its own, from the record of a type, with changes.
    ::Data::UpgradeData& Card(UpgradeType type,
                              const std::function<void(::Data::UpgradeData&)>& change = {}) {
        ::Data::UpgradeData& card = own.emplace_back(Record(type));
        card.Inject(&game->Data());
        if (change) change(card);
        return card;
    }
    // The offer written and shown as the draw and the level's hand-back do it.
    void Offer(std::vector<::Data::UpgradeData*> cards) {
        game->Ui().GetChooseUpgradeScreen().SetUpgradeDatas(std::move(cards));
        game->Ui().SetShowState(Client::ScreenKind::ChooseUpgradeScreen, true);
        game->Frames(1);
    }
    int Level(UpgradeType type) { return game->Player().UpgradesLevel.At(type); }
    // Frames until the screen's show state is false, up to a limit.
    int FramesUntilHidden(int limit) {
        int frames = 0;
        while (game->IsShown(kCards) && frames < limit) {
            game->Frames(1);
            ++frames;
        }
        return frames;
    }
    // The hero as it is before a pick: no turn, no requests.
    void ClearTurn() {
        auto& world = game->World();
        const auto hero = Hero(*game);
        world.Del<Client::MyTurn>(hero);
        world.Del<Client::Timer<DelayTimer>>(hero);
        world.Del<Client::UpdateCharacterCanvasRequest>(hero);
        world.Del<Client::HealRequest>(hero);
    }
    bool HasTurnBack() {
        auto& world = game->World();
        const auto hero = Hero(*game);
        const auto* turn = world.TryGet<Client::MyTurn>(hero);
        const auto* delay = world.TryGet<Client::Timer<DelayTimer>>(hero);
        // A second, less what the frames since the pick have counted down. The canvas request
        // raised with it may be taken by the canvas system in the frame of the pick already.
        return turn && turn->TurnObjects.empty() && delay && delay->Value <= 1.0f && delay->Value > 0.95f;
    }

    std::unique_ptr<GameDriver> game;
    std::deque<::Data::UpgradeData> own;
};

TEST_F(ChooseUpgradeE2E, ALevelsEndShowsTheDrawnOfferAndAPickResumesTheBattle0Point9sLater) {
    ASSERT_NO_FATAL_FAILURE(Start(300));
    ASSERT_TRUE(run_test::PlayShootingLevelToItsEnd(*game));
    ChooseUpgradeScreen& screen = Screen();
    ASSERT_EQ(screen._upgradeDatas.size(), 3u) << "the draw wrote the offer";
    EXPECT_EQ(game->Text(kCards + "/title"), "Choose an upgrade");
    EXPECT_EQ(game->Text(kCards + "/coinsPanel/moneyText"), "300");
    EXPECT_FALSE(game->IsVisible(kCards + "/skipButton")) << "the draw's first card is affordable";
    for (int k = 0; k < 3; ++k) {
        const ::Data::UpgradeData& card = *screen._upgradeDatas[k];
        EXPECT_EQ(game->Text(CardPath(k, "descriptionText")), card.UpgradeDescription) << k;
        EXPECT_EQ(Panel(k).upgradeImage->Sprite.Id, card.UpgradeSprite) << k;
        EXPECT_TRUE(game->IsVisible(CardPath(k))) << k;
    }
    const auto played = game->PlayedClips();
    EXPECT_NE(std::find(played.begin(), played.end(), "tone_show_skills"), played.end());
    // The layout has placed the cards side by side, not at the origin they were moved to.
    const auto rect = [&](int k) { return Panel(k).GetComponent<engine::RectTransform>()->WorldRect(); };
    EXPECT_GT(rect(0).X, 0.0f);
    EXPECT_GT(rect(1).X, rect(0).Max().x);
    EXPECT_GT(rect(2).X, rect(1).Max().x);

    ::Data::UpgradeData& picked = *screen._upgradeDatas[0];
    const double price = picked.GetPrice();
    const int level = Level(picked.UpgradeType);
    ASSERT_TRUE(game->Tap(CardPath(0)));
    const int frames = FramesUntilHidden(120);
    // 0.9 s at 60 frames a second, counted from the tap's frame (the tap took one of them).
    EXPECT_GE(frames, 52);
    EXPECT_LE(frames, 55);
    EXPECT_DOUBLE_EQ(game->Player().EarnedInCurrentWorldCurrency, 300 - price);
    EXPECT_EQ(Level(picked.UpgradeType), level + 1);
    EXPECT_TRUE(HasTurnBack()) << "the hero's turn, a second later";
    const auto clips = game->PlayedClips();
    EXPECT_EQ(clips.back(), "tone_buy_skill");
    game->Frames(2);
    EXPECT_EQ(game->Text(run_test::kHud + "/coinsPanel/moneyText"), MoneyText(300 - price));
    EXPECT_EQ(game->Text(kCards + "/coinsPanel/moneyText"), MoneyText(300 - price))
        << "the coin display reaches the real card screen";
    game->Frames(run_test::kScreenCloseFrames);
    EXPECT_FALSE(game->Find(kCards)->ActiveSelf());
}

TEST_F(ChooseUpgradeE2E, TheBackgroundFollowsThePriceAndANothingPriceReadsFree) {
    ASSERT_NO_FATAL_FAILURE(Start(2000));
    struct Case {
        double Price;
        int Sprite;
        const char* Text;
    } cases[] = {
        {0, 0, "FREE"},   {100, 0, "100 "},   {100.5, 0, "101 "}, {101, 1, "101 "},
        {199, 1, "199 "}, {199.5, 1, "200 "}, {200, 2, "200 "},   {1500, 2, "1.50k "},
    };
    const auto& sprites = game->Data().StaticData->UpgradeCardSprites;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Price);
        EXPECT_EQ(ChooseUpgradeScreen::CardSpriteIndex(c.Price), c.Sprite);
        // Three cards of that price: the background, the price text, and every one affordable.
        auto& card = Card(UpgradeType::Attack, [&](auto& u) { u.BasePrice = c.Price; });
        Offer({&card, &card, &card});
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(Panel(k).panelImage->Sprite.Id, sprites[c.Sprite]);
            EXPECT_EQ(game->Text(CardPath(k, "buyButtonView/priceText")), c.Text);
            EXPECT_TRUE(Panel(k).buyButton->ToolkitButton()->Interactable());
        }
    }
}

TEST_F(ChooseUpgradeE2E, EachKindOfCardDoesWhatItsRecordSays) {
    using Stat = Client::ECS::CurrentGame::Player::Stat;
    ASSERT_NO_FATAL_FAILURE(Start(0));
    auto& world = game->World();
    const auto hero = Hero(*game);
    auto& player = game->Player();
    auto& bus = game->Ui().EventBus->ChooseUpgradeScreen;
    const StatModifierType flat = StatModifierType::Flat;
    struct Case {
        const char* Name;
        UpgradeType Type;
        std::function<void(::Data::UpgradeData&)> Change;
        float Value, Max;  // the card's stat before the pick
        std::function<void(const Stat&)> Check;
    };
    const Case cases[] = {
        {"a heal card heals from the maximum and adds no modifier",
         UpgradeType::Heal50,
         {},
         30,
         120,
         [&](const Stat& s) {
             EXPECT_FLOAT_EQ(world.Get<Client::HealRequest>(hero).Value, 60.0f);
             EXPECT_TRUE(s.Modifiers().empty());
             EXPECT_FLOAT_EQ(s.Value, 30.0f);
         }},
        {"a plain stat takes the modifier",
         UpgradeType::Attack,
         {},
         12,
         12,
         [&](const Stat& s) {
             EXPECT_FLOAT_EQ(s.Value, 12.0f * 1.15f);
             EXPECT_FALSE(world.Has<Client::HealRequest>(hero));
         }},
        {"MaxHp keeps the missing health",
         UpgradeType::MaxHp,
         {},
         50,
         100,
         [&](const Stat& s) {
             EXPECT_FLOAT_EQ(s.Value, 70.0f) << "50 + 100 x 0.2, not the new maximum";
             EXPECT_FLOAT_EQ(s.MaxValue, 120.0f);
         }},
        {"MaxHp never passes the new maximum", UpgradeType::MaxHp,
         [&](auto& u) {
             u.StatModifier = {10.0f, flat, 0};
         },
         100, 100,
         [&](const Stat& s) {
             EXPECT_FLOAT_EQ(s.MaxValue, 110.0f);
             EXPECT_FLOAT_EQ(s.Value, 110.0f) << "100 + 100 x 10 clamped";
         }},
        {"a battle-only card is noted for the battle's end",
         UpgradeType::DamageForTheNextBattle,
         {},
         12,
         12,
         [&](const Stat& s) {
             EXPECT_EQ(player.BattleUpgrades.Count(), 1);
             EXPECT_EQ(player.BattleUpgrades.At(StatType::Attack),
                       Record(UpgradeType::DamageForTheNextBattle).StatModifier);
             EXPECT_FLOAT_EQ(s.Value, 18.0f);
         }},
        {"StartBullets adds six projectiles and shows them",
         UpgradeType::StartBullets,
         {},
         0,
         0,
         [&](const Stat&) {
             EXPECT_EQ(player.Projectiles, 6);
             EXPECT_EQ(game->Text(run_test::kHud + "/bulletsPanel/bulletsText"), "6");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ::Data::UpgradeData& card = Card(c.Type, c.Change);
        ClearTurn();
        player.Projectiles = 0;
        player.BattleUpgrades.Clear();
        player.EarnedInCurrentWorldCurrency = card.GetPrice() + 5;
        Stat& stat = HeroStat(*game, card.StatType);
        stat = Stat(c.Max);
        stat.Value = c.Value;
        const int level = Level(card.UpgradeType);
        engine::LogCapture log;
        bus.OnBuyUpgradeButtonTap(&card);
        c.Check(HeroStat(*game, card.StatType));
        EXPECT_DOUBLE_EQ(player.EarnedInCurrentWorldCurrency, 5.0);
        EXPECT_EQ(Level(card.UpgradeType), level + 1);
        EXPECT_TRUE(HasTurnBack());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                                 engine::Str("ChooseUpgrade ", Client::Data::EnumToString(card.StatType), " ",
                                             Client::Data::EnumToString(card.UpgradeType))));
    }

    // A second battle-only card of the same stat replaces the entry and its modifier on the hero.
    ::Data::UpgradeData& battleOnly = Card(UpgradeType::DamageForTheNextBattle);
    Stat& attack = HeroStat(*game, StatType::Attack);
    attack = Stat(12);
    player.BattleUpgrades.Clear();
    player.EarnedInCurrentWorldCurrency = 1000;
    bus.OnBuyUpgradeButtonTap(&battleOnly);
    bus.OnBuyUpgradeButtonTap(&battleOnly);
    EXPECT_EQ(player.BattleUpgrades.Count(), 1);
    EXPECT_EQ(attack.Modifiers().size(), 1u) << "the battle's end removes the one modifier it knows of";

    // A card of a stat the hero lacks costs nothing and changes nothing, but the turn comes back.
    ClearTurn();
    world.Get<run_test::HeroStats>(hero).Value.Remove(StatType::Rage);
    ::Data::UpgradeData& rage = Card(UpgradeType::Rage);
    player.EarnedInCurrentWorldCurrency = 500;
    const int rageLevel = Level(UpgradeType::Rage);
    {
        engine::LogCapture log;
        bus.OnBuyUpgradeButtonTap(&rage);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no Rage stat"));
    }
    EXPECT_DOUBLE_EQ(player.EarnedInCurrentWorldCurrency, 500.0);
    EXPECT_EQ(Level(UpgradeType::Rage), rageLevel);
    EXPECT_TRUE(HasTurnBack());

    // A dead hero is left alone.
    ClearTurn();
    world.Add<Client::DeadState>(hero);
    {
        engine::LogCapture log;
        bus.OnBuyUpgradeButtonTap(&Card(UpgradeType::Attack));
        bus.OnSkipUpgradeButtonTap();
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    }
    EXPECT_FALSE(world.Has<Client::MyTurn>(hero));
    EXPECT_DOUBLE_EQ(player.EarnedInCurrentWorldCurrency, 500.0);
}

TEST_F(ChooseUpgradeE2E, TwoPicksInOneFrameApplyTheFirstOnly) {
    ASSERT_NO_FATAL_FAILURE(Start(1000));
    auto& attack = Card(UpgradeType::Attack);
    auto& defence = Card(UpgradeType::Defence);
    auto& evasion = Card(UpgradeType::Evasion);
    Offer({&attack, &defence, &evasion});
    Panel(1).BuyUpgradeClick();
    Panel(0).BuyUpgradeClick();
    EXPECT_TRUE(Screen()._isUpgraded);
    EXPECT_TRUE(Panel(1)._isAlreadyBought);
    EXPECT_FALSE(Panel(0)._isAlreadyBought);
    FramesUntilHidden(120);
    EXPECT_EQ(Level(UpgradeType::Defence), 1);
    EXPECT_EQ(Level(UpgradeType::Attack), 0);
    EXPECT_DOUBLE_EQ(game->Player().EarnedInCurrentWorldCurrency, 1000 - defence.BasePrice);
    // The picked card rose and grew; the others darkened.
    EXPECT_GT(Panel(1).GetTransform().LocalScale().x, 12.0f);
    for (int k : {0, 2})
        EXPECT_NEAR(Panel(k).unselectImage->Color.a, UpgradePanel::UnselectedAlpha, 1e-3f) << k;
    EXPECT_TRUE(Panel(1).levels[0]->ActiveSelf()) << "the mark of the level bought";

    // The next showing puts every card back: in its place, at scale 1, clear.
    game->Frames(run_test::kScreenCloseFrames);
    Offer({&attack, &defence, &evasion});
    EXPECT_FALSE(Screen()._isUpgraded);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Panel(k).GetTransform().LocalScale(), (engine::Vector3{1, 1, 1})) << k;
        EXPECT_EQ(Panel(k).unselectImage->Color.a, 0.0f) << k;
    }
    EXPECT_LT(std::abs(Panel(1).GetTransform().Position().y - Panel(0).GetTransform().Position().y), 0.5f);
}

TEST_F(ChooseUpgradeE2E, AnOfferWithNothingToBuyShowsSkipWhichGivesTheTurnBack) {
    ASSERT_NO_FATAL_FAILURE(Start(50));
    auto& dear = Card(UpgradeType::Attack, [](auto& u) { u.BasePrice = 60; });
    auto& done = Card(UpgradeType::Fury, [](auto& u) { u.BasePrice = 0; });
    game->Player().UpgradesLevel.Set(UpgradeType::Fury, 1);  // its one level is bought
    auto& cheap = Card(UpgradeType::Defence, [](auto& u) { u.BasePrice = 50; });
    struct Case {
        const char* Name;
        std::vector<::Data::UpgradeData*> Cards;
        bool Skip;
    } cases[] = {
        {"too dear, or at the maximum level", {&dear, &done, &dear}, true},
        {"no card at all", {}, true},
        {"one affordable card", {&dear, &done, &cheap}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Offer(c.Cards);
        EXPECT_EQ(game->IsVisible(kCards + "/skipButton"), c.Skip);
        EXPECT_EQ(game->Text(kCards + "/skipButton/label"), "Skip");
        for (std::size_t k = 0; k < c.Cards.size(); ++k)
            EXPECT_EQ(Panel(k).buyButton->ToolkitButton()->Interactable(), c.Cards[k] == &cheap) << k;
    }

    Offer({&dear, &done, &dear});
    ClearTurn();
    ASSERT_TRUE(game->Tap(kCards + "/skipButton"));
    EXPECT_FALSE(game->IsShown(kCards));
    EXPECT_TRUE(HasTurnBack());
    EXPECT_DOUBLE_EQ(game->Player().EarnedInCurrentWorldCurrency, 50.0);
    EXPECT_EQ(Level(UpgradeType::Attack), 0);
    // The skip took the showing's one pick: a card tapped after it is not bought.
    Panel(0).BuyUpgradeClick();
    game->Frames(60);
    EXPECT_EQ(Level(UpgradeType::Attack), 0);
}

TEST_F(ChooseUpgradeE2E, OffersOfOtherSizesAndLevelsPastTheSlotsStayInsideThePanels) {
    ASSERT_NO_FATAL_FAILURE(Start(1000));
    auto& attack = Card(UpgradeType::Attack);  // five levels, two bought
    game->Player().UpgradesLevel.Set(UpgradeType::Attack, 2);
    auto& heal = Card(UpgradeType::Heal25);  // ten levels: more than the slots
    auto& ricochets = Card(UpgradeType::Ricochets, [](auto& u) { u.MaxLevel = 3; });
    {
        engine::LogCapture log;
        Offer({&attack, &heal, &ricochets, &attack});
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "an offer of 4 cards for 3 panels"));
    }
    auto active = [](const std::vector<engine::ObjectRef>& list) {
        int n = 0;
        for (const auto& o : list) n += o->ActiveSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(active(Panel(0).backgroundLevels), 5);
    EXPECT_EQ(active(Panel(0).levels), 2);
    EXPECT_EQ(active(Panel(1).backgroundLevels), 0) << "a repeatable card shows no slot row";
    EXPECT_EQ(active(Panel(1).levels), 0);
    EXPECT_EQ(active(Panel(2).backgroundLevels), 3);

    // A pick of the repeatable card has no mark to pulse; a pick at the last level none past it.
    game->Player().UpgradesLevel.Set(UpgradeType::Attack, 5);
    Offer({&heal, &attack});
    EXPECT_FALSE(game->Find(CardPath(2))->ActiveSelf()) << "a missing card hides its panel";
    Panel(0).BuySkillImpact();
    Panel(1).BuySkillImpact();
    game->Frames(40);
    EXPECT_EQ(active(Panel(1).levels), 5);
}

TEST_F(ChooseUpgradeE2E, TheScreenLeavesItsPanelsAndButtonsWhenItGoes) {
    ASSERT_NO_FATAL_FAILURE(Start(1000));
    auto& attack = Card(UpgradeType::Attack);
    Offer({&attack, &attack, &attack});
    Offer({&attack, &attack, &attack});  // shown again: still one subscription each
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Panel(k).BuyUpgrade.Count(), 1) << k;
    game->Ui().SetShowState(Client::ScreenKind::ChooseUpgradeScreen, false);
    game->Frames(run_test::kScreenCloseFrames);
    ASSERT_FALSE(game->Find(kCards)->ActiveSelf());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Panel(k).BuyUpgrade.Count(), 0) << k;
        int raised = 0;
        Panel(k).BuyUpgrade.Add([&](::Data::UpgradeData*, int) { ++raised; });
        Panel(k).buyButton->ClickEvent.Invoke();
        Panel(k).buyButtonView->ClickEvent.Invoke();
        EXPECT_EQ(raised, 0) << "the buttons no longer reach card " << k;
    }
}

TEST_F(ChooseUpgradeE2E, ACardFlyingToTheHeroShrinksAwayOverItsEffect) {
    ASSERT_NO_FATAL_FAILURE(Start(1000));
    auto& attack = Card(UpgradeType::Attack);
    Offer({&attack, &attack, &attack});
    engine::GameObject& ui = game->Ui().GetGameObject();
    const int children = ui.ChildCount();
    const std::string effect = game->Data().StaticData->PrefabData.UpgradeHeroVfxPrefab;
    auto effects = [&] {
        int n = 0;
        for (auto* t : game->Session().GetScene().FindObjectsOfType<engine::Transform>())
            n += t->GetGameObject().Name() == effect ? 1 : 0;
        return n;
    };
    const int effectsBefore = effects();
    game->Ui().EventBus->ChooseUpgradeScreen.OnFlyCardToHero(game->Find(CardPath(0)),
                                                             engine::AssetId{attack.UpgradeSprite});
    ASSERT_EQ(ui.ChildCount(), children + 1) << "a copy of the card under the registry";
    engine::GameObject& copy = ui.Child(ui.ChildCount() - 1);
    ASSERT_NE(copy.GetComponent<UpgradePanel>(), nullptr);
    EXPECT_EQ(copy.GetTransform().LocalScale(), (engine::Vector3{1.1f, 1.1f, 1.1f}));
    EXPECT_FALSE(copy.GetComponent<engine::Button>()->Enabled()) << "the copy takes no taps";
    EXPECT_TRUE(Panel(0).GetComponent<engine::Button>()->Enabled()) << "the card itself still does";
    EXPECT_EQ(effects(), effectsBefore + 1) << "the upgrade effect at the hero";
    EXPECT_EQ(ui.GetTransform().Parent(), game->Find("Game") ? &game->Find("Game")->GetTransform() : nullptr)
        << "the registry stays where it is";
    game->Frames(40);
    EXPECT_EQ(ui.ChildCount(), children) << "the copy is gone once it has flown";
}

}  // namespace
