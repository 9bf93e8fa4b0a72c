#pragma once
// What the tests of the screens over a run share: a run started as the main menu starts it (past
// the first world's intro story), its hero, and a shooting level played to its end as its flights
// would play it, whose hand-back shows the in-run upgrade cards of the drawn offer.
#include <gtest/gtest.h>

#include <string>

#include "core/bridge/mono_entity.h"
#include "data/runtime/runtime_data.h"
#include "data/stats/stat.h"
#include "shooting/level/level_requests.h"
#include "tests/e2e/game_driver.h"
#include "tests/support/shooting_flight.h"

namespace run_test {

using HeroStats = Assets::Scripts::ECS::_Features::Stats::Stats;

inline const std::string kCards = "Game/GameUI/ChooseUpgradeScreen";
inline const std::string kPause = "Game/GameUI/PauseScreen";
inline const std::string kHud = "Game/GameUI/GameScreen";
inline const std::string kMenu = "Game/GameUI/MainMenuScreen";
inline const std::string kSettings = "Game/GameUI/SettingScreen";
// A screen's hide animation has ended and its object is off.
constexpr int kScreenCloseFrames = 30;

inline std::string CardPath(int k, const std::string& rest = {}) {
    return kCards + "/cards/card" + std::to_string(k) + (rest.empty() ? "" : "/" + rest);
}

// A save past the first world (its start plays no intro story) with coins earned in the world.
inline std::string RunSave(double earned) {
    return engine::Str(R"({"EventWorldIdx": 1, "EarnedInCurrentWorldCurrency": )", earned, "}");
}

inline engine::ecs::Entity Hero(e2e::GameDriver& game) {
    return game.Data().RuntimeData->HeroEntity;
}

// The main menu's start; true once the battle state holds and the hero is set up.
inline bool StartRun(e2e::GameDriver& game) {
    game.Frames(2);
    if (!game.Tap(kMenu + "/startButton")) return false;
    for (int i = 0; i < 240; ++i) {
        if (game.Data().RuntimeData->CurrentGameStateType == Client::Data::GameStateType::InBattle &&
            game.World().IsAlive(Hero(game)) && game.World().Has<HeroStats>(Hero(game)))
            return true;
        game.Frames(1);
    }
    return false;
}

inline Client::ECS::CurrentGame::Player::Stat& HeroStat(e2e::GameDriver& game, Client::Data::StatType type) {
    return game.World().Get<HeroStats>(Hero(game)).Value.At(type);
}

// A level of one projectile, started as the battle starts one, flown out, and handed back: the
// card screen shows the offer the level's end drew. True once the screen is shown.
inline bool PlayShootingLevelToItsEnd(e2e::GameDriver& game) {
    shooting_test::Flight flight(game.World(), game.Player(), *game.Data().RuntimeData);
    game.Player().Projectiles = 1;
    game.Raise<Client::SpawnShootingLevelRequest>();
    game.Raise<Client::StartShootingLevelRequest>();
    game.Frames(2);
    flight.FireDrum();
    flight.Out();
    for (int i = 0; i < 180 && !game.IsShown(kCards); ++i) game.Frames(1);
    return game.IsShown(kCards);
}

}  // namespace run_test
