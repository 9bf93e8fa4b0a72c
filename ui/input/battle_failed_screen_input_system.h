#pragma once
// The defeat screen's ways on: restart tears the world down and spawns it again, granting
// nothing; leave tears it down, returns to the main menu at time scale 1 and grants the
// consolation reward the screen showed. The battle-wave restart is subscribed too, though no
// button raises it.
#include "ui/input/user_interface_input_system.h"

namespace Client {

class BattleFailedScreenInputSystem : public UserInterfaceInputSystem {
public:
    void Init() override;

private:
    void OnRestartWorldButtonTap();
    void OnLeaveButtonTap();
    void OnRestartBattleButtonTap();

    engine::ecs::Inject<GameScreensPort> _screens{this};
};

}  // namespace Client
