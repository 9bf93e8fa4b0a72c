// The whole road in the real game, played by the scripted player through the screens from a fresh
// data folder: a new player finishes the first world, takes the reward back to the main menu and
// the save holds it for the next start; the hero dies, the failed screen ends the run, and its
// buttons restart the world or leave with the consolation; a quit in the middle of a battle or of a
// shooting level resumes the saved wave on the next start and loses nothing; the same seeds play
// the same game to the same save.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "data/items/item_data.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "tests/e2e/game_driver.h"
#include "tests/support/scripted_player.h"

namespace {

using Client::ScreenKind;
using Client::Data::GameStateType;
using e2e::GameDriver;
using test_support::PlayerChoices;
using test_support::ScriptedPlayer;
using test_support::TempFolder;

const std::string kMenu = "Game/GameUI/MainMenuScreen/";
// Far more than a world takes (about 6,500 frames).
constexpr int kWorldFrames = 60 * 60 * 4;

class WholeRoadE2E : public ::testing::Test {
protected:
    // The game started on the data folder with the game's and the player's seed, two frames in.
    void Boot(std::uint32_t seed, const std::string& save = {}, PlayerChoices choices = {}) {
        player.reset();
        game.reset();
        engine::Random::Seed(seed);
        game = std::make_unique<GameDriver>(save, data.Path);
        ASSERT_TRUE(game->Ok()) << game->Error();
        game->Frames(2);
        choices.Seed = seed;
        player = std::make_unique<ScriptedPlayer>(game->App(), game->Session(), game->Interface(), choices);
    }
    // The player's quit: the save is written and the game ends.
    void Quit() {
        game->Quit();
        player.reset();
        game.reset();
    }
    bool Play(const std::function<bool()>& done, int frames = kWorldFrames) {
        return player->PlayUntil(done, frames);
    }
    std::string Where() const {
        std::string text = player->Describe() + "\n";
        for (const auto& action : player->RecentActions()) text += "  " + action + "\n";
        return text;
    }
    engine::Json Saved() const {
        return engine::Json::parse(engine::ReadTextFile(e2e::SaveFile(data.Path).string()).value_or("{}"));
    }
    ::Data::PlayerData& Player() { return game->Player(); }
    ::Data::RuntimeData& Runtime() { return *game->Data().RuntimeData; }
    GameStateType State() { return Runtime().CurrentGameStateType; }
    // What the player owns that a reward list grants.
    struct Owned {
        double Crystals = 0;
        int Items = 0, Scrolls = 0;
    };
    Owned Owns() {
        Owned owned{Player().Crystals, Player().HeroInventory.Count(), 0};
        for (const auto& [type, count] : Player().ScrollEquipment) owned.Scrolls += count;
        return owned;
    }
    // What a reward list of the tables grants: its crystals, gear items and scrolls.
    static Owned Grants(const Client::Data::Equip::RewardData& list) {
        Owned grants;
        for (const auto& entry : list.Rewards) {
            if (!entry.ItemData) continue;
            switch (entry.ItemData->ItemType) {
                case Client::Data::ItemType::Crystal:
                    grants.Crystals += entry.Amount;
                    break;
                case Client::Data::ItemType::Equip:
                    grants.Items += 1;
                    break;
                case Client::Data::ItemType::Scroll:
                    grants.Scrolls += entry.Amount;
                    break;
                default:
                    break;
            }
        }
        return grants;
    }

    TempFolder data;
    std::unique_ptr<GameDriver> game;
    std::unique_ptr<ScriptedPlayer> player;
};

// A handful of seeds, each a different game: other enemies, fields, aims and cards.
class FirstWorldE2E : public WholeRoadE2E, public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(FirstWorldE2E, ANewPlayerFinishesTheFirstWorldAndTheNextStartShowsTheProgress) {
    ASSERT_NO_FATAL_FAILURE(Boot(GetParam()));
    ASSERT_EQ(Player().EventWorldIdx, 0) << "a new player";
    ASSERT_TRUE(player->OnMainMenu());

    // The world's earnings as they stand until the completion banks them.
    double earned = 0.0, mostEarned = 0.0;
    ASSERT_TRUE(Play([&] {
        if (Player().EventWorldIdx == 0) {
            earned = Player().EarnedInCurrentWorldCurrency;
            mostEarned = std::max(mostEarned, earned);
        }
        return player->Shown(ScreenKind::WorldCompleteScreen) || State() == GameStateType::GameOver;
    })) << Where();
    ASSERT_TRUE(player->Shown(ScreenKind::WorldCompleteScreen)) << "the hero died\n" << Where();
    const auto& counts = player->Counts();
    EXPECT_EQ(counts.Starts, 1);
    EXPECT_GE(counts.Drums, 3) << "a drum at least in each of the three shooting levels";
    EXPECT_EQ(counts.Cards + counts.Skips, 3) << "a card screen after each level";

