#pragma once
// The main menu's start: the menu music stops and the world of the current world index is asked
// for.
#include "ui/input/user_interface_input_system.h"

namespace Client {

class MainMenuScreenInputSystem : public UserInterfaceInputSystemWithAudio {
public:
    void Init() override;

private:
    void OnStartWorldButtonTap();
};

}  // namespace Client
