#pragma once
// The village: buildings that the player would build and level. It is prepared, not played: the
// system keeps every building's objects hidden, and the start-up registers it nowhere.
#include "battle/village/village_components.h"
#include "core/bridge/providers.h"
#include "core/game/game_screens_port.h"
#include "core/state/game_state.h"
#include "engine/ecs/system.h"

namespace Client {

class VillageUpdateSystem final : public engine::ecs::System {
public:
    // Gives both buttons of every building a click handler that does nothing, then hides the
    // village.
    void Init() override;
    // Hides the village again when a building was built or the game state changed in this run.
    void Run() override;

    // The build and building screens do not exist; nothing calls these.
    void OpenBuildScreen(BuildingType) {}
    void OpenBuildingScreen(BuildingType) {}

    using ButtonRef = engine::Ref<Infrastructure::UI::BaseUI::ActionButton>;

private:
    void AddEmptyClickHandler(const ButtonRef& button, const char* name);
    void UpdateVillage();

    engine::ecs::FilterRef<engine::ecs::Inc<BuildingProvider>> _buildingFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<BuildEvent>> _buildEventFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<GameStateChangedEvent>> _gameStateChangedFilter{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
};

}  // namespace Client
