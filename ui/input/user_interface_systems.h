#pragma once
// The interface-input systems: each subscribes, at initialisation, one handler per event of its
// screen's group on the interface event bus, and turns the taps into requests and player-data
// changes. They have no run step. Together they form the nested group "UserInterfaceSystems" of
// the update group, in the order MakeUserInterfaceSystems adds them.
#include <memory>

#include "ui/input/battle_failed_screen_input_system.h"
#include "ui/input/choose_upgrade_screen_input_system.h"
#include "ui/input/game_screen_input_system.h"
#include "ui/input/hero_meta_upgrade_screen_input_system.h"
#include "ui/input/inventory_screen_input_system.h"
#include "ui/input/level_up_screen_input_system.h"
#include "ui/input/main_menu_screen_input_system.h"
#include "ui/input/merge_screen_input_system.h"
#include "ui/input/pause_screen_input_system.h"
#include "ui/input/setting_screen_input_system.h"
#include "ui/input/user_interface_input_system.h"
#include "ui/input/world_complete_screen_input_system.h"

namespace Client {

inline constexpr const char* UserInterfaceSystemsName = "UserInterfaceSystems";

// The nested group of the eleven interface-input systems, in their update order.
std::unique_ptr<engine::ecs::SystemGroup> MakeUserInterfaceSystems(engine::ecs::World& world);

}  // namespace Client