    const auto& p = Player();
    EXPECT_EQ(p.EventWorldIdx, 1);
    EXPECT_TRUE(p.IsLastWorldCompleted);
    EXPECT_EQ(p.WinsAmount, 6) << "every battle of the three waves";
    EXPECT_EQ(p.LoosesAmount, 0);
    EXPECT_GT(mostEarned, 0.0) << "coins collected from the fields";
    EXPECT_DOUBLE_EQ(p.Currency, earned) << "the world's coins banked";
    EXPECT_GT(p.HeroLevel * 1000.0 + p.Experience, 1000.0) << "the world's experience banked";

    // The reward screen's button grants the first world's list and goes back to the main menu
    // (over the level-up screen when the world raised the hero's level).
    const Owned before = Owns();
    const bool levelUp = Runtime().IsGotLevelUp;
    ASSERT_TRUE(Play([&] { return player->OnMainMenu() && !player->Shown(ScreenKind::LevelUpScreen); }, 600))
        << Where();
    EXPECT_EQ(counts.Completes, 1);
    EXPECT_EQ(counts.LevelUps, levelUp ? 1 : 0);
    EXPECT_EQ(State(), GameStateType::MainMenu);
    const Owned grants = Grants(game->Data().StaticData->CompletedRewardLevelData.at(0));
    const Owned after = Owns();
    EXPECT_EQ(after.Crystals, before.Crystals + grants.Crystals);
    EXPECT_EQ(after.Items, before.Items + grants.Items);
    EXPECT_EQ(after.Scrolls, before.Scrolls + grants.Scrolls);
    EXPECT_GT(grants.Crystals + grants.Items + grants.Scrolls, 0);
    const ::Data::PlayerData reached = p;

    // The quit writes it; the next start reads it and the main menu shows it.
    Quit();
    const engine::Json saved = Saved();
    EXPECT_EQ(saved.at("EventWorldIdx").get<int>(), 1);
    EXPECT_EQ(saved.at("WorldIdx").get<int>(), reached.WorldIdx);
    EXPECT_DOUBLE_EQ(saved.at("Currency").get<double>(), reached.Currency);
    EXPECT_DOUBLE_EQ(saved.at("Crystals").get<double>(), reached.Crystals);
    EXPECT_EQ(saved.at("HeroLevel").get<int>(), reached.HeroLevel);
    EXPECT_FLOAT_EQ(saved.at("Experience").get<float>(), reached.Experience);
    EXPECT_EQ(saved.at("WinsAmount").get<int>(), 6);
    EXPECT_EQ(saved.at("HeroInventory").at("keyData").size(),
              static_cast<std::size_t>(reached.HeroInventory.Count()))
        << "every item owned";
    EXPECT_EQ(saved.at("CreatedItemCounter").get<int>(), reached.CreatedItemCounter);

