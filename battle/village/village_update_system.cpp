/*
 * Keeps the village out of sight by switching off each scene object that a BuildingProvider refers
 * to, at the start and again after a build event or a change of game state. Nothing here switches
 * one on.
 */
#include "battle/village/village_update_system.h"

#include "engine/scene/game_object.h"

namespace Client {

namespace {

// The button's scene object; the button type is only declared below the interface.
engine::GameObject* ObjectOf(const VillageUpdateSystem::ButtonRef& button) {
    // The lookup goes by id, and dynamic_cast turns both a missing object and one that is no
    // component into null, which Hide accepts.
    auto* component = dynamic_cast<engine::Component*>(engine::Object::Find(button.Id()));
    return component ? &component->GetGameObject() : nullptr;
}

void Hide(engine::GameObject* object) {
    if (object) object->SetActive(false);
}

}  // namespace

void VillageUpdateSystem::Init() {
    auto& world = GetWorld();
    for (auto e : *_buildingFilter) {
        auto& building = world.Get<BuildingProvider>(e);
        AddEmptyClickHandler(building.OpenBuildScreenButton, "OpenBuildScreenButton");
        AddEmptyClickHandler(building.OpenBuildingScreenButton, "OpenBuildingScreenButton");
    }
    UpdateVillage();
}

// The handler captures nothing, so a click after the system is gone stays harmless.
void VillageUpdateSystem::AddEmptyClickHandler(const ButtonRef& button, const char* name) {
    engine::Event<>* click = _ui->ClickEventOf(button);
    if (!click) return;
    // The key joins this system with the button's name. Removing it before adding keeps a single
    // handler on the button if Init runs again.
    const auto key = engine::HandlerKey::Named(this, name);
    click->Remove(key);
    click->Add(key, [] {});
}

void VillageUpdateSystem::Run() {
    // However many events are waiting, one pass over the buildings is enough.
    if (!_buildEventFilter->Empty() || !_gameStateChangedFilter->Empty()) UpdateVillage();
}

void VillageUpdateSystem::UpdateVillage() {
    auto& world = GetWorld();
    for (auto e : *_buildingFilter) {
        auto& building = world.Get<BuildingProvider>(e);
        Hide(building.BuidlingPlace.Get());
        for (const auto& level : building.BuidlingGoByLevel) Hide(level.Get());
        Hide(ObjectOf(building.OpenBuildScreenButton));
        Hide(ObjectOf(building.OpenBuildingScreenButton));
        Hide(building.TimerPanel.Get());
    }
}

}  // namespace Client
