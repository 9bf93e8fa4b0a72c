#pragma once
// Update positions 22 and 23: after a shooting level, the three in-run upgrade cards are drawn and
// handed to the upgrade screen. InitUpgradesSystem draws for the run, InitTestUpgradesSystem the
// designers' test offer; BalanceData.IsTestUpgrades decides which one acts, and the other leaves
// the request alone.
#include "battle/upgrades/upgrade_components.h"
#include "battle/upgrades/upgrade_draw.h"
#include "core/game/game_screens_port.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client {

// Each InitUpgradesRequest becomes one offer, which replaces the upgrade screen's cards.
class UpgradeOfferSystem : public engine::ecs::System {
public:
    void Run() override;

protected:
    explicit UpgradeOfferSystem(const UpgradeDrawOptions& options) : _options(options) {}

private:
    const UpgradeDrawOptions& _options;
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::FilterRef<engine::ecs::Inc<InitUpgradesRequest>> _filter{this};
};

class InitUpgradesSystem final : public UpgradeOfferSystem {
public:
    InitUpgradesSystem() : UpgradeOfferSystem(RunUpgradeDraw) {}
};

class InitTestUpgradesSystem final : public UpgradeOfferSystem {
public:
    InitTestUpgradesSystem() : UpgradeOfferSystem(TestUpgradeDraw) {}
};

}  // namespace Client
