#include "data/shared/shared_data.h"

#include "data/player/player_data.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"

namespace Client::Data::Core {

using engine::Log;

void SharedData::ManualStart() {
    Log::Info(Client::DevTools::MyTools::Utility::GetDataPath());
    if (Hooks.CreateRuntimeData) RuntimeData = Hooks.CreateRuntimeData();
    if (PlayerData) PlayerData->InjectData(*this);
    if (Hooks.InjectStaticData) Hooks.InjectStaticData(*this);
    if (Hooks.InjectRuntimeData) Hooks.InjectRuntimeData(*this);
    if (PlayerData) PlayerData->LoadData();
}

void SharedData::SaveData() {
    if (!PlayerData) return;
    PlayerData->IsGameLaunchedBefore = true;
    PlayerData->SaveData();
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

void SharedData::OnApplicationQuit() { SaveData(); }

double SharedData::StartMoney() const { return Hooks.StartMoney ? Hooks.StartMoney(*this) : 0.0; }

std::vector<UpgradeType> SharedData::AllUpgradeTypes() const {
    return Hooks.AllUpgradeTypes ? Hooks.AllUpgradeTypes(*this) : std::vector<UpgradeType>{};
}

::Data::PlayerDataRepairRules SharedData::RepairRules() const {
    ::Data::PlayerDataRepairRules rules;
    if (Hooks.WorldCount) rules.WorldCount = Hooks.WorldCount(*this);
    if (Hooks.IsItemKnown)
        rules.IsItemKnown = [this](const std::string& id) { return Hooks.IsItemKnown(*this, id); };
    return rules;
}

}  // namespace Client::Data::Core
