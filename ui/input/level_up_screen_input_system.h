#pragma once
// The level-up screen's OK: the first time, the tutorial points the player at the hero upgrades.
#include "ui/input/user_interface_input_system.h"

namespace Client {

class LevelUpScreenInputSystem : public UserInterfaceInputSystem {
public:
    void Init() override;

private:
    void OnOkButtonTap();
};

}  // namespace Client
