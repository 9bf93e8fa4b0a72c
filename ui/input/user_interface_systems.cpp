/*
 * Creates the group on the given world, fills it with systems and hands sole ownership to the
 * caller. The systems get no arguments here, because their base class declares what they need,
 * such as the event bus, as injected members.
 */
#include "ui/input/user_interface_systems.h"

namespace Client {

std::unique_ptr<engine::ecs::SystemGroup> MakeUserInterfaceSystems(engine::ecs::World& world) {
    using namespace Client::ECS::_Core::Input::Systems;
    auto group = std::make_unique<engine::ecs::SystemGroup>(world, UserInterfaceSystemsName);
    group->Add<BattleFailedScreenInputSystem>();
    group->Add<WorldCompleteScreenInputSystem>();
    group->Add<InventoryScreenInputSystem>();
    group->Add<MergeScreenInputSystem>();
    group->Add<LevelUpScreenInputSystem>();
    group->Add<HeroMetaUpgradeScreenInputSystem>();
    group->Add<ChooseUpgradeScreenInputSystem>();
    group->Add<PauseScreenInputSystem>();
    group->Add<GameScreenInputSystem>();
    group->Add<MainMenuScreenInputSystem>();
    group->Add<SettingScreenInputSystem>();
    return group;
}

}  // namespace Client
