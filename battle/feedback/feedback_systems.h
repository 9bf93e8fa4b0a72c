#pragma once
// Hit feedback: every damaging hit in a battle gives a medium haptic impact and a sound, a punch
// when the hero is hurt and a hit when an enemy is. No camera shake is part of it.
#include "battle/damage/damage_components.h"
#include "core/bridge/providers.h"
#include "core/services/audio/audio_service.h"
#include "core/services/vibration/vibration_service.h"
#include "data/shared/shared_data.h"
#include "data/stats/stat.h"
#include "engine/ecs/system.h"
#include "shooting/blocks/block_components.h"

namespace Client::ECS::CurrentGame::Damage {

// Update position 46. Kept as designed: the shooting level raises HittedEvent on entities of its
// own, never on the hero, so this never acts.
class HitFeelingForPlayerSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<HeroTagProvider, Mining::HittedEvent>> _heroes{this};
};

// Update position 47: the hero is hurt.
class DamageFeelingForPlayerSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<VibrationService> _vibration{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<HeroTagProvider, DamageEvent>> _heroes{this};
};

// Update position 48: an enemy is hurt; several enemies hit in one run each feel it.
class DamageFeelingForEnemySystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<VibrationService> _vibration{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<CharacterProvider, DamageEvent>,
                           engine::ecs::Exc<HeroTagProvider>>
        _enemies{this};
};

// Shakes a hit character away from its hitter, by the hit's force less the character's defence.
// The start-up registers it nowhere, so the last damaging hit's PushRequest stays on each
// character; it is built and tested for itself.
class PushSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<
        engine::ecs::Inc<CharacterProvider, Assets::Scripts::ECS::_Features::Stats::Stats, PushRequest>>
        _pushed{this};
};

}  // namespace Client::ECS::CurrentGame::Damage
