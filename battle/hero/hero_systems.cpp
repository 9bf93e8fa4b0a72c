/*
 * Runs the hero's ride through a world mostly as a chain of timers, where one system sets the
 * timer that the next one waits for. InitHeroSystem starts the ride-in, and CompleteInitHeroSystem
 * then gives the hero its first turn. Between battles the first step puts two timers on the battle
 * view: the shorter leads to the second step, which swaps the battle section, the longer to the
 * landing, which sets the delay before the next turn or shooting level. The steps share the two
 * section handlers and move them between x = offset, 0 and -offset.
 */
#include "battle/hero/hero_systems.h"

#include <algorithm>

#include "battle/hero/hero_view.h"
#include "battle/story/story_requests.h"
#include "battle/turns/hero_turn.h"
#include "battle/turns/turn_components.h"
#include "battle/world/enemy_points.h"
#include "battle/world/pending_request.h"
#include "battle/world/spawn_checks.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/animations.h"
#include "data/static/balance_data.h"
#include "data/static/sounds.h"
#include "data/static/static_data.h"
#include "engine/tween/scene_tweens.h"
#include "shooting/level/level_requests.h"

namespace Client {

using engine::ecs::Entity;
using engine::tween::Ease;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;

namespace {

constexpr float kHeroRideInTime = 1.0f;
constexpr float kWeddingArtLeaveTime = 2.0f;
// Twice kSectionSlideTime: the first slide fills 0 to 1.5 s of the ride and the second 1.5 to 3 s,
// so the landing comes as the second ends. Change the two together.
constexpr float kRideTime = 3.0f;
constexpr float kSectionSlideTime = 1.5f;
constexpr float kTurnAfterLanding = 1.0f;
// Kept as designed: how far the background moves at the ride-in and at each ride.
constexpr float kRideInBackgroundShift = -10.2f;
constexpr float kRideBackgroundShift = -20.4f;

// The transform's world position with x replaced and z at 0.
engine::Vector3 AtX(const engine::Transform& t, float x) {
    return {x, t.Position().y, 0.0f};
}

void Place(engine::Transform& t, float x) {
    t.SetPosition(AtX(t, x));
}

void SlideTo(engine::Transform& t, float x, float seconds) {
    // The target takes its y from the moment of the call, and its z is 0.
    engine::tween::MoveTo(t, AtX(t, x), seconds).SetEase(Ease::Linear);
}

// The record of the world that is built; a battle view exists only in a world the index names.
const ::Data::WorldData& CurrentWorld(const Data::Core::SharedData& data) {
    // at() throws for an index outside the list, a negative one included, since the cast makes it
    // huge.
    return data.StaticData->Worlds.at(static_cast<std::size_t>(data.PlayerData->WorldIdx));
}

float SectionOffset(const Data::Core::SharedData& data) {
    return data.BalanceData->BackgroundOffset.x;
}

void PlayWindVfx(const BattleViewProvider& view, bool play) {
    if (engine::anim::ParticleEffect* wind = view.WindVfx.Get()) play ? wind->Play() : wind->Stop();
}

}  // namespace

// ---- InitHeroSystem ----------------------------------------------------------------------------

void InitHeroSystem::Run() {
    ::Data::RuntimeData& runtime = *_data->RuntimeData;
    // The hero's delay event is left alone in any other game state.
    if (runtime.CurrentGameStateType != Data::GameStateType::InBattle) return;
    auto& world = GetWorld();
    ::Data::PlayerData& player = *_data->PlayerData;
    const float offset = SectionOffset(*_data);
    for (auto v : *_battleViews) {
        const auto& view = world.Get<BattleViewProvider>(v);
        for (auto hero : *_heroes) {
            runtime.HeroEntity = hero;
            // The in-run upgrades of the world before are gone, on a resume too.
            player.UpgradesLevel = {};
            // After the clearing, every listed upgrade type gets an explicit entry at level 0.
            for (const auto& upgrade : _data->StaticData->AllUpgrades)
                player.UpgradesLevel.Set(upgrade.UpgradeType, 0);
            player.BattleUpgrades = {};
            // Stays below the reset, so the stats are worked out with the old world's upgrades
            // already cleared.
            world.Add<StatsComponent>(hero).Value = runtime.CalculateHeroStats();
            // CompleteInitHeroSystem waits for this timer. While it runs, the filter of this
            // system leaves the hero out, so the set-up cannot start twice.
            world.Add<Timer<HeroStartWorldTimer>>(hero, {kHeroRideInTime});

            // With an offset of 20, the battle section comes to rest at 0 and the run section at
            // -20.
            SlideTo(*view.BattleSectionHandler, 0.0f, kHeroRideInTime);
            SlideTo(*view.RunSectionHandler, -offset, kHeroRideInTime);
            engine::tween::MoveBy(*view.BackgroundHandler, {kRideInBackgroundShift, 0.0f, 0.0f},
                                  kHeroRideInTime);
            if (const auto* points = world.TryGet<WorldProvider>(_worlds->First())) {
                engine::Transform& wedding = *points->WeddingArtSpawnPoint;
                // An absolute x, unlike the background's relative move, and reached in 2 s, so the
                // art is still moving 1 s after the ride-in ends.
                engine::tween::MoveTo(wedding, AtX(wedding, kRideInBackgroundShift), kWeddingArtLeaveTime);
            }
            PlayWindVfx(view, true);
            if (const auto* layers = world.TryGet<ParallaxProvider>(_layers->First())) StartLayers(*layers);
        }
    }
}

// ---- CompleteInitHeroSystem --------------------------------------------------------------------

void CompleteInitHeroSystem::Run() {
    auto& world = GetWorld();
    for (auto hero : *_heroes) {
        const auto& character = world.Get<CharacterProvider>(hero);
        if (auto* skeleton = HeroAnimator(character))
            skeleton->SetAnimation(0, Data::Animations::IsIdle, true);
        if (const auto* layers = world.TryGet<ParallaxProvider>(_layers->First())) StopLayers(*layers);
        if (const auto* view = world.TryGet<BattleViewProvider>(_battleViews->First()))
            PlayWindVfx(*view, false);
        SetCanvasShown(character, true);
        // The first turn of the world starts when the delay ends.
        world.Add<Timer<DelayTimer>>(hero, {_data->BalanceData->HeroTurnDelayTime});
        // The hero holds the turn from now on, while the delay is still running.
        world.Add<MyTurn>(hero);
        // InitHeroSystem listens for the same DelayTimer event on the hero; without this marker,
        // the end of the delay set above would start the whole set-up again.
        world.Add<InitedMarker>(hero);
    }
}

// ---- HeroMoveToTheNextBattleFirstStepSystem ----------------------------------------------------

void HeroMoveToTheNextBattleFirstStepSystem::Run() {
    auto& world = GetWorld();
    const float offset = SectionOffset(*_data);
    for (auto request : *_requests) {
        // Used up even when there is no battle view or hero, so an old request cannot start a ride
        // later.
        world.Destroy(request);
        for (auto v : *_battleViews) {
            const auto& view = world.Get<BattleViewProvider>(v);
            for (auto hero : *_heroes) {
                if (_debug) _debug->LogSystemWork(*this);
                // The won battle's section leaves to the left while the run section comes in.
                Place(*view.BattleSectionHandler, 0.0f);
                // The run section may still rest at -offset from the ride-in, so it jumps to the
                // right side first. With an offset of 20 it then slides from 20 to 0 while the
                // battle section goes from 0 to -20.
                Place(*view.RunSectionHandler, offset);
                SlideTo(*view.BattleSectionHandler, -offset, kSectionSlideTime);
                SlideTo(*view.RunSectionHandler, 0.0f, kSectionSlideTime);
                // A relative move: the background keeps drifting left from ride to ride.
                engine::tween::MoveBy(*view.BackgroundHandler, {kRideBackgroundShift, 0.0f, 0.0f}, kRideTime);
                _ui->GetGameScreen().ShowJourneyInProgressText();
                PlayWindVfx(view, true);
                if (const auto* layers = world.TryGet<ParallaxProvider>(_layers->First()))
                    StartLayers(*layers);
                // Both timers sit on the battle view and start together. This one ends at 3 s and
                // brings HeroMoveCompleteSystem; the next ends at 1.5 s and brings the second
                // step.
                world.Add<Timer<StartTaskTimer>>(v, {kRideTime});
                world.Add<Timer<ReloadingTimer>>(v, {kSectionSlideTime});
                if (auto* skeleton = HeroAnimator(world.Get<CharacterProvider>(hero)))
                    skeleton->SetAnimation(0, Data::Animations::IsWalkHorse, true);
                // HeroMoveCompleteSystem stops this sound at the landing.
                _audioService->Play(Data::Sounds::HorseRunSound);
                // The ride segment after the battle just won; at a wave's first battle, segment 0.
                _ui->GetGameScreen().UpdateMoveProgressBar(std::max(_data->PlayerData->BattleIdx - 1, 0),
                                                           kRideTime);
            }
        }
    }
}

// ---- HeroMoveToTheNextBattleSecondStepSystem ---------------------------------------------------

void HeroMoveToTheNextBattleSecondStepSystem::Run() {
    auto& world = GetWorld();
    const float offset = SectionOffset(*_data);
    for (auto v : *_battleViews) {
        const ::Data::WorldData& record = CurrentWorld(*_data);
        const auto& view = world.Get<BattleViewProvider>(v);
        engine::Transform& sectionHandler = *view.BattleSectionHandler;
        engine::Transform& runHandler = *view.RunSectionHandler;
        if (_debug) _debug->LogSystemWork(*this);
        // The enemies of the next battle appear on the section made below and ride in with it.
        const Entity next = RaiseWorldRequest<InitBattleRequest>(world);
        world.Add<IncrementRequest>(next);
        // The old section goes before the new one is spawned; with two of them in the filter,
        // First could name either.
        _prefabFactory->Despawn(_sections->First());
        // The old points must go before CreateEnemyPoints adds those of the new section, or the
        // two sets would mix.
        for (auto point : *_points) _prefabFactory->Despawn(point);
        // The first step's slides end at about this moment. One still running would pull its
        // handler against the new slides below.
        engine::tween::Kill(sectionHandler);
        engine::tween::Kill(runHandler);
        // Moves the emptied handler from the left side to the right before the spawn, which takes
        // the handler's position.
        Place(sectionHandler, offset);
        const Entity section = _prefabFactory->Spawn(record.BattleSectionPrefab, sectionHandler.Position(),
                                                     engine::Quaternion::Identity(), &sectionHandler);
        // Without a positions provider no enemy points are made, but the ride itself goes on.
        if (const auto* positions = RequireProvider<BattlePositionsProvider>(
                world, section, record.BattleSectionPrefab, "HeroMoveToTheNextBattleSecondStepSystem"))
            CreateEnemyPoints(world, *positions);
        // Before the boss battle, the story request carries the section handler that is about to
        // slide in.
        if (_data->RuntimeData->IsWorldBossBattle())
            RaiseWorldRequest<InitRepeatGameStoryRequest>(world, {&sectionHandler});
        // The mirror of the first step: the battle section goes from offset to 0 and the run
        // section from 0 to -offset, both done as the 3 s ride ends.
        SlideTo(sectionHandler, 0.0f, kSectionSlideTime);
        SlideTo(runHandler, -offset, kSectionSlideTime);
    }
}

// ---- HeroMoveCompleteSystem --------------------------------------------------------------------

void HeroMoveCompleteSystem::Run() {
    auto& world = GetWorld();
    const float offset = SectionOffset(*_data);
    for (auto v : *_battleViews) {
        const ::Data::WorldData& record = CurrentWorld(*_data);
        const auto& view = world.Get<BattleViewProvider>(v);
        engine::Transform& runHandler = *view.RunSectionHandler;
        for (auto hero : *_heroes) {
            if (_debug) _debug->LogSystemWork(*this);
            _ui->GetGameScreen().HideJourneyInProgressText();
            float goGround = 0.0f;
            // Without a skeleton goGround stays 0, and the canvas timer below is set with no wait.
            if (auto* skeleton = HeroAnimator(world.Get<CharacterProvider>(hero))) {
                goGround = skeleton->AnimationDuration(Data::Animations::IsGoGround);
                skeleton->SetAnimation(0, Data::Animations::IsGoGround, false);
                // The idle is queued behind the landing by its length: for a landing of 0.8 s,
                // both the idle and the canvas timer come 0.8 s from now.
                skeleton->AddAnimation(0, Data::Animations::IsIdle, true, goGround);
            }
            world.Add<Timer<EnableCanvasTimer>>(hero, {goGround});
            // The old run section must go before the new one is spawned under the same handler,
            // since child 0 is taken to be the section in use.
            if (runHandler.ChildCount() > 0) _prefabFactory->Despawn(runHandler.GetChild(0)->GetGameObject());
            if (const auto* layers = world.TryGet<ParallaxProvider>(_layers->First())) StopLayers(*layers);
            // Back to the right side, out of the battle section's place, so the new run section is
            // spawned where the next ride begins.
            Place(runHandler, offset);
            PlayWindVfx(view, false);
            _audioService->Stop(Data::Sounds::HorseRunSound);
            _prefabFactory->SpawnGo(record.RunSectionPrefab, runHandler.Position(),
                                    engine::Quaternion::Identity(), &runHandler);
            // Set on the battle view, not the hero: StartNextBattleOrShootingLevelSystem listens
            // there, while the hero's own DelayTimer belongs to its turns.
            world.Add<Timer<DelayTimer>>(v, {kTurnAfterLanding});
        }
    }
}

// ---- StartNextBattleOrShootingLevelSystem ------------------------------------------------------

bool IsShootingLevelDue(const Data::Core::SharedData& data) {
    const ::Data::RuntimeData& runtime = *data.RuntimeData;
    // The wave check leaves out the start of a world: the first battle of wave 0 has no level
    // before it, the first battle of wave 1 does.
    return runtime.IsLastBattlePlusOne() || (runtime.IsFirstBattle() && data.PlayerData->WaveIdx != 0) ||
           runtime.IsWorldBossBattle();
}

void StartNextBattleOrShootingLevelSystem::Run() {
    auto& world = GetWorld();
    for (auto v : *_battleViews) {
        (void)v;
        for (auto hero : *_heroes) {
            // When a level is due, the hero gets no turn here.
            if (IsShootingLevelDue(*_data)) {
                // The battle resumes once the player has picked an in-run upgrade after the level.
                RaiseWorldRequest<SpawnShootingLevelRequest>(world);
                RaiseWorldRequest<StartShootingLevelRequest>(world);
            } else {
                BeginHeroTurn(world, hero, _data->BalanceData->HeroTurnDelayTime);
            }
        }
    }
}

}  // namespace Client
