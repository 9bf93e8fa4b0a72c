#pragma once
// The pause screen's ways out: continue goes back to the state the run was in, leave tears the
// world down and returns to the main menu. Both set the time scale back to 1 (a speed-up in
// force before the pause is not restored).
#include "ui/input/user_interface_input_system.h"

namespace Client {

class PauseScreenInputSystem : public UserInterfaceInputSystemWithAudio {
public:
    void Init() override;

private:
    void OnLeaveWorldButtonTap();
    void OnContinueGameButtonTap();

    engine::ecs::Inject<GameScreensPort> _screens{this};
};

}  // namespace Client
