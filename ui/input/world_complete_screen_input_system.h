#pragma once
// The world-complete screen's button: back to the main menu with the world torn down, the
// level-up screen when the completion raised the hero's level, and the world's reward granted.
#include "ui/input/user_interface_input_system.h"

namespace Client {

class WorldCompleteScreenInputSystem : public UserInterfaceInputSystem {
public:
    void Init() override;

private:
    void OnGetRewardAndGoToNextWorldButtonTap();

    engine::ecs::Inject<GameScreensPort> _screens{this};
};

}  // namespace Client