    ASSERT_NO_FATAL_FAILURE(Boot(GetParam() + 1));
    EXPECT_TRUE(player->OnMainMenu());
    EXPECT_EQ(Player().EventWorldIdx, 1);
    EXPECT_DOUBLE_EQ(Player().Currency, reached.Currency);
    EXPECT_EQ(game->Text(kMenu + "heroLevelPanel/levelBadge/heroLevelText"),
              std::to_string(reached.HeroLevel));
    EXPECT_EQ(game->Text(kMenu + "startWorldScreen/cardSlot/currentWorldPanel/chapterNumText"), "CHAPTER 2");
    EXPECT_EQ(game->Text(kMenu + "crystalsPanel/moneyText"),
              Client::DevTools::MyTools::Utility::Format(reached.Crystals));
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstWorldE2E, ::testing::Values(11u, 23u, 47u));

// A world far past what a new hero can take: the first battle kills it.
const std::string kDeadlySave = R"({"EventWorldIdx": 19, "WorldIdx": 1, "Currency": 500, "Crystals": 7})";

// After the loss the player restarts the world (nothing granted, a fresh start of the same world)
// or leaves for the main menu (the failed list of the world granted).
class HeroDiesE2E : public WholeRoadE2E, public ::testing::WithParamInterface<bool> {};

TEST_P(HeroDiesE2E, TheFailedScreenEndsTheRunAndItsButtonsRestartOrLeave) {
    const bool leave = GetParam();
    ASSERT_NO_FATAL_FAILURE(Boot(5, kDeadlySave, {.LeaveChance = leave ? 1.0 : 0.0}));
    ASSERT_TRUE(Play([&] { return State() == GameStateType::GameOver; }, 60 * 60)) << Where();
    EXPECT_TRUE(player->Shown(ScreenKind::BattleFailedScreen));
    EXPECT_FALSE(player->Shown(ScreenKind::WorldCompleteScreen));
    EXPECT_EQ(Player().LoosesAmount, 1);
    EXPECT_TRUE(Player().IsLastBattleWasFailed);
    EXPECT_EQ(Player().WinsAmount, 0);
    EXPECT_EQ(Player().EventWorldIdx, 19) << "the world is not passed";
    const Owned before = Owns();
    EXPECT_EQ(before.Crystals, 7) << "nothing granted before the player's choice";

    if (leave) {
        ASSERT_TRUE(Play([&] { return player->OnMainMenu(); }, 600)) << Where();
        EXPECT_EQ(player->Counts().Leaves, 1);
        EXPECT_EQ(State(), GameStateType::MainMenu);
        const Owned grants = Grants(game->Data().StaticData->FailedRewardLevelData.at(19));
        EXPECT_GT(grants.Crystals, 0);
        EXPECT_EQ(Owns().Crystals, before.Crystals + grants.Crystals);
        EXPECT_EQ(Owns().Scrolls, before.Scrolls + grants.Scrolls) << "granted whether shown or not";
    } else {
        ASSERT_TRUE(Play(
            [&] {
                return player->Counts().Restarts == 1 && State() == GameStateType::InBattle &&
                       game->World().IsAlive(Runtime().HeroEntity);
            },
            600))
            << Where();
        EXPECT_FALSE(player->Shown(ScreenKind::BattleFailedScreen));
        EXPECT_EQ(Player().WaveIdx, 0) << "the world starts afresh";
        EXPECT_EQ(Player().BattleIdx, 0);
        EXPECT_FALSE(Player().IsLastWorldWasRestarted) << "the fresh start took the flag";
        EXPECT_EQ(Owns().Crystals, before.Crystals) << "a restart grants nothing";
        EXPECT_DOUBLE_EQ(Player().Currency, 500.0);
    }
    EXPECT_EQ(Player().EventWorldIdx, 19);
}

INSTANTIATE_TEST_SUITE_P(Choices, HeroDiesE2E, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Leave" : "Restart"; });

// A pause tapped so that it takes effect in the frame the level's last projectile leaves the field
// still lets the level end once it plays on (the soak's seed 120 once found the level never
// handing back).
TEST_F(WholeRoadE2E, APauseInTheFrameTheLastProjectileLeavesStillEndsTheLevel) {
    // The first boot finds the frame, counted from the drum's release, in which the last
    // projectile is out; the second replays the same game and pauses in it.
    int out = 0;
    for (const bool pause : {false, true}) {
        TempFolder own;
        data.Path.swap(own.Path);
        ASSERT_NO_FATAL_FAILURE(Boot(7));
        ASSERT_TRUE(Play([&] { return player->GunWaits(); })) << Where();
        const int levels = Player().ShootingLevelIdx;
        player->Step();  // the drum
        if (!pause) {
            while (Runtime().ProjectilesOnLevel > 0 && out < 60 * 60) ++out, game->Frames(1);
        } else {
            // The tap's release, and the pause with it, in the frame of the exit.
            game->Frames(out - 2);
            ASSERT_TRUE(game->Tap("Game/GameUI/GameScreen/pauseButton"));
            game->Frames(20);
            ASSERT_TRUE(game->Tap("Game/GameUI/PauseScreen/continueButton"));
            EXPECT_TRUE(Play([&] { return Player().ShootingLevelIdx > levels; }, 60 * 60)) << Where();
        }
        data.Path.swap(own.Path);
    }
}

// Where a quit in the middle of a run leaves the next start: at the main menu, and the menu's
// start resumes the saved wave at its first battle with the bullets in hand gone.
struct QuitCase {
    const char* Name;
    std::function<bool(GameDriver&)> QuitWhen;
};
void PrintTo(const QuitCase& c, std::ostream* out) {
    *out << c.Name;
}

bool InTheSecondBattleOfTheSecondWave(GameDriver& game) {
    const auto& p = game.Player();
    return game.Data().RuntimeData->CurrentGameStateType == GameStateType::InBattle && p.WaveIdx == 1 &&
           p.BattleIdx == 1 && p.Projectiles > 0;
}
bool WithADrumInFlight(GameDriver& game) {
    const auto& runtime = *game.Data().RuntimeData;
    return runtime.CurrentGameStateType == GameStateType::InShooting && runtime.ProjectilesOnLevel > 0;
}

class QuitInARunE2E : public WholeRoadE2E, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitInARunE2E, TheNextStartResumesTheSavedWaveAndLosesNothing) {
    ASSERT_NO_FATAL_FAILURE(Boot(7));
    ASSERT_TRUE(Play([&] { return GetParam().QuitWhen(*game); })) << Where();
    const ::Data::PlayerData atQuit = Player();
    ASSERT_GT(atQuit.WaveIdx, 0);
    Quit();
    const engine::Json saved = Saved();
    EXPECT_EQ(saved.at("WaveIdx").get<int>(), atQuit.WaveIdx);
    EXPECT_EQ(saved.at("ShootingLevelIdx").get<int>(), atQuit.ShootingLevelIdx);
    EXPECT_DOUBLE_EQ(saved.at("EarnedInCurrentWorldCurrency").get<double>(),
                     atQuit.EarnedInCurrentWorldCurrency);
    EXPECT_EQ(saved.at("EarnedInCurrentWorldXp").get<int>(), atQuit.EarnedInCurrentWorldXp);

