#pragma once
// Coins (PlayerData.Currency) and crystals (PlayerData.Crystals) change only through requests.
// Two systems apply them, all additions of a run before all subtractions, and raise one event
// per request; two more refresh the displays on those events. A request of 0 changes nothing
// and only refreshes the displays.
#include "core/game/game_screens_port.h"
#include "data/shared/shared_data.h"
#include "engine/core/math.h"
#include "engine/ecs/system.h"
#include "engine/scene/transform.h"

namespace Client {

struct AddCoinsRequest {
    double Value = 0;
};
struct SubtractCoinsRequest {
    double Value = 0;
};
struct AddCrystalRequest {
    double Value = 0;
};
struct SubtractCrystalRequest {
    double Value = 0;
};
struct EarnCoinsEvent {
    double Value = 0;
};
struct SpendCoinsEvent {
    double Value = 0;
};
struct EarnCrystalEvent {
    double Value = 0;
};
struct SpendCrystalEvent {
    double Value = 0;
};

// Declared for an earnings text at a point; nothing makes or reads it.
struct CreateEarnViewRequest {
    double Value = 0;
    engine::Transform* SpawnPoint = nullptr;
    engine::Vector3 Offset;
};

// Update position 102.
class CalculateCoinsSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<AddCoinsRequest>> _addFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<SubtractCoinsRequest>> _subtractFilter{this};
};

// Update position 103.
class CalculateCrystalSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<AddCrystalRequest>> _addFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<SubtractCrystalRequest>> _subtractFilter{this};
};

// Update position 104: the coin texts show the coins won in the current world.
class UserInterfaceCoinsSystem final : public engine::ecs::ReactiveSystem {
public:
    void Init() override;
    void Run() override;

private:
    void UpdateTexts();
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::FilterRef<engine::ecs::Inc<EarnCoinsEvent>> _earnEventFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<SpendCoinsEvent>> _spendEventFilter{this};
};

// Update position 105: the main menu's crystal text.
class UserInterfaceCrystalSystem final : public engine::ecs::ReactiveSystem {
public:
    void Init() override;
    void Run() override;

private:
    void UpdateText();
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::FilterRef<engine::ecs::Inc<EarnCrystalEvent>> _earnEventFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<SpendCrystalEvent>> _spendEventFilter{this};
};

}  // namespace Client
