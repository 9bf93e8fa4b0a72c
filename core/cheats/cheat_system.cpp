/*
 * Turns debug keys, developer-panel options and a button click into changes to the saved record or
 * requests in the entity world. Init registers the options and the click, Run polls the keys, and
 * Destroy takes the click back. Coins, crystals and tutorials go through request entities that
 * other systems handle, while scrolls, levels, projectiles and world indexes are written straight
 * to PlayerData. HasData guards Init and Run, and the actions rely on it, so a new way in needs
 * the same guard.
 */
#include "core/cheats/cheat_system.h"

#include <cmath>
#include <stdexcept>

#include "core/cheats/preference_store.h"
#include "core/currency/currency.h"
#include "core/services/camera/slow_motion_service.h"
#include "core/services/debug/debug_service.h"
#include "core/tutorial/tutorial_requests.h"
#include "data/items/inventory.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace Client {

using engine::Input;
using engine::Key;

// RuntimeData is not tested here; AddWoodenSet, which needs it, checks for itself.
bool CheatSystem::HasData() const {
    return _data && _data->PlayerData && _data->StaticData && _gameUi;
}

void CheatSystem::Init() {
    if (!HasData()) {
        engine::Log::Error(
            "CheatSystem: no shared data with the saved record and the tables, or no GameUI; no cheats");
        return;
    }
    // The panel is optional: without a DebugService the keys and the button still work.
    if (_debugService) {
        _debugService->AddOptionToOptionsPanel("CheatGetMoney", [this] { CheatGetMoney(); });
        _debugService->AddOptionToOptionsPanel("CheatGetProjectiles", [this] { CheatGetProjectiles(); });
        _debugService->AddOptionToOptionsPanel("CheatGetHeroLevel", [this] { CheatGetHeroLevel(); });
        _debugService->AddOptionToOptionsPanel("CheatHideUi", [this] { CheatHideUi(); });
        _debugService->AddOptionToOptionsPanel("CheatResetPlayerData", [this] { CheatResetPlayerData(); });
        _debugService->AddOptionToOptionsPanel("OpenAllWorlds", [this] { OpenAllWorlds(); });
        _debugService->AddOptionToOptionsPanel("CompleteAllTutorials", [this] { CompleteAllTutorials(); });
    }
    if (auto* click = _gameUi ? _gameUi->CheatButtonClickEvent() : nullptr) {
        click->Remove(this, &CheatSystem::Cheat);  // one subscription, however often
        click->Add(this, &CheatSystem::Cheat);
        _buttonSubscribed = true;
    }
}

void CheatSystem::Destroy() {
    // The button may outlive the systems; a click must not reach a destroyed one.
    if (_buttonSubscribed)
        if (auto* click = _gameUi ? _gameUi->CheatButtonClickEvent() : nullptr)
            click->Remove(this, &CheatSystem::Cheat);
    _buttonSubscribed = false;
}

void CheatSystem::Run() {
    if (!HasData()) return;
    // Either Shift key must be held when R goes down; R alone does nothing. This resets through
    // SharedData, while CheatResetPlayerData resets PlayerData and the preferences.
    if (Input::GetKeyDown(Key::R) && (Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift)))
        _data->ResetData();
    // A scale within 0.01 of 1 becomes 0, and any other becomes 1. After key 2 has set the scale
    // to 2, the first press therefore returns it to 1 and the second pauses.
    if (Input::GetKeyDown(Key::Alpha1))
        engine::Time::SetTimeScale(std::fabs(engine::Time::TimeScale() - 1.0f) <= 0.01f ? 0.0f : 1.0f);
    if (Input::GetKeyDown(Key::Alpha2)) engine::Time::SetTimeScale(2.0f);
    if (Input::GetKeyDown(Key::Alpha3)) engine::Time::SetTimeScale(3.0f);
    if (Input::GetKeyDown(Key::U)) CheatHideUi();
    if (Input::GetKeyDown(Key::T)) CompleteAllTutorials();
    if (Input::GetKeyDown(Key::C)) CheatGetCrystal();
    if (Input::GetKeyDown(Key::S)) CheatGetScrolls();
    if (Input::GetKeyDown(Key::N)) OpenAllWorlds();
    if (Input::GetKeyDown(Key::L)) CheatGetHeroLevel();
    if (Input::GetKeyDown(Key::G)) CheatGetProjectiles();
    if (Input::GetKeyDown(Key::M)) CheatGetMoney();
    if (Input::GetKeyDown(Key::W)) AddWoodenSet();
}

