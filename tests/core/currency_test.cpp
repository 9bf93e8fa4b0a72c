// Coin and crystal requests: additions before subtractions, the clamp at 0, one event per
// request with the requested value, and the displays refreshed from the right balance.
#include "core/currency/currency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry_test_fixture.h"

namespace {

using namespace Client;

// Notes the currency events of the run it is part of, in filter order.
class EventProbe final : public engine::ecs::System {
public:
    // Events are read type by type, so Seen lists coin events before crystal events and earnings
    // before spendings, whatever order the requests were raised in. Raise order can show only
    // within one type.
    void Run() override {
        for (auto e : *_earnCoins)
            Seen.push_back(engine::Str("earn coins ", GetWorld().Get<EarnCoinsEvent>(e).Value));
        for (auto e : *_spendCoins)
            Seen.push_back(engine::Str("spend coins ", GetWorld().Get<SpendCoinsEvent>(e).Value));
        for (auto e : *_earnCrystal)
            Seen.push_back(engine::Str("earn crystals ", GetWorld().Get<EarnCrystalEvent>(e).Value));
        for (auto e : *_spendCrystal)
            Seen.push_back(engine::Str("spend crystals ", GetWorld().Get<SpendCrystalEvent>(e).Value));
    }
    // Grows with each run and is never cleared here; the table test gets a new probe for each
    // case.
    std::vector<std::string> Seen;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<EarnCoinsEvent>> _earnCoins{this};
    engine::ecs::FilterRef<engine::ecs::Inc<SpendCoinsEvent>> _spendCoins{this};
    engine::ecs::FilterRef<engine::ecs::Inc<EarnCrystalEvent>> _earnCrystal{this};
    engine::ecs::FilterRef<engine::ecs::Inc<SpendCrystalEvent>> _spendCrystal{this};
};

// One table entry for any of the four request types; the test turns What back into the matching
// component type when it raises it.
struct Request {
    enum Kind { AddCoins, SubtractCoins, AddCrystal, SubtractCrystal } What;
    double Value;
};

// Balances before the run, the requests, then the balances and events expected after it. Events
// must be written in the order in which EventProbe reads them.
struct Case {
    const char* Name;
    double Coins, Crystals;
    std::vector<Request> Requests;  // raised in this order before one run
    double CoinsAfter, CrystalsAfter;
    std::vector<std::string> Events;
};

TEST(CurrencyTest, RequestsOfOneRun) {
    // Events carry the amount asked for, not the amount that moved: spending 50 out of 30 crystals
    // leaves 0 and still reports 50. With several requests the sums go through in one run, so 5 +
    // 2 + 3 - 4 gives 6.
    const std::vector<Case> cases = {
        {"a zero add only refreshes", 120, 0, {{Request::AddCoins, 0}}, 120, 0, {"earn coins 0"}},
        {"a subtract beyond the balance stops at 0 and reports the request",
         0,
         30,
         {{Request::SubtractCrystal, 50}},
         0,
         0,
         {"spend crystals 50"}},
        // Raised subtract first: were it applied first, 10 - 15 would clamp to 0 and end at 10.
        {"additions come before subtractions",
         10,
         0,
         {{Request::SubtractCoins, 15}, {Request::AddCoins, 10}},
         5,
         0,
         {"earn coins 10", "spend coins 15"}},
        {"several requests, each its own event",
         0,
         5,
         {{Request::AddCrystal, 2}, {Request::AddCrystal, 3}, {Request::SubtractCrystal, 4}},
         0,
         6,
         {"earn crystals 2", "earn crystals 3", "spend crystals 4"}},
        {"coins and crystals apart",
         7,
         7,
         {{Request::AddCoins, 1}, {Request::SubtractCrystal, 2}},
         8,
         5,
         {"earn coins 1", "spend crystals 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new game for each case, so no balance, request or event carries over from the one
        // before.
        entry_test::GameFixture game;
        game.Player.Currency = c.Coins;
        game.Player.Crystals = c.Crystals;
        engine::ecs::SystemGroup group(game.World, "currency");
        group.Add<CalculateCoinsSystem>();
        group.Add<CalculateCrystalSystem>();
        // Added last, so it runs after both currency systems and sees the events they create
        // within the same run.
        EventProbe& probe = group.Add<EventProbe>();
        group.Inject(game.Shared);
        group.Init();
        for (const Request& r : c.Requests) {
            // Each request type is a component type of its own, fixed at compile time, so the kind
            // stored in the table has to be mapped by hand.
            switch (r.What) {
                case Request::AddCoins:
                    game.Raise(AddCoinsRequest{r.Value});
                    break;
                case Request::SubtractCoins:
                    game.Raise(SubtractCoinsRequest{r.Value});
                    break;
                case Request::AddCrystal:
                    game.Raise(AddCrystalRequest{r.Value});
                    break;
                case Request::SubtractCrystal:
                    game.Raise(SubtractCrystalRequest{r.Value});
                    break;
            }
        }
        group.Run();
        EXPECT_DOUBLE_EQ(game.Player.Currency, c.CoinsAfter);
        EXPECT_DOUBLE_EQ(game.Player.Crystals, c.CrystalsAfter);
        EXPECT_EQ(probe.Seen, c.Events);
        // Every request must be used up by the run that applies it; one left over would be applied
        // again in the next run.
        EXPECT_EQ(game.World.CountOf<AddCoinsRequest>() + game.World.CountOf<SubtractCoinsRequest>() +
                      game.World.CountOf<AddCrystalRequest>() + game.World.CountOf<SubtractCrystalRequest>(),
                  0);
    }
}

TEST(CurrencyTest, CoinTextsShowTheWorldsEarningsAndCrystalTextTheCrystals) {
    entry_test::GameFixture game;
    // Three different numbers, so a text filled from the wrong field shows up at once. They must
    // be set before BuildGroups, which already writes the first texts.
    game.Player.Currency = 1000;
    game.Player.EarnedInCurrentWorldCurrency = 42;
    game.Player.Crystals = 9;
    Client::SystemGroups groups = game.BuildGroups();
    // The initialise operations fill the texts from the saved values.
    EXPECT_NE(std::find(game.Trace.begin(), game.Trace.end(), "GameScreen.UpdateMoneyText 42"),
              game.Trace.end());
    EXPECT_NE(std::find(game.Trace.begin(), game.Trace.end(), "ChooseUpgradeScreen.UpdateMoneyText 42"),
              game.Trace.end());
    EXPECT_NE(std::find(game.Trace.begin(), game.Trace.end(), "MainMenuScreen.UpdateCrystalsText 9"),
              game.Trace.end());

    // One run with no requests from the test, followed by clearing the trace, keeps start-up
    // output out of the exact comparison below.
    groups.Update->Run();
    game.Trace.clear();
    game.Raise(AddCoinsRequest{5});
    game.Raise(SubtractCoinsRequest{1});
    game.Raise(AddCrystalRequest{1});
    game.Raise(AddCrystalRequest{2});
    game.Raise(SubtractCrystalRequest{100});
    groups.Update->Run();
    // 1000 + 5 - 1. The world's earnings stay at 42 in the texts even though coins were added.
    EXPECT_DOUBLE_EQ(game.Player.Currency, 1004);
    // One refresh per event; coin texts read the world's earnings, not the balance.
    const std::vector<std::string> expected = {
        "GameScreen.UpdateMoneyText 42",       "ChooseUpgradeScreen.UpdateMoneyText 42",
        "GameScreen.UpdateMoneyText 42",       "ChooseUpgradeScreen.UpdateMoneyText 42",
        "MainMenuScreen.UpdateCrystalsText 0", "MainMenuScreen.UpdateCrystalsText 0",
        "MainMenuScreen.UpdateCrystalsText 0"};
    // Two coin events refresh two screens each, which makes four lines, and three crystal events
    // refresh one screen each. The crystal lines all read 0, not 10 or 12, because the texts are
    // written after the whole run of requests is applied: 9 + 1 + 2 - 100 stops at 0.
    EXPECT_EQ(game.Trace, expected);

    // A request made between runs (by a screen handler) is applied in the next run.
    game.Trace.clear();
    game.Raise(AddCrystalRequest{4});
    // Raising a request changes nothing by itself; the balance moves when the group runs.
    EXPECT_DOUBLE_EQ(game.Player.Crystals, 0);
    groups.Update->Run();
    EXPECT_DOUBLE_EQ(game.Player.Crystals, 4);
    // A single line also shows that the three crystal events of the run before are gone, since
    // each of them would have caused another refresh.
    EXPECT_EQ(game.Trace, std::vector<std::string>{"MainMenuScreen.UpdateCrystalsText 4"});
}

}  // namespace
