#pragma once
// A scripted player of a whole world in the booted game, for end-to-end tests and benchmarks: the
// battles play themselves; at a shooting level it aims and fires the drum whenever the gun waits
// for a shot; when the in-run upgrade screen opens it picks the first card it can buy, or skips.
#include <functional>

#include "core/entry/game_session.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "engine/app/application.h"
#include "tests/support/shooting_player.h"
#include "ui/registry/game_ui.h"
#include "ui/screens/cards/choose_upgrade_screen.h"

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
    // Set when the game showed a card screen the scene does not hold.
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

    // Picks on the real card screen: the first card it lets the hero buy, or "Skip" when it shows
    // none. Waits while a pick of this showing plays out.
    bool PickCard() {
        ::ChooseUpgradeScreen* screen = _ui->ChooseUpgradeScreen.Get();
        if (!screen) {
            _stuck = true;
            return false;
        }
        if (screen->_isUpgraded) return false;
        for (const auto& panel : screen->upgradePanels) {
            UpgradePanel* p = panel.Get();
            if (p && p->GetGameObject().ActiveInHierarchy() && p->buyButton &&
                p->buyButton->ToolkitButton()->Interactable()) {
                p->BuyUpgradeClick();
                ++_picked;
                return true;
            }
        }
        screen->OnSkipUpgrade();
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
