#pragma once
// Held at its place in the update group; it does nothing. The runtime inventory and equipment
// are built by the first-start system instead (RuntimeData.InitInventories).
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client::ECS::CurrentGame::Equipment::Systems {

class InitEquipmentAndInventoryDataSystem : public engine::ecs::System {
public:
    void Init() override {}

private:
    engine::ecs::Inject<Client::Data::Core::SharedData> _data{this};
};

}  // namespace Client::ECS::CurrentGame::Equipment::Systems
