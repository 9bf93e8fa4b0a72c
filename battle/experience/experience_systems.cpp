#include "battle/experience/experience_systems.h"

#include "battle/story/story_requests.h"
#include "core/currency/currency.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/services/analytics.h"

namespace Client {

int LevelUp(::Data::PlayerData& player, ::Data::RuntimeData& runtime) {
    int levels = 0;
    for (;;) {
        const int need = runtime.ExperienceToNextLevel();
        // A need of 0 or less would take nothing off and raise levels for ever.
        if (need <= 0) {
            engine::Log::Warning(engine::Str("LevelUp: hero level ", player.HeroLevel, " needs ", need,
                                             " experience for the next; the level stays as the cap"));
            break;
        }
        if (player.Experience < static_cast<float>(need)) break;
        player.Experience -= static_cast<float>(need);
        player.HeroLevel += 1;
        runtime.IsGotLevelUp = true;
        ++levels;
    }
    return levels;
}

// ---- GetExperienceSystem -----------------------------------------------------------------------

void GetExperienceSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_requests) {
        _data->PlayerData->EarnedInCurrentWorldXp += world.Get<GetExperienceRequest>(e).Value;
        world.Destroy(e);
    }
}

// ---- CheckWorldCompleteSystem ------------------------------------------------------------------

void CheckWorldCompleteSystem::Run() {
    for (auto e : *_events) {
        (void)e;
        if (_debug) _debug->LogSystemWork(*this);
        // The battle index has already moved past the boss battle, so this holds only after it.
        if (_data->RuntimeData->IsWorldBossBattle()) CompleteWorld();
    }
}

void CheckWorldCompleteSystem::CompleteWorld() {
    auto& world = GetWorld();
    ::Data::PlayerData& player = *_data->PlayerData;
    engine::services::Analytics::Level(player.WorldIdx).Complete();

    player.ShootingLevelIdx = 0;
    player.WaveIdx = 0;
    player.BattleIdx = 0;
    player.Projectiles = 0;
    player.IsLastWorldCompleted = true;
    player.WorldIdx += 1;
    player.EventWorldIdx += 1;
    player.Experience += static_cast<float>(player.EarnedInCurrentWorldXp);
    // Past the last world the player goes on in a random one, the completed world included.
    const int worlds = static_cast<int>(_data->StaticData->Worlds.size());
    if (player.WorldIdx > worlds - 1) player.WorldIdx = engine::Random::Range(0, worlds);

    // The coins and the end scene are banked on entities of their own, outside the world: a
    // teardown before they are handled must not take the completed world's rewards with it.
    world.Add(world.NewEntity(), AddCoinsRequest{player.EarnedInCurrentWorldCurrency});
    LevelUp(player, *_data->RuntimeData);
    world.Add<CompleteRepeatGameStoryRequest>(world.NewEntity());
}

}  // namespace Client
