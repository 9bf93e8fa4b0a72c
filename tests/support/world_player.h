#pragma once
// A scripted player of a whole world in the booted game, for end-to-end tests and benchmarks: the
// battles play themselves; at a shooting level it aims and fires the drum whenever the gun waits
// for a shot; when the in-run upgrade screen opens it picks a card. The screen itself is not
// built yet, so the pick is made here, between two frames, as the screen's pick does it: the
// first affordable card of the offer is paid from the world's earnings and applied to the hero,
// its level rises, the screen closes and the hero's turn follows one second later.
#include <functional>

#include "battle/damage/damage_components.h"
#include "battle/turns/turn_components.h"
#include "core/currency/currency.h"
#include "core/entry/game_session.h"
#include "core/timers/timer.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/records.h"
#include "data/stats/stat.h"
#include "engine/app/application.h"
#include "tests/support/shooting_player.h"
#include "ui/registry/game_ui.h"

namespace test_support {

class WorldPlayer {
public:
    WorldPlayer(engine::Application& app, Client::GameSession& session)
        : _app(app),
          _session(session),
          _shooter(app, session.GetScene(), *session.Entry().World()),
          _ui(session.GetScene().FindObjectOfType<Client::GameUI>(true)) {}

    // Runs frames, playing whatever the game waits on, until done() holds (checked before each
    // frame) or maxFrames have run; whether it held.
    bool PlayUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    int Shots() const { return _shots; }
    int PickedCards() const { return _picked; }
    // Set when the upgrade screen offered no card the world's earnings could pay.
    bool Stuck() const { return _stuck; }

private:
    ::Data::PlayerData& Player() { return *_session.Data().PlayerData; }
    ::Data::RuntimeData& Runtime() { return *_session.Data().RuntimeData; }
    engine::ecs::World& World() { return *_session.Entry().World(); }

    void Step() {
        if (_ui && _ui->IsShown(Client::ScreenKind::ChooseUpgradeScreen) && PickCard())
            return _app.RunFrames(1);
        if (GunWaits()) {
            // Down and to the side: the drum flies up and bounces about the field.
            _shooter.Shoot({0.3f, -2.0f});
            ++_shots;
            return;
        }
        _app.RunFrames(1);
    }

    // Shooting, the shooting camera settled, a gun on the field and nothing in flight.
    bool GunWaits() {
        if (Runtime().CurrentGameStateType != Client::Data::GameStateType::InShooting) return false;
        if (Runtime().ProjectilesOnLevel > 0 || !_shooter.ShootingCameraLive()) return false;
        return !World().Filter<engine::ecs::Inc<::ShootingTrajectoryProvider>>().Empty();
    }

    bool PickCard() {
        ::Data::UpgradeData* card = nullptr;
        for (::Data::UpgradeData* offered : _ui->StandIns().ChooseUpgradeStandIn.UpgradeDatas)
            if (offered && offered->CanBuyIt()) {
                card = offered;
                break;
            }
        const engine::ecs::Entity hero = Runtime().HeroEntity;
        auto* stats = World().TryGet<Assets::Scripts::ECS::_Features::Stats::Stats>(hero);
        auto* stat = card && stats ? stats->Value.Find(card->StatType) : nullptr;
        if (!stat) {
            _stuck = true;
            return false;
        }
        ::Data::PlayerData& player = Player();
        player.EarnedInCurrentWorldCurrency -= card->GetPrice();
        World().Add(World().NewEntity(), Client::SubtractCoinsRequest{0});
        const float keptHealth = stat->Value + stat->MaxValue * card->StatModifier.Value;
        const bool healthCard = !card->IsHealUpgrade && card->StatType == Client::StatType::MaxHp;
        if (card->IsHealUpgrade)
            World().Add<Client::HealRequest>(hero, {stat->MaxValue * card->StatModifier.Value});
        else
            stat->AddModifier(card->StatModifier);
        if (card->IsOnlyForNextBattle) player.BattleUpgrades.Set(card->StatType, card->StatModifier);
        player.UpgradesLevel[card->UpgradeType] += 1;
        World().Add<Client::MyTurn>(hero);
        World().Add<Client::Timer<Client::DelayTimer>>(hero, {1.0f});
        World().Add<Client::UpdateCharacterCanvasRequest>(hero);
        if (healthCard) stat->Value = keptHealth;  // the hero keeps its missing health
        if (card->UpgradeType == Client::UpgradeType::StartBullets) player.Projectiles += 6;
        _ui->SetShowState(Client::ScreenKind::ChooseUpgradeScreen, false);
        ++_picked;
        return true;
    }

    engine::Application& _app;
    Client::GameSession& _session;
    ShootingPlayer _shooter;
    Client::GameUI* _ui;
    int _shots = 0;
    int _picked = 0;
    bool _stuck = false;
};

}  // namespace test_support