void CheatSystem::CheatGetMoney() {
    auto& world = GetWorld();
    // Each call makes a new entity, so repeated calls stand as separate requests instead of
    // meeting on one component.
    world.Add<AddCoinsRequest>(world.NewEntity(), AddCoinsRequest{CheatMoney});
}

void CheatSystem::CheatGetCrystal() {
    auto& world = GetWorld();
    world.Add<AddCrystalRequest>(world.NewEntity(), AddCrystalRequest{CheatMoney});
}

void CheatSystem::CheatGetScrolls() {
    auto& scrolls = _data->PlayerData->ScrollEquipment;
    const int count = scrolls.Count();
    // The cast relies on the EquipmentType values running from 0 to Count() - 1 without gaps.
    for (int i = 0; i < count; ++i) scrolls[static_cast<Client::Data::EquipmentType>(i)] += CheatScrolls;
}

void CheatSystem::CheatGetHeroLevel() {
    _data->PlayerData->HeroLevel += CheatHeroLevels;
}

void CheatSystem::CheatGetProjectiles() {
    _data->PlayerData->Projectiles += CheatProjectiles;
}

void CheatSystem::OpenAllWorlds() {
    const int worlds = static_cast<int>(_data->StaticData->Worlds.size());
    if (worlds == 0) {
        engine::Log::Error("CheatSystem: StaticData.Worlds is empty; no world to open");
        return;
    }
    // Indexes start at 0, so 5 worlds give 4. An empty table would give -1, which is why it
    // returned above.
    _data->PlayerData->WorldIdx = worlds - 1;
    _data->PlayerData->EventWorldIdx = OpenEventWorldIdx;
}

void CheatSystem::AddWoodenSet() {
    auto* inventory = _data->RuntimeData ? _data->RuntimeData->Inventory.get() : nullptr;
    if (!inventory) {
        engine::Log::Error("CheatSystem: the runtime inventory is not built yet; no items added");
        return;
    }
    const auto& database = _data->StaticData->ItemDatabase;
    for (int i = 0; i < WoodenSetSize; ++i) {
        // Item i of the set is entry i of ItemDatabase, so the table's first six entries must be
        // the set, in order.
        if (i >= static_cast<int>(database.size()) || !database[i]) {
            engine::Log::Error(engine::Str("CheatSystem: StaticData.ItemDatabase has no item record at ", i));
            return;
        }
        // A std::runtime_error from AddItem ends the loop here instead of leaving the system.
        // Items from earlier passes stay: a failure at i = 3 keeps the first three.
        try {
            inventory->AddItem(*database[i], Client::Data::Rarity::Common, 1,
                               _data->PlayerData->CreatedItemCounter);
        } catch (const std::runtime_error& error) {
            engine::Log::Error(engine::Str("CheatSystem: the wooden set stopped: ", error.what()));
            return;
        }
    }
}

void CheatSystem::Cheat() {
    CheatGetScrolls();
    CheatGetCrystal();
    AddWoodenSet();
}

void CheatSystem::CheatHideUi() {
    _gameUi->TriggerShowStateAllScreen();
}

void CheatSystem::CheatResetPlayerData() {
    _data->PlayerData->ResetData();
    if (_preferences)
        _preferences->DeleteAll();
    else
        engine::Log::Warning("CheatSystem: no preference store was given; nothing to clear");
}

void CheatSystem::CompleteAllTutorials() {
    auto& world = GetWorld();
    const int count = _data->PlayerData->TutrorialStates.Count();
    // Raises a request for each step without reading its stored state, so steps already completed
    // get one too.
    for (int i = 0; i < count; ++i)
        world.Add<::CompleteTutorialRequest>(
            world.NewEntity(), ::CompleteTutorialRequest{static_cast<Client::Data::TutorialStep>(i)});
}

}  // namespace Client
