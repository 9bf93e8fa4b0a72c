/*
 * Fills the hooks of the shared object with lambdas that capture nothing and look up the tables
 * through the object passed at call time. Tables may therefore be set or replaced after
 * installation. Every hook tests its table pointer first and falls back to a neutral result or
 * does nothing.
 */
#include "data/static/table_hooks.h"

#include "data/static/balance_data.h"
#include "data/static/static_data.h"

namespace Client::Data {

void InstallTableHooks(Core::SharedData& shared) {
    auto& hooks = shared.Hooks;
    hooks.StartMoney = [](const Core::SharedData& s) { return s.BalanceData ? s.BalanceData->StartMoney : 0.0; };
    hooks.AllUpgradeTypes = [](const Core::SharedData& s) {
        std::vector<UpgradeType> types;
        if (s.StaticData)
            for (const auto& upgrade : s.StaticData->AllUpgrades) types.push_back(upgrade.UpgradeType);
        return types;
    };
    hooks.InjectStaticData = [](Core::SharedData& s) {
        if (s.StaticData) s.StaticData->InjectData(&s);
    };
    // -1 keeps a missing table apart from a loaded one with 0 worlds.
    hooks.WorldCount = [](const Core::SharedData& s) {
        return s.StaticData ? static_cast<int>(s.StaticData->Worlds.size()) : -1;
    };
    hooks.IsItemKnown = [](const Core::SharedData& s, const std::string& id) {
        return s.StaticData && s.StaticData->FindItem(id) != nullptr;
    };
}

}  // namespace Client::Data
