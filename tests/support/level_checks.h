#pragma once
// What every shooting level must hold, for soaks of the booted game: watched frame by frame, a
// level's coins credit the world's earnings when they drop and the level's money when they are
// collected, each at CurrencyByBlockLevel; it hands back within a bound of simulated time; and once
// it has handed back nothing of it is left. Problems come back as text, with a dump of the level
// (counters, live projectiles and pickups with their positions) for the failing seed's report.
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/bridge/providers.h"
#include "data/static/balance_data.h"
#include "engine/core/time.h"
#include "shooting/level/level_requests.h"
#include "shooting/loot/loot_components.h"
#include "shooting/projectiles/projectile_components.h"
#include "tests/support/booted_game.h"

namespace test_support {

class LevelChecks {
public:
    // Scaled seconds a level may take from its view's spawn to its hand-back.
    static constexpr double LevelTimeBound = 240.0;

    explicit LevelChecks(BootedGame& game) : _game(game) {}

    // Once per frame. Returns false once a problem was found.
    bool Observe() {
        const bool inLevel = _game.Count<::ShootingViewProvider>() > 0;
        if (inLevel && !_inLevel) Begin();
        if (inLevel) Watch();
        if (!inLevel && _inLevel) End();
        _inLevel = inLevel;
        return _problems.empty();
    }
    // The world is about to be torn down: the level in play, if any, is not counted.
    void Abandon() { _inLevel = false; }

    int HandBacks() const { return _handBacks; }
    const std::vector<std::string>& Problems() const { return _problems; }

    // The runtime counters and every live projectile and pickup with its position.
    std::string Dump() {
        std::ostringstream out;
        const auto& runtime = _game.Runtime();
        out << "state " << static_cast<int>(runtime.CurrentGameStateType) << ", ProjectilesOnLevel "
            << runtime.ProjectilesOnLevel << ", Projectiles " << _game.Player().Projectiles
            << ", ExtraShoots " << runtime.ExtraShoots << ", ShootingLevelMoney "
            << runtime.ShootingLevelMoney << ", TempDroppedCoins " << runtime.TempDroppedCoins
            << ", earnings " << _game.Player().EarnedInCurrentWorldCurrency << ", time "
            << engine::Time::TotalTime() << "\n";
        auto where = [&](engine::ecs::Entity e) {
            auto* link = _game.World().TryGet<::GameObjectProvider>(e);
            const engine::GameObject* o = link ? link->Value.Get() : nullptr;
            if (!o) return std::string("(no object)");
            const engine::Vector3 p = o->GetTransform().Position();
            return engine::Str(o->Name(), " at (", p.x, ", ", p.y, ")",
                               o->ActiveInHierarchy() ? "" : " inactive");
        };
        for (auto e : _game.All<::ProjectileProvider>()) out << "  projectile " << where(e) << "\n";
        for (auto e : _game.All<Client::ECS::CurrentGame::Mining::LootTag>())
            out << "  pickup " << where(e) << (_game.World().Has<Client::OutMarker>(e) ? " collected" : "")
                << "\n";
        return out.str();
    }

private:
    void Begin() {
        _dropped.clear();
        _collected.clear();
        _startEarnings = _game.Player().EarnedInCurrentWorldCurrency;
        // Zero once the level has started; a level not played keeps the last level's money.
        _startMoney = _game.Runtime().ShootingLevelMoney;
        _startTime = engine::Time::TotalTime();
    }

    void Watch() {
        using namespace Client::ECS::CurrentGame::Mining;
        for (auto coin : _game.All<LootTag, CoinTag>()) {
            _dropped.insert(Key(coin));
            if (_game.World().Has<Client::OutMarker>(coin)) _collected.insert(Key(coin));
        }
        if (engine::Time::TotalTime() - _startTime > LevelTimeBound)
            Problem(engine::Str("the level has not handed back after ", LevelTimeBound, " s"));
    }

    void End() {
        ++_handBacks;
        const double worth = _game.Shared().BalanceData->CurrencyByBlockLevel;
        const auto& runtime = _game.Runtime();
        const double earned = _game.Player().EarnedInCurrentWorldCurrency - _startEarnings;
        if (std::abs(earned - worth * static_cast<double>(_dropped.size())) > 1e-6)
            Problem(engine::Str("earnings rose by ", earned, " for ", _dropped.size(), " coins dropped"));
        if (std::abs(runtime.ShootingLevelMoney - _startMoney -
                     worth * static_cast<double>(_collected.size())) > 1e-6)
            Problem(engine::Str("level money ", runtime.ShootingLevelMoney, " for ", _collected.size(),
                                " coins collected"));
        if (runtime.ProjectilesOnLevel != 0)
            Problem(
                engine::Str("ProjectilesOnLevel is ", runtime.ProjectilesOnLevel, " after the hand-back"));
        if (!std::isfinite(_game.Player().ShootingLevelRewardPercent))
            Problem("the reward share is not finite");
        Left<::ShootingViewProvider>("level view");
        Left<::ShootingTrajectoryProvider>("gun");
        Left<::ShootingLevelExitProvider>("exit");
        Left<::BlockProvider>("block");
        Left<::HealProvider>("heal bonus");
        Left<::OneMoreTurnProvider>("extra-shot bonus");
        Left<::ProjectileProvider>("projectile");
        Left<Client::ECS::CurrentGame::Mining::LootTag>("pickup");
        Left<Client::PremadeFieldRootMarker>("premade field");
        Left<Client::StartShootingLevelRequest>("start request");
        Left<Client::ShootingLevelTransitionRequest>("transition request");
        Left<Client::DespawnShootingLevelRequest>("despawn request");
        Left<Client::StartNextShootingLevelRoundRequest>("next-round request");
        Left<Client::DropItemRequest>("drop request");
        Left<Client::ShootingLevelHandBackWait>("hand-back wait");
    }

    template <class T>
    void Left(const char* what) {
        if (int n = _game.Count<T>(); n > 0) Problem(engine::Str(n, " ", what, " left after the hand-back"));
    }
    void Problem(std::string text) { _problems.push_back(std::move(text) + "\n" + Dump()); }
    static std::uint64_t Key(engine::ecs::Entity e) { return (std::uint64_t(e.Index) << 32) | e.Generation; }

    BootedGame& _game;
    bool _inLevel = false;
    int _handBacks = 0;
    std::set<std::uint64_t> _dropped, _collected;
    double _startEarnings = 0.0;
    double _startMoney = 0.0;
    double _startTime = 0.0;
    std::vector<std::string> _problems;
};

}  // namespace test_support
