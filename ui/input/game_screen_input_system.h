#pragma once
// The heads-up display's buttons: pause stops the game's time, asks for the pause state and opens
// the pause screen with the run's upgrades and the hero's stats; the speed-up switches between
// the normal and the faster time scale; and heal asks the hero to heal a tenth of its maximum
// health for one of the heal charges.
#include "ui/input/user_interface_input_system.h"

namespace Client {

class GameScreenInputSystem : public UserInterfaceInputSystem {
public:
    // Of the hero's maximum health, per heal.
    static constexpr float HealShare = 0.1f;

    void Init() override;

private:
    void OnPauseButtonTap();
    void OnSpeedUpButtonTap();
    void OnHealButtonTap();

    // The screens as every system reaches them (the registry in the game, a stand-in in tests).
    engine::ecs::Inject<GameScreensPort> _screens{this};
};

}  // namespace Client
