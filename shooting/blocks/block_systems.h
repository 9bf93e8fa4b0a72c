#pragma once
// The set-up of the field's objects that carry BlockProvider (plain blocks, dynamite and safes),
// and the health label every block system writes.
#include "core/bridge/providers.h"
#include "core/factory/shared_components.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client {

// The block's health label: "{0}" of the health.
void ShowBlockHealth(const ::BlockProvider& block, float health);

// Update 89: every object with BlockProvider and no InitedMarker takes its authored level as its
// level and health; plain blocks are then set up, bonus blocks finish with their own set-up.
class InitBlockSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::BlockProvider>, engine::ecs::Exc<InitedMarker>> _blockFilter{
        this};
};

}  // namespace Client
