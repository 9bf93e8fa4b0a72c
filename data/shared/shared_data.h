#pragma once
// The one data object of the game: references to the designer tables, the saved record, the state
// of the running game and the scene record. It runs the data side of the start-up and is the only
// place that decides when the saved record is written (going to the background, quitting).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/enums.h"
#include "engine/scene/component.h"

namespace Client::Data {
class StaticData;
class AudioData;
class SceneData;
}  // namespace Client::Data
namespace Data {
class BalanceData;
class PlayerData;
class RuntimeData;
struct PlayerDataRepairRules;
}  // namespace Data

namespace Client::Data::Core {

class SharedData;

// Calls the start-up makes into other data objects. Each replaces, when set, the shared data
// object's own step: creating and injecting the runtime data, reading StaticData and BalanceData.
struct SharedDataHooks {
    // A new RuntimeData with its constructor defaults.
    std::function<std::shared_ptr<::Data::RuntimeData>()> CreateRuntimeData;
    // RuntimeData.SharedData = shared.
    std::function<void(SharedData&)> InjectRuntimeData;

    // BalanceData.StartMoney: the crystals of a new player.
    std::function<double(const SharedData&)> StartMoney;
    // The UpgradeType of every record of StaticData.AllUpgrades, in list order.
    std::function<std::vector<UpgradeType>(const SharedData&)> AllUpgradeTypes;
    // StaticData.InjectData(shared).
    std::function<void(SharedData&)> InjectStaticData;
    // Number of StaticData.Worlds (-1: unknown), for the repair of a saved world index.
    std::function<int(const SharedData&)> WorldCount;
    // Whether StaticData.ItemDatabase has a record with this Id, for the repair of the inventory.
    std::function<bool(const SharedData&, const std::string&)> IsItemKnown;
};

// A scene component: the scene holds one, and every system, service and screen is handed it.
class SharedData : public engine::Component {
public:
    Client::Data::StaticData* StaticData = nullptr;
    ::Data::BalanceData* BalanceData = nullptr;
    ::Data::PlayerData* PlayerData = nullptr;
    std::shared_ptr<::Data::RuntimeData> RuntimeData;
    Client::Data::SceneData* SceneData = nullptr;
    Client::Data::AudioData* AudioData = nullptr;

    SharedDataHooks Hooks;

    // The data start-up, once, before anything else of the game runs: logs the data folder,
    // creates the runtime data, applies the saved record's defaults (reading
    // BalanceData.StartMoney and StaticData.AllUpgrades), injects the static data, hands the
    // runtime data its reference, then reads the save file over the defaults and repairs what
    // would break the game (checked against StaticData.Worlds and StaticData.ItemDatabase).
    // Throws std::runtime_error, naming the file and the reason, when a save file is there but
    // cannot be read: starting with the defaults would overwrite that progress at the next save.
    void ManualStart();
    // Marks the game as launched before and writes the saved record; false when the write failed
    // (the reason is logged).
    bool SaveData();
    // Reads the save file over the record. The start-up loads directly; nothing else calls it.
    void LoadData();
    // Resets the saved record, which changes nothing.
    void ResetData();

    // The application went to the background (true) or came back (false); saves on true.
    void OnApplicationPause(bool pauseStatus);
    // The application is quitting; saves. False when the save failed.
    bool OnApplicationQuit();

    // What the start-up reads of the designer tables (neutral values while a table is not set).
    double StartMoney() const;
    std::vector<UpgradeType> AllUpgradeTypes() const;
    ::Data::PlayerDataRepairRules RepairRules() const;
};

// Registers the component type "SharedData" for scene content (no authored fields: the entry
// object wires the tables).
void RegisterSharedDataType();

}  // namespace Client::Data::Core