    ASSERT_NO_FATAL_FAILURE(Boot(8));
    ASSERT_TRUE(player->OnMainMenu()) << "a start opens on the main menu";
    ASSERT_TRUE(Play([&] { return player->Counts().Starts == 1 && State() == GameStateType::InBattle; }, 600))
        << Where();
    ASSERT_TRUE(Play([&] { return game->World().IsAlive(Runtime().HeroEntity); }, 600)) << Where();
    const auto& p = Player();
    EXPECT_EQ(p.WaveIdx, atQuit.WaveIdx) << "the saved wave";
    EXPECT_EQ(p.BattleIdx, 0) << "from its first battle";
    EXPECT_EQ(p.ShootingLevelIdx, atQuit.ShootingLevelIdx);
    EXPECT_EQ(p.Projectiles, 0) << "the bullets in hand are gone";
    EXPECT_DOUBLE_EQ(p.EarnedInCurrentWorldCurrency, atQuit.EarnedInCurrentWorldCurrency);
    EXPECT_EQ(p.EarnedInCurrentWorldXp, atQuit.EarnedInCurrentWorldXp);
    EXPECT_DOUBLE_EQ(p.Currency, atQuit.Currency);
    EXPECT_EQ(p.Crystals, atQuit.Crystals);
    EXPECT_EQ(p.WinsAmount, atQuit.WinsAmount);

    // A resumed world opens with a battle, not a shooting level, and plays on.
    const int levels = p.ShootingLevelIdx;
    ASSERT_TRUE(Play([&] { return Player().BattleIdx == 1 || State() == GameStateType::GameOver; }))
        << Where();
    EXPECT_EQ(Player().ShootingLevelIdx, levels);
    EXPECT_NE(State(), GameStateType::GameOver);
}

INSTANTIATE_TEST_SUITE_P(Moments, QuitInARunE2E,
                         ::testing::Values(QuitCase{"InTheSecondBattleOfTheSecondWave",
                                                    InTheSecondBattleOfTheSecondWave},
                                           QuitCase{"WithADrumInFlight", WithADrumInFlight}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WholeRoadE2E, TheSameSeedsPlayTheSameGameToTheSameSave) {
    std::string saves[2];
    for (std::string& save : saves) {
        TempFolder own;
        data.Path.swap(own.Path);
        // The first world from the start back to the main menu, with the pauses a player makes.
        ASSERT_NO_FATAL_FAILURE(Boot(31, {}, {.PauseChance = 0.002}));
        ASSERT_TRUE(Play([&] {
            return player->Counts().Starts == 1 && player->OnMainMenu() &&
                   !player->Shown(ScreenKind::LevelUpScreen);
        })) << Where();
        EXPECT_GT(player->Counts().Pauses, 0);
        Quit();
        save = engine::ReadTextFile(e2e::SaveFile(data.Path).string()).value_or("");
        data.Path.swap(own.Path);
    }
    ASSERT_FALSE(saves[0].empty());
    EXPECT_EQ(saves[0], saves[1]);
}

}  // namespace
