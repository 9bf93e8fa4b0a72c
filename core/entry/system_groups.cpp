/*
 * Assembles the game's systems into an Update, a LateUpdate and a FixedUpdate group over one ECS
 * world. CreateSystemGroups makes the three empty groups; BuildAndInitialise then adds systems to
 * Update and FixedUpdate, names their one-frame component types, injects the shared objects and
 * initialises all three. Smaller groups, each built by its own function, are nested inside Update.
 * Systems share state through the world and the injected objects, so the order of adding is part
 * of the behaviour: a trailing number gives the place in a group, and a letter the place inside a
 * nested group, as in 10a.
 */
#include "core/entry/system_groups.h"

#include "battle/battle_systems.h"
#include "core/bridge/contact_providers.h"
#include "core/cheats/cheat_system.h"
#include "core/currency/currency.h"
#include "core/entry/coroutine_runner.h"
#include "core/factory/prefab_factory.h"
#include "core/game/game_systems.h"
#include "core/movement/spawn_point_system.h"
#include "core/movement/transform_moving.h"
#include "core/services/analytics/analytic_service.h"
#include "core/services/audio/audio_service.h"
#include "core/services/audio/audio_system.h"
#include "core/services/camera/camera_service.h"
#include "core/services/camera/slow_motion_service.h"
#include "core/services/debug/debug_service.h"
#include "core/services/time/time_manager_service.h"
#include "core/services/vfx/vfx_service.h"
#include "core/services/vfx/world_text_service.h"
#include "core/services/vibration/vibration_service.h"
#include "core/services/vibration/vibration_system.h"
#include "core/state/game_state.h"
#include "core/timers/despawn_at_timer_system.h"
#include "core/timers/timer_system.h"
#include "core/tutorial/tutorial_system.h"
#include "core/unregistered/unregistered_components.h"
#include "data/items/init_equipment_system.h"
#include "shooting/shooting_systems.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/input/user_interface_systems.h"
#include "ui/registry/game_ui.h"
#include "ui/tasks/task_systems.h"

