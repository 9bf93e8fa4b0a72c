#pragma once
// The canvas above every character (a health bar with a trailing highlight, the health as a
// number, an armour badge with the defence in percent), the heads-up boss bar in the boss battle,
// the battle's progress bar as the enemies lose health, and the floating damage numbers.
#include "battle/canvas/canvas_components.h"
#include "battle/damage/damage_components.h"
#include "core/bridge/providers.h"
#include "core/factory/shared_components.h"
#include "core/game/game_screens_port.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client::ECS::CurrentGame::Mining {

// Update position 28: a character's canvas is filled once its set-up is done.
class InitCharacterCanvasViewSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<CharacterProvider, InitedMarker>,
                           engine::ecs::Exc<InitedCharacterCanvasMarker>>
        _characters{this};
};

// Update position 44, after the hits and heals: the canvas follows the character's health and
// defence; in the boss battle the heads-up boss bar follows every character but the hero.
class UpdateCharacterCanvasSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::FilterRef<engine::ecs::Inc<CharacterProvider, UpdateCharacterCanvasRequest>> _characters{
        this};
};

// Update position 65: the hero's canvas timers.
class HeroCanvasTimerBehaviourSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<
        engine::ecs::Inc<HeroTagProvider, CharacterProvider, TimerDoneEvent<DisableCanvasTimer>>>
        _disabled{this};
    engine::ecs::FilterRef<
        engine::ecs::Inc<HeroTagProvider, CharacterProvider, TimerDoneEvent<EnableCanvasTimer>>>
        _enabled{this};
};

}  // namespace Client::ECS::CurrentGame::Mining

namespace Client::ECS::CurrentGame::Damage {

// Update position 49: each damage number is written once: "-" and the whole damage, larger and
// red for a critical hit, purple for poison, white otherwise.
class UpdateDamageWorldUiSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<WorldUiTextProvider, DamageWorldUiData>,
                           engine::ecs::Exc<InitedMarker>>
        _numbers{this};
};

// Update position 68: the battle's progress bar moves as the enemies lose health.
class BattleHpBarSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::FilterRef<engine::ecs::Inc<EnemyTagProvider, DamageEvent>> _hitEnemies{this};
};

}  // namespace Client::ECS::CurrentGame::Damage
