/*
 * Runs the data side of the game's start and passes later save, load and reset calls on to the
 * player record. ManualStart makes the runtime data, injects the data objects and only then reads
 * the save file, so saved values land on top of the defaults. A hook that is set replaces the
 * matching built-in step, and a table pointer that is null makes its step drop out.
 */
#include "data/shared/shared_data.h"

#include <stdexcept>

#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"
#include "engine/scene/type_registry.h"

namespace Client::Data::Core {

using engine::Log;

void SharedData::ManualStart() {
    Log::Info(Client::DevTools::MyTools::Utility::GetDataPath());
    RuntimeData =
        Hooks.CreateRuntimeData ? Hooks.CreateRuntimeData() : std::make_shared<::Data::RuntimeData>();
    if (PlayerData) PlayerData->InjectData(*this);
    if (Hooks.InjectStaticData)
        Hooks.InjectStaticData(*this);
    else if (StaticData)
        StaticData->InjectData(this);
    if (Hooks.InjectRuntimeData)
        Hooks.InjectRuntimeData(*this);
    else if (RuntimeData)
        RuntimeData->SharedData = this;
    std::string error;
    // Only Unreadable stops the start; any other result, whatever it is, lets the start go on with
    // the record as it stands.
    if (PlayerData && PlayerData->LoadData(&error) == ::Data::Base::LoadResult::Unreadable)
        throw std::runtime_error(error + "; the start stops so that the progress it holds is not replaced");
}

bool SharedData::SaveData() {
    // Without a player record there is nothing to write, which counts as success, so a quit then
    // also reports true.
    if (!PlayerData) return true;
    PlayerData->IsGameLaunchedBefore = true;
    return PlayerData->SaveData();
}

void SharedData::LoadData() {
    if (PlayerData) PlayerData->LoadData();
}

void SharedData::ResetData() {
    if (PlayerData) PlayerData->ResetData();
}

void SharedData::OnApplicationPause(bool pauseStatus) {
    if (pauseStatus) SaveData();
}

bool SharedData::OnApplicationQuit() {
    return SaveData();
}

double SharedData::StartMoney() const {
    if (Hooks.StartMoney) return Hooks.StartMoney(*this);
    return BalanceData ? BalanceData->StartMoney : 0.0;
}

std::vector<UpgradeType> SharedData::AllUpgradeTypes() const {
    if (Hooks.AllUpgradeTypes) return Hooks.AllUpgradeTypes(*this);
    std::vector<UpgradeType> types;
    if (StaticData)
        for (const auto& upgrade : StaticData->AllUpgrades) types.push_back(upgrade.UpgradeType);
    return types;
}

::Data::PlayerDataRepairRules SharedData::RepairRules() const {
    ::Data::PlayerDataRepairRules rules;
    // A count stays at its default in the rules when neither a hook nor the static table can give
    // it.
    if (Hooks.WorldCount)
        rules.WorldCount = Hooks.WorldCount(*this);
    else if (StaticData)
        rules.WorldCount = static_cast<int>(StaticData->Worlds.size());
    if (StaticData) rules.TaskCount = static_cast<int>(StaticData->Tasks.size());

    // Without any item record there is nothing to check against: removing every owned item
    // would lose them all.
    if (StaticData && StaticData->ItemDatabase.empty()) return rules;
    // The check holds this object's pointer, so the rules must not be used after this object is
    // gone.
    if (Hooks.IsItemKnown)
        rules.IsItemKnown = [this](const std::string& id) { return Hooks.IsItemKnown(*this, id); };
    else if (StaticData)
        rules.IsItemKnown = [tables = StaticData](const std::string& id) {
            return tables->FindItem(id) != nullptr;
        };
    return rules;
}

void RegisterSharedDataType() {
    engine::ComponentRegistry::Instance().Register<SharedData>("SharedData");
}

}  // namespace Client::Data::Core
