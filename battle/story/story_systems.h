#pragma once
// The story scenes: the intro before the player's first world (a wedding picture, and the boss
// who loves and then steals the bride before the hero rides in), the story boss that stands
// beside the boss battle with the looks of the next world's boss, and the end scene of a
// completed world (the steal, then "win" and the world-complete screen). All of them use the
// boss record StaticData.BossEnemyData, whose template holds one animator per world type.
#include "battle/story/story_components.h"
#include "battle/story/story_requests.h"
#include "battle/world/world_components.h"
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/game/game_screens_port.h"
#include "core/services/audio/audio_service.h"
#include "core/services/debug/debug_service.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace engine::anim {
class SkeletonAnimation;
}
namespace Data {
class EnemyData;
}
namespace Client::Data {
class StaticData;
}

namespace Client {

// Readies a spawned boss template as a story character: its canvas hidden, only animator k's
// object active, wearing skin "Enemy_<skinNumber>" from its set-up pose (no skin for a negative
// number), and no longer an enemy (EnemyTagProvider removed). Animator k, or null with an error
// when the template has none there.
engine::anim::SkeletonAnimation* PrepareStoryCharacter(engine::ecs::World& world,
                                                       engine::ecs::Entity character, int k, int skinNumber);

// The skin number at `index` of the boss's skins for the world type, the index lowered to the
// list's last; -1, with an error, when the type has no skins.
int StorySkinNumber(const ::Data::EnemyData& boss, int worldType, int index);

// How the story boss of a world's boss battle looks: the next world's type (0 after 5), the
// skin of its list at the current world's difficulty (lowered to the list's last), and as level
// the next world's Id (world 0's past the table's end).
struct StoryBossLook {
    int Animator = 0;
    int Difficulty = 0;
    int Skin = -1;
    int Level = 0;
};
StoryBossLook NextStoryBossLook(const Data::StaticData& statics, int worldIdx);

// Update position 18: the intro; the world starts when it is over.
class InitGameStorySystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    void PlayIntro(const WorldProvider& points);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::FilterRef<engine::ecs::Inc<InitGameStoryRequest>> _requests{this};
    engine::ecs::FilterRef<engine::ecs::Inc<BattleViewProvider>> _battleViews{this};
    engine::ecs::FilterRef<engine::ecs::Inc<WorldProvider, CurrentWorldTag>> _worlds{this};
};

// Update position 19: the story boss beside the section of the boss battle, 1.5 s into the ride.
class InitRepeatGameStorySystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    void SpawnStoryBoss(engine::Transform& point);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::FilterRef<engine::ecs::Inc<InitRepeatGameStoryRequest>> _requests{this};
};

// Update position 20: the end scene of a completed world, then the screen request.
class CompleteRepeatGameStorySystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<CompleteRepeatGameStoryRequest>> _requests{this};
};

// Update position 21: "win" and the world-complete screen.
class ShowWorldCompleteScreenSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<ShowWorldCompleteScreenRequest>,
                           engine::ecs::Exc<Timer<DelayTimer>>>
        _requests{this};
};

}  // namespace Client
