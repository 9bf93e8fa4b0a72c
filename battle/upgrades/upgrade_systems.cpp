#include "battle/upgrades/upgrade_systems.h"

#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "engine/core/log.h"

namespace Client {

void UpgradeOfferSystem::Run() {
    if (_data->BalanceData->IsTestUpgrades != _options.ActsWhenTestUpgrades) return;
    auto& world = GetWorld();
    for (auto e : *_filter) {
        // The world can be torn down between the level's end and this run: no hero, no offer.
        if (_data->RuntimeData->HeroEntity.IsAlive())
            _ui->GetChooseUpgradeScreen().SetUpgradeDatas(DrawUpgradeOffer(*_data, _options));
        else
            engine::Log::Warning(FullName() + ": no hero is set; the upgrade offer is dropped");
        world.Del<InitUpgradesRequest>(e);
    }
}

}  // namespace Client