namespace Client {

using engine::ecs::SystemGroup;
using engine::ecs::World;

namespace {
// The pointer is dereferenced for Inject, so null has to be filtered out first; a null object is
// left out without a message. T is deduced from the pointer's declared type, so an object held
// through a base-class pointer is injected as that base.
template <class T>
void InjectIfSet(SystemGroup& group, T* object) {
    if (object) group.Inject(*object);
}
}  // namespace

// FillUpdateGroup puts this group at place 12, after timers and spawning and before movement, so
// dragging comes ahead of TransformMovingSystem at 13a in the same pass.
std::unique_ptr<SystemGroup> InputSystems(World& world) {
    auto group = std::make_unique<SystemGroup>(world, "InputSystems");
    group->Add<Client::InputDragSystem>();  // 12a
    return group;
}

// Goes in at place 11, straight after the timers. DespawnAtTimerSystem comes first, so it follows
// the DespawnTimer instance at 10m and precedes the three spawning systems.
std::unique_ptr<SystemGroup> SpawnSystems(World& world) {
    auto group = std::make_unique<SystemGroup>(world, "SpawnSystems");
    group->Add<Client::DespawnAtTimerSystem>();      // 11a
    group->Add<Client::SpawnWorldSystem>();          // 11b
    group->Add<Client::SpawnShootingLevelSystem>();  // 11c
    group->Add<Client::SpawnPointSystem>();          // 11d
    return group;
}

std::unique_ptr<SystemGroup> MovementSystems(World& world) {
    auto group = std::make_unique<SystemGroup>(world, "MovementSystems");
    group->Add<Client::TransformMovingSystem>();  // 13a
    return group;
}

// TimerSystem is a template, so each timer type needs an instance and a line of its own; a new
// timer type without one has no system in this group to handle it. The group is the first of the
// nested ones: systems at place 11 or later come after all fourteen timers in a pass, while those
// at 1 to 9 come before them.
std::unique_ptr<SystemGroup> TimerSystems(World& world) {
    auto group = std::make_unique<SystemGroup>(world, "TimerSystems");
    group->Add<Client::TimerSystem<Client::EnableTimer>>();                                     // 10a
    group->Add<Client::TimerSystem<Client::DisableTimer>>();                                    // 10b
    group->Add<Client::TimerSystem<Client::EnableCanvasTimer>>();                               // 10c
    group->Add<Client::TimerSystem<Client::DisableCanvasTimer>>();                              // 10d
    group->Add<Client::TimerSystem<Client::DropMoneyTimer>>();                                  // 10e
    group->Add<Client::TimerSystem<Client::DeadDespawnTimer>>();                                // 10f
    group->Add<Client::TimerSystem<Client::StartTaskTimer>>();                                  // 10g
    group->Add<Client::TimerSystem<Client::ECS::CurrentGame::Mining::DelayTimer>>();            // 10h
    group->Add<Client::TimerSystem<Client::ECS::CurrentGame::Mining::HeroStartWorldTimer>>();   // 10i
    group->Add<Client::TimerSystem<Client::ShowSpeedUpPanelTimer>>();                           // 10j
    group->Add<Client::TimerSystem<Client::UpdateGameTemperatureTimer>>();                      // 10k
    group->Add<Client::TimerSystem<Client::ECS::CurrentGame::Hit::Systems::ReloadingTimer>>();  // 10l
    group->Add<Client::TimerSystem<Client::DespawnTimer>>();                                    // 10m
    group->Add<Client::TimerSystem<Client::ShowingEarningViewTimer>>();                         // 10n
    return group;
}

// The last of the nested groups, at place 14: its eleven screen input systems come after timers,
// spawning, dragging and movement, and before InitWorldSystem at 15.
std::unique_ptr<SystemGroup> UserInterfaceSystems(World& world) {
    auto group = std::make_unique<SystemGroup>(world, "UserInterfaceSystems");
    group->Add<Client::BattleFailedScreenInputSystem>();                           // 14a
    group->Add<Client::WorldCompleteScreenInputSystem>();                          // 14b
    group->Add<Client::ECS::_Core::Input::Systems::InventoryScreenInputSystem>();  // 14c
    group->Add<Client::ECS::_Core::Input::Systems::MergeScreenInputSystem>();      // 14d
    group->Add<Client::LevelUpScreenInputSystem>();                                // 14e
    group->Add<Client::HeroMetaUpgradeScreenInputSystem>();                        // 14f
    group->Add<Client::ChooseUpgradeScreenInputSystem>();                          // 14g
    group->Add<Client::PauseScreenInputSystem>();                                  // 14h
    group->Add<Client::GameScreenInputSystem>();                                   // 14i
    group->Add<Client::MainMenuScreenInputSystem>();                               // 14j
    group->Add<Client::SettingScreenInputSystem>();                                // 14k
    return group;
}

// BuildNestedGroups does not make this group, so it has no place among the numbered ones, and a
// caller that wants it must place and initialise it itself. The name comes from a constant, so
// code that uses TaskSystemsName follows a rename.
std::unique_ptr<SystemGroup> TaskSystems(World& world) {
    auto group = std::make_unique<SystemGroup>(world, Client::TaskSystemsName);
    group->Add<Client::StartTaskSystem>();
    group->Add<Client::InProgressTaskSystem>();
    group->Add<Client::CompleteTaskSystem>();
    group->Add<Client::UiTaskSystem>();
    return group;
}

// Ownership of the five nested groups passes to update. There are 106 places: 101 systems added
// directly and the nested groups at 10 to 14. The numbers are only comments, so a system inserted
// at 30 pushes the old 30 to 31, and the later numbers have to be changed by hand. An insertion
// before place 14 also shifts the letters' prefixes in the functions that build the nested groups.
void FillUpdateGroup(SystemGroup& update, NestedGroups nested) {
    update.Add<Client::InitGameSystem>();                                                             // 1
    update.Add<Client::ECS::CurrentGame::Equipment::Systems::InitEquipmentAndInventoryDataSystem>();  // 2
    update.Add<Client::SetGameStateSystem>();                                                         // 3
    update.Add<Client::ChangeCameraByGameStateSystem>();                                              // 4
    update.Add<Client::TutorialSystem>();                                                             // 5
    update.Add<Client::VibrationSystem>();                                                            // 6
    update.Add<Client::AudioSystem>();                                                                // 7
    update.Add<Client::CheatSystem>();                                                                // 8
    update.Add<Client::DespawnWorldSystem>();                                                         // 9
    // These five lines decide where the nested groups come, not the order in which
    // BuildNestedGroups makes them: Input is made first there but stands third here, at 12. Each
    // move empties the pointer in nested, so a group can be added only once.
    update.Add(std::move(nested.Timer));                                                              // 10
    update.Add(std::move(nested.Spawn));                                                              // 11
    update.Add(std::move(nested.Input));                                                              // 12
    update.Add(std::move(nested.Movement));                                                           // 13
    update.Add(std::move(nested.UserInterface));                                                      // 14
    update.Add<Client::InitWorldSystem>();                                                            // 15
    update.Add<Client::StartWorldSystem>();                                                           // 16
    update.Add<Client::StartWorldSoundSystem>();                                                      // 17
    update.Add<Client::InitGameStorySystem>();                                                        // 18
    update.Add<Client::InitRepeatGameStorySystem>();                                                  // 19
    update.Add<Client::CompleteRepeatGameStorySystem>();                                              // 20
    update.Add<Client::ShowWorldCompleteScreenSystem>();                                              // 21
    update.Add<Client::InitUpgradesSystem>();                                                         // 22
    update.Add<Client::InitTestUpgradesSystem>();                                                     // 23
    update.Add<Client::InitBattleWaveSystem>();                                                       // 24
    update.Add<Client::InitBattleSystem>();                                                           // 25
    update.Add<Client::InitHeroSystem>();                                                             // 26
    update.Add<Client::CompleteInitHeroSystem>();                                                     // 27
    update.Add<Client::ECS::CurrentGame::Mining::InitCharacterCanvasViewSystem>();                    // 28
    update.Add<Client::InitEnemiesSystem>();                                                          // 29
    // The hero's systems at 30 to 32 come before the enemies' at 33 to 37, and both before
    // BulletHitSystem at 38. The systems that end an enemy's turn, choose the next enemy and start
    // the next round wait until 56 to 58, after death, loot and experience at 50 to 55, and so
    // meet the world as those leave it.
    update.Add<Client::ECS::CurrentGame::Mining::HeroChooseEnemySystem>();                            // 30
    update.Add<Client::ECS::CurrentGame::Mining::HeroShootEnemySystem>();                             // 31
    update.Add<Client::ECS::CurrentGame::Mining::HeroEndTurnSystem>();                                // 32
    update.Add<Client::ECS::CurrentGame::Mining::MeleeEnemyMoveSystem>();                             // 33
    update.Add<Client::ECS::CurrentGame::Mining::MeleeEnemyMoveCompleteSystem>();                     // 34
    update.Add<Client::ECS::CurrentGame::Mining::MeleeEnemyAttackSystem>();                           // 35
    update.Add<Client::ECS::CurrentGame::Mining::MeleeEnemyAttackDelayEndTurnSystem>();               // 36
    update.Add<Client::ECS::CurrentGame::Mining::RangeEnemyAttackSystem>();                           // 37
    update.Add<Client::ECS::CurrentGame::Mining::BulletHitSystem>();                                  // 38
    update.Add<Client::DropBulletAtHitEnemyLootSystem>();                                             // 39
    // Places 40 to 49 lie between the bullet hit at 38 and DeathSystem at 50: hit, life steal,
    // stun and heal first, then the canvas update at 44, then the impact and feeling systems.
    // HealSystem at 43 is thus ahead of DeathSystem in the same pass.
    update.Add<Client::ECS::CurrentGame::Damage::CharacterHitSystem>();                               // 40
    update.Add<Client::ECS::CurrentGame::Damage::LifeStealSystem>();                                  // 41
    update.Add<Client::ECS::CurrentGame::Damage::StunSystem>();                                       // 42
    update.Add<Client::ECS::CurrentGame::Damage::HealSystem>();                                       // 43
    update.Add<Client::ECS::CurrentGame::Mining::UpdateCharacterCanvasSystem>();                      // 44
    update.Add<Client::ECS::CurrentGame::Damage::DamageCharacterImpactSystem>();                      // 45
    update.Add<Client::ECS::CurrentGame::Damage::HitFeelingForPlayerSystem>();                        // 46
    update.Add<Client::ECS::CurrentGame::Damage::DamageFeelingForPlayerSystem>();                     // 47
    update.Add<Client::ECS::CurrentGame::Damage::DamageFeelingForEnemySystem>();                      // 48
    update.Add<Client::ECS::CurrentGame::Damage::UpdateDamageWorldUiSystem>();                        // 49
    update.Add<Client::DeathSystem>();                                                                // 50
    update.Add<Client::DropEnemyLootSystem>();                                                        // 51
    update.Add<Client::GetEnemyLootSystem>();                                                         // 52
    update.Add<Client::AllEnemyLootGotSystem>();                                                      // 53
    update.Add<Client::GameOverSystem>();                                                             // 54
    update.Add<Client::GetExperienceSystem>();                                                        // 55
    update.Add<Client::ECS::CurrentGame::Mining::EnemyEndTurnSystem>();                               // 56
    update.Add<Client::ECS::CurrentGame::Mining::ChooseEnemyForTurnSystem>();                         // 57
    update.Add<Client::ECS::CurrentGame::Mining::NextRoundStartSystem>();                             // 58
    update.Add<Client::BattleCompleteSystem>();                                                       // 59
    update.Add<Client::BattleWaveCompleteSystem>();                                                   // 60
    update.Add<Client::CheckWorldCompleteSystem>();                                                   // 61
    update.Add<Client::HeroMoveToTheNextBattleFirstStepSystem>();                                     // 62
    update.Add<Client::HeroMoveToTheNextBattleSecondStepSystem>();                                    // 63
    update.Add<Client::HeroMoveCompleteSystem>();                                                     // 64
    update.Add<Client::ECS::CurrentGame::Mining::HeroCanvasTimerBehaviourSystem>();                   // 65
    update.Add<Client::StartNextBattleOrShootingLevelSystem>();                                       // 66
    // Stands apart from the other Damage systems at 40 to 49. At 67 it comes after DeathSystem at
    // 50 and the battle, wave and world completion systems at 59 to 61, so those cannot meet its
    // changes before the next pass.
    update.Add<Client::ECS::CurrentGame::Damage::PoisonSystem>();                                     // 67
    update.Add<Client::ECS::CurrentGame::Damage::BattleHpBarSystem>();                                // 68
    update.Add<Client::CalculateShootingLevelRewardSystem>();                                         // 69
    update.Add<Client::StartShootingLevelSystem>();                                                   // 70
    update.Add<Client::ShowSpeedUpPanelSystem>();                                                     // 71
    update.Add<Client::ProjectileLeaveShootingLevelDistanceSystem>();                                 // 72
    update.Add<Client::GetDropCoinsSystem>();                                                         // 73
    update.Add<Client::GetDropItemsSystem>();                                                         // 74
    update.Add<Client::DropItemSystem>();                                                             // 75
    update.Add<Client::SpawnBlocksSystem>();                                                          // 76
    update.Add<Client::UpdateBlocksLevelWithGameTemperatureSystem>();                                 // 77
    update.Add<Client::GenerateBlocksSystem>();                                                       // 78
    update.Add<Client::RandomMirrorLevelSystem>();                                                    // 79
    update.Add<Client::ShootingInputSystem>();                                                        // 80
    update.Add<Client::ProjectileReloadSystem>();                                                     // 81
    update.Add<Client::ShootProjectileSystem>();                                                      // 82
    update.Add<Client::DrawShootingTrajectorySystem>();                                               // 83
    update.Add<Client::CompleteShootingLevelSystem>();                                                // 84
    update.Add<Client::CompleteShootingLevelTransitionSystem>();                                      // 85
    update.Add<Client::DespawnShootingLevelSystem>();                                                 // 86
    update.Add<Client::StartNextShootingLevelRoundSystem>();                                          // 87
    update.Add<Client::ReturnFromShootingLevelSystem>();                                              // 88
    // The set-up systems for blocks and bonuses, 89 to 93, precede the hit systems at 94 to 96, so
    // an object set up in this pass is ready before hits are handled. Loot at 98 and 99 likewise
    // precedes DestroyBlockSystem at 100.
    update.Add<Client::InitBlockSystem>();                                                            // 89
    update.Add<Client::InitDynamiteSystem>();                                                         // 90
    update.Add<Client::InitSafeSystem>();                                                             // 91
    update.Add<Client::InitHealBonusSystem>();                                                        // 92
    update.Add<Client::InitOneMoreTurnBonusSystem>();                                                 // 93
    update.Add<Client::HitBlockSystem>();                                                             // 94
    update.Add<Client::HitHealBonusSystem>();                                                         // 95
    update.Add<Client::HitOneMoreTurnSystem>();                                                       // 96
    update.Add<Client::HitBlockFeelingSystem>();                                                      // 97
    update.Add<Client::BlockLootSystem>();                                                            // 98
    update.Add<Client::SafeLootSystem>();                                                             // 99
    update.Add<Client::DestroyBlockSystem>();                                                         // 100
    update.Add<Client::DynamiteSystem>();                                                             // 101
    // The coin and crystal calculations follow loot and destruction, and the matching interface
    // systems at 104 and 105 follow them, so the display can use the result of the same pass.
    update.Add<Client::CalculateCoinsSystem>();                                                       // 102
    update.Add<Client::CalculateCrystalSystem>();                                                     // 103
    update.Add<Client::UserInterfaceCoinsSystem>();                                                   // 104
    update.Add<Client::UserInterfaceCrystalSystem>();                                                 // 105
    update.Add<Client::UpdateGameTemperatureSystem>();                                                // 106
}

// Called once the systems are in place. HitEvent and HittedEvent are separate types and each needs
// its own entry. None of these fifteen types also stands in RegisterFixedOneFrames, which keeps
// the collision, trigger and raycast events with the group for the fixed step.
void RegisterUpdateOneFrames(SystemGroup& update) {
    update.OneFrame<Client::GameStateChangedEvent>()
        .OneFrame<Client::ECS::CurrentGame::Mining::HittedEvent>()
        .OneFrame<Client::BattleWaveCompleteEvent>()
        .OneFrame<Client::DamageEvent>()
        .OneFrame<Client::DeathEvent>()
        .OneFrame<Client::ECS::CurrentGame::Mining::HitEvent>()
        .OneFrame<Client::MovingCompleteEvent>()
        .OneFrame<Client::ProjectileOutEvent>()
        .OneFrame<Client::OnPointerUpEvent>()
        .OneFrame<Client::OnPointerDownEvent>()
        .OneFrame<Client::EarnCoinsEvent>()
        .OneFrame<Client::EarnCrystalEvent>()
        .OneFrame<Client::SpendCrystalEvent>()
        .OneFrame<Client::CheckEffectsEvent>()
        .OneFrame<Client::SpendCoinsEvent>();
}

// Injects at most one camera object: Camera wins when both are set, CameraFallback goes in only
// when Camera is null, and with neither set nothing is injected. Both group injectors call this,
// so Update and FixedUpdate make the same choice from the same GroupObjects.
void InjectCamera(SystemGroup& group, const GroupObjects& o) {
    if (o.Camera)
        group.Inject(*o.Camera);
    else
        InjectIfSet(group, o.CameraFallback);
}

// Injects into update alone, not into the nested groups one by one; they are already part of
// update when BuildAndInitialise calls this. A partial set-up may leave pointers null, provided
// that the systems it runs can do without those objects.
void InjectUpdateGroup(SystemGroup& update, const GroupObjects& o) {
    InjectIfSet(update, o.Runner);
    InjectIfSet(update, o.EventBus);
    InjectIfSet(update, o.Data);
    InjectIfSet(update, o.Ui);
    InjectIfSet(update, o.GameUi);
    InjectIfSet(update, o.SlowMotion);
    InjectIfSet(update, o.Analytic);
    InjectCamera(update, o);
    InjectIfSet(update, o.Vibration);
    InjectIfSet(update, o.Vfx);
    InjectIfSet(update, o.WorldText);
    InjectIfSet(update, o.Debug);
    InjectIfSet(update, o.Factory);
    InjectIfSet(update, o.Audio);
    InjectIfSet(update, o.TimeManager);
}

// Numbering starts again at 1, since FixedUpdate is a separate group with no nested ones.
// Projectile hits come before the bonus and gate systems.
void FillFixedGroup(SystemGroup& fixed) {
    fixed.Add<Client::ProjectileHitSystem>();           // 1
    fixed.Add<Client::ProjectileEnterInBonusSystem>();  // 2
    fixed.Add<Client::MultiGateTriggerSystem>();        // 3
}

// The leading :: takes the four collision and trigger events from the global namespace; without
// it, lookup would begin inside Client.
void RegisterFixedOneFrames(SystemGroup& fixed) {
    fixed.OneFrame<::OnCollisionEnterEvent>()
        .OneFrame<::OnCollisionStayEvent>()
        .OneFrame<::OnTriggerEnterEvent>()
        .OneFrame<::OnTriggerExitEvent>()
        .OneFrame<Client::RaycastEvent>();
}

// Passes fewer objects than Update gets: the runner, event bus, slow motion, vibration, world
// text, debug and time manager are left out. A fixed-step system that comes to need one of them
// needs a line here as well; setting the pointer in GroupObjects is not enough.
void InjectFixedGroup(SystemGroup& fixed, const GroupObjects& o) {
    InjectIfSet(fixed, o.Ui);
    InjectIfSet(fixed, o.GameUi);
    InjectIfSet(fixed, o.Data);
    InjectIfSet(fixed, o.Factory);
    InjectIfSet(fixed, o.Vfx);
    InjectIfSet(fixed, o.Audio);
    InjectCamera(fixed, o);
    InjectIfSet(fixed, o.Analytic);
}

// The groups come back filled but neither injected nor initialised; FillUpdateGroup takes them
// over from the result.
NestedGroups BuildNestedGroups(World& world) {
    NestedGroups nested;
    nested.Input = InputSystems(world);
    nested.Spawn = SpawnSystems(world);
    nested.Movement = MovementSystems(world);
    nested.Timer = TimerSystems(world);
    nested.UserInterface = UserInterfaceSystems(world);
    return nested;
}

// The caller owns the three empty groups through the result and must pass them to
// BuildAndInitialise before running them.
SystemGroups CreateSystemGroups(World& world) {
    SystemGroups groups;
    groups.Update = std::make_unique<SystemGroup>(world, UpdateGroupName);
    groups.LateUpdate = std::make_unique<SystemGroup>(world, LateUpdateGroupName);
    groups.FixedUpdate = std::make_unique<SystemGroup>(world, FixedUpdateGroupName);
    return groups;
}

// Call this once for a set of groups, as a second call would add the same systems again. The world
// must be the one that the groups were created with: it is used here only to build the nested
// groups, and another one would split Update across two worlds. In a group the order is systems,
// one-frame types, objects, then Init, so that Init meets a complete group. Update is initialised
// before FixedUpdate gets its first system, so set-up code in Update cannot count on the fixed
// systems.
void BuildAndInitialise(SystemGroup& update, SystemGroup& lateUpdate, SystemGroup& fixedUpdate, World& world,
                        const GroupObjects& objects) {
    FillUpdateGroup(update, BuildNestedGroups(world));
    RegisterUpdateOneFrames(update);
    InjectUpdateGroup(update, objects);
    update.Init();

    // LateUpdate gets no systems or objects here, but it is still initialised, so the caller can
    // treat the three groups alike.
    lateUpdate.Init();

    FillFixedGroup(fixedUpdate);
    RegisterFixedOneFrames(fixedUpdate);
    InjectFixedGroup(fixedUpdate, objects);
    fixedUpdate.Init();
}

}  // namespace Client
