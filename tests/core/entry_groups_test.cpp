// The three system groups: every position, nested member, one-run type and injected object in
// the order the game relies on, and the order of the initialise operations at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_systems.h"
#include "core/bridge/contact_providers.h"
#include "core/currency/currency.h"
#include "core/state/game_state.h"
#include "engine/services/developer_panel.h"
#include "entry_test_fixture.h"
#include "shooting/shooting_systems.h"

namespace {

using engine::ecs::SystemGroup;

// Pins the make-up of the game's update, late and fixed groups by comparing the groups that are
// built with tables written out by hand. The tables give the systems, the event types deleted at
// the end of a run, and the injected objects; one test walks the update table row by row, others
// compare whole lists. The remaining tests look at effects: what initialising leaves behind before
// the first run, and how long raised events live. Order counts in the lists, so moving a system in
// the game means moving its row here.
struct Position {
    const char* Pos;   // "10" for a nested group, "10a" for its members
    const char* Name;  // full system name, or the nested group's name
    const char* Ops;   // I = initialise, R = run; empty for a nested group
};

// The update group in run order.
const std::vector<Position> kUpdateGroup = {
    {"1", "Client::InitGameSystem", "I"},
    {"2", "Client::ECS::CurrentGame::Equipment::Systems::InitEquipmentAndInventoryDataSystem", "I"},
    {"3", "Client::SetGameStateSystem", "R"},
    {"4", "Client::ChangeCameraByGameStateSystem", "R"},
    {"5", "Client::TutorialSystem", "IR"},
    {"6", "Client::VibrationSystem", "I"},
    {"7", "Client::AudioSystem", "IR"},
    {"8", "Client::CheatSystem", "IR"},
    {"9", "Client::DespawnWorldSystem", "R"},
    {"10", "TimerSystems", ""},
    {"10a", "Client::TimerSystem<Client::EnableTimer>", "R"},
    {"10b", "Client::TimerSystem<Client::DisableTimer>", "R"},
    {"10c", "Client::TimerSystem<Client::EnableCanvasTimer>", "R"},
    {"10d", "Client::TimerSystem<Client::DisableCanvasTimer>", "R"},
    {"10e", "Client::TimerSystem<Client::DropMoneyTimer>", "R"},
    {"10f", "Client::TimerSystem<Client::DeadDespawnTimer>", "R"},
    {"10g", "Client::TimerSystem<Client::StartTaskTimer>", "R"},
    {"10h", "Client::TimerSystem<Client::ECS::CurrentGame::Mining::DelayTimer>", "R"},
    {"10i", "Client::TimerSystem<Client::ECS::CurrentGame::Mining::HeroStartWorldTimer>", "R"},
    {"10j", "Client::TimerSystem<Client::ShowSpeedUpPanelTimer>", "R"},
    {"10k", "Client::TimerSystem<Client::UpdateGameTemperatureTimer>", "R"},
    {"10l", "Client::TimerSystem<Client::ECS::CurrentGame::Hit::Systems::ReloadingTimer>", "R"},
    {"10m", "Client::TimerSystem<Client::DespawnTimer>", "R"},
    {"10n", "Client::TimerSystem<Client::ShowingEarningViewTimer>", "R"},
    {"11", "SpawnSystems", ""},
    {"11a", "Client::DespawnAtTimerSystem", "R"},
    {"11b", "Client::SpawnWorldSystem", "R"},
    {"11c", "Client::SpawnShootingLevelSystem", "R"},
    {"11d", "Client::SpawnPointSystem", "R"},
    {"12", "InputSystems", ""},
    {"12a", "Client::InputDragSystem", "IR"},
    {"13", "MovementSystems", ""},
    {"13a", "Client::TransformMovingSystem", "R"},
    {"14", "UserInterfaceSystems", ""},
    {"14a", "Client::BattleFailedScreenInputSystem", "I"},
    {"14b", "Client::WorldCompleteScreenInputSystem", "I"},
    {"14c", "Client::ECS::_Core::Input::Systems::InventoryScreenInputSystem", "I"},
    {"14d", "Client::ECS::_Core::Input::Systems::MergeScreenInputSystem", "I"},
    {"14e", "Client::LevelUpScreenInputSystem", "I"},
    {"14f", "Client::HeroMetaUpgradeScreenInputSystem", "I"},
    {"14g", "Client::ChooseUpgradeScreenInputSystem", "I"},
    {"14h", "Client::PauseScreenInputSystem", "I"},
    {"14i", "Client::GameScreenInputSystem", "I"},
    {"14j", "Client::MainMenuScreenInputSystem", "I"},
    {"14k", "Client::SettingScreenInputSystem", "I"},
    {"15", "Client::InitWorldSystem", "R"},
    {"16", "Client::StartWorldSystem", "R"},
    {"17", "Client::StartWorldSoundSystem", "R"},
    {"18", "Client::InitGameStorySystem", "R"},
    {"19", "Client::InitRepeatGameStorySystem", "R"},
    {"20", "Client::CompleteRepeatGameStorySystem", "R"},
    {"21", "Client::ShowWorldCompleteScreenSystem", "R"},
    {"22", "Client::InitUpgradesSystem", "R"},
    {"23", "Client::InitTestUpgradesSystem", "R"},
    {"24", "Client::InitBattleWaveSystem", "R"},
    {"25", "Client::InitBattleSystem", "R"},
    {"26", "Client::InitHeroSystem", "R"},
    {"27", "Client::CompleteInitHeroSystem", "R"},
    {"28", "Client::ECS::CurrentGame::Mining::InitCharacterCanvasViewSystem", "R"},
    {"29", "Client::InitEnemiesSystem", "R"},
    {"30", "Client::ECS::CurrentGame::Mining::HeroChooseEnemySystem", "R"},
    {"31", "Client::ECS::CurrentGame::Mining::HeroShootEnemySystem", "R"},
    {"32", "Client::ECS::CurrentGame::Mining::HeroEndTurnSystem", "R"},
    {"33", "Client::ECS::CurrentGame::Mining::MeleeEnemyMoveSystem", "R"},
    {"34", "Client::ECS::CurrentGame::Mining::MeleeEnemyMoveCompleteSystem", "R"},
    {"35", "Client::ECS::CurrentGame::Mining::MeleeEnemyAttackSystem", "R"},
    {"36", "Client::ECS::CurrentGame::Mining::MeleeEnemyAttackDelayEndTurnSystem", "R"},
    {"37", "Client::ECS::CurrentGame::Mining::RangeEnemyAttackSystem", "R"},
    {"38", "Client::ECS::CurrentGame::Mining::BulletHitSystem", "R"},
    {"39", "Client::DropBulletAtHitEnemyLootSystem", "R"},
    {"40", "Client::ECS::CurrentGame::Damage::CharacterHitSystem", "R"},
    {"41", "Client::ECS::CurrentGame::Damage::LifeStealSystem", "R"},
    {"42", "Client::ECS::CurrentGame::Damage::StunSystem", "R"},
    {"43", "Client::ECS::CurrentGame::Damage::HealSystem", "R"},
    {"44", "Client::ECS::CurrentGame::Mining::UpdateCharacterCanvasSystem", "R"},
    {"45", "Client::ECS::CurrentGame::Damage::DamageCharacterImpactSystem", "R"},
    {"46", "Client::ECS::CurrentGame::Damage::HitFeelingForPlayerSystem", "R"},
    {"47", "Client::ECS::CurrentGame::Damage::DamageFeelingForPlayerSystem", "R"},
    {"48", "Client::ECS::CurrentGame::Damage::DamageFeelingForEnemySystem", "R"},
    {"49", "Client::ECS::CurrentGame::Damage::UpdateDamageWorldUiSystem", "R"},
    {"50", "Client::DeathSystem", "R"},
    {"51", "Client::DropEnemyLootSystem", "R"},
    {"52", "Client::GetEnemyLootSystem", "R"},
    {"53", "Client::AllEnemyLootGotSystem", "R"},
    {"54", "Client::GameOverSystem", "R"},
    {"55", "Client::GetExperienceSystem", "R"},
    {"56", "Client::ECS::CurrentGame::Mining::EnemyEndTurnSystem", "R"},
    {"57", "Client::ECS::CurrentGame::Mining::ChooseEnemyForTurnSystem", "R"},
    {"58", "Client::ECS::CurrentGame::Mining::NextRoundStartSystem", "R"},
    {"59", "Client::BattleCompleteSystem", "R"},
    {"60", "Client::BattleWaveCompleteSystem", "R"},
    {"61", "Client::CheckWorldCompleteSystem", "R"},
    {"62", "Client::HeroMoveToTheNextBattleFirstStepSystem", "R"},
    {"63", "Client::HeroMoveToTheNextBattleSecondStepSystem", "R"},
    {"64", "Client::HeroMoveCompleteSystem", "R"},
    {"65", "Client::ECS::CurrentGame::Mining::HeroCanvasTimerBehaviourSystem", "R"},
    {"66", "Client::StartNextBattleOrShootingLevelSystem", "R"},
    {"67", "Client::ECS::CurrentGame::Damage::PoisonSystem", "R"},
    {"68", "Client::ECS::CurrentGame::Damage::BattleHpBarSystem", "R"},
    {"69", "Client::CalculateShootingLevelRewardSystem", "R"},
    {"70", "Client::StartShootingLevelSystem", "R"},
    {"71", "Client::ShowSpeedUpPanelSystem", "R"},
    {"72", "Client::ProjectileLeaveShootingLevelDistanceSystem", "R"},
    {"73", "Client::GetDropCoinsSystem", "IR"},
    {"74", "Client::GetDropItemsSystem", "R"},
    {"75", "Client::DropItemSystem", "R"},
    {"76", "Client::SpawnBlocksSystem", "R"},
    {"77", "Client::UpdateBlocksLevelWithGameTemperatureSystem", "R"},
    {"78", "Client::GenerateBlocksSystem", "R"},
    {"79", "Client::RandomMirrorLevelSystem", "R"},
    {"80", "Client::ShootingInputSystem", "R"},
    {"81", "Client::ProjectileReloadSystem", "R"},
    {"82", "Client::ShootProjectileSystem", "R"},
    {"83", "Client::DrawShootingTrajectorySystem", "R"},
    {"84", "Client::CompleteShootingLevelSystem", "R"},
    {"85", "Client::CompleteShootingLevelTransitionSystem", "R"},
    {"86", "Client::DespawnShootingLevelSystem", "R"},
    {"87", "Client::StartNextShootingLevelRoundSystem", "R"},
    {"88", "Client::ReturnFromShootingLevelSystem", "R"},
    {"89", "Client::InitBlockSystem", "R"},
    {"90", "Client::InitDynamiteSystem", "R"},
    {"91", "Client::InitSafeSystem", "R"},
    {"92", "Client::InitHealBonusSystem", "R"},
    {"93", "Client::InitOneMoreTurnBonusSystem", "R"},
    {"94", "Client::HitBlockSystem", "R"},
    {"95", "Client::HitHealBonusSystem", "R"},
    {"96", "Client::HitOneMoreTurnSystem", "R"},
    {"97", "Client::HitBlockFeelingSystem", "R"},
    {"98", "Client::BlockLootSystem", "R"},
    {"99", "Client::SafeLootSystem", "R"},
    {"100", "Client::DestroyBlockSystem", "R"},
    {"101", "Client::DynamiteSystem", "R"},
    {"102", "Client::CalculateCoinsSystem", "R"},
    {"103", "Client::CalculateCrystalSystem", "R"},
    {"104", "Client::UserInterfaceCoinsSystem", "IR"},
    {"105", "Client::UserInterfaceCrystalSystem", "IR"},
    {"106", "Client::UpdateGameTemperatureSystem", "IR"},
};

// Compared as a whole with what the update group reports, so a type added, dropped or moved fails
// the test. No contact type stands here: those are in the fixed group's list, so an update run
// leaves a contact entity alone.
const std::vector<std::string> kUpdateOneFrames = {
    "Client::GameStateChangedEvent",
    "Client::ECS::CurrentGame::Mining::HittedEvent",
    "Client::BattleWaveCompleteEvent",
    "Client::DamageEvent",
    "Client::DeathEvent",
    "Client::ECS::CurrentGame::Mining::HitEvent",
    "Client::MovingCompleteEvent",
    "Client::ProjectileOutEvent",
    "Client::OnPointerUpEvent",
    "Client::OnPointerDownEvent",
    "Client::EarnCoinsEvent",
    "Client::EarnCrystalEvent",
    "Client::SpendCrystalEvent",
    "Client::CheckEffectsEvent",
    "Client::SpendCoinsEvent",
};

// The objects given to the update group. The screens port stands right before the screen
// registry, which carries it out in the game.
const std::vector<std::string> kUpdateInjections = {
    "Client::ICoroutineRunner",
    "Client::UserInterfaceEventBus",
    "Client::Data::Core::SharedData",
    "Client::GameScreensPort",
    "Client::GameUI",
    "Client::SlowMotionService",
    "Client::Infrastructure::Services::AnalyticService",
    "Client::CameraService",
    "Client::VibrationService",
    "Client::VfxService",
    "Client::WorldTextService",
    "Client::Infrastructure::Services::DebugService",
    "Client::Factories::PrefabFactory",
    "Client::AudioService",
    "Client::Infrastructure::Services::TimeManagerService",
};

// A flat list is enough here: it is compared with RunOrder in one step, where the update group is
// walked member by member.
const std::vector<std::string> kFixedGroup = {
    "Client::ProjectileHitSystem",
    "Client::ProjectileEnterInBonusSystem",
    "Client::MultiGateTriggerSystem",
};
// None of these types is in the update list, so an entity made for a contact outlives an update
// run and ends with the next fixed run.
const std::vector<std::string> kFixedOneFrames = {
    "OnCollisionEnterEvent", "OnCollisionStayEvent", "OnTriggerEnterEvent",
    "OnTriggerExitEvent",    "Client::RaycastEvent",
};
// Eight of the update group's fifteen objects in an order of their own: here the screens port and
// the registry come before the shared data, there after it.
const std::vector<std::string> kFixedInjections = {
    "Client::GameScreensPort",
    "Client::GameUI",
    "Client::Data::Core::SharedData",
    "Client::Factories::PrefabFactory",
    "Client::VfxService",
    "Client::AudioService",
    "Client::CameraService",
    "Client::Infrastructure::Services::AnalyticService",
};

// Keeps the injection order and drops the objects themselves, so two lists are equal when the same
// names were injected in the same order. Which instance stands behind a name is not compared.
std::vector<std::string> InjectedNames(const SystemGroup& group) {
    std::vector<std::string> names;
    for (const auto& object : group.Injected()) names.push_back(object.Name);
    return names;
}

class EntryGroupsTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so a test starts with its own world,
    // player and trace. The default constructor is used, which means empty tables and a single
    // beep sound.
    entry_test::GameFixture game;
};

// Goes through the group twice: first to count, then to compare each member with its table row.
// The counts come first, so a system added or lost shows as a wrong total before the row-by-row
// messages that follow from the shift.
TEST_F(EntryGroupsTest, UpdateGroupHoldsEveryPositionAndNestedMemberInOrder) {
    Client::SystemGroups groups = game.BuildGroups();
    const SystemGroup& update = *groups.Update;
    EXPECT_EQ(update.Name(), " - UPDATE");

    int top = 0, systems = 0;
    for (const auto& member : update.Members()) {
        ++top;
        // The cast gives null for a plain system, which is how the two kinds are told apart. A
        // nested group takes one top position but is not counted as a system itself; its members
        // are.
        if (auto* nested = dynamic_cast<const SystemGroup*>(member.get())) {
            for (const auto& inner : nested->Members()) {
                // The walk below goes just one level down, so a group inside a nested group would
                // hide its members from it.
                EXPECT_EQ(dynamic_cast<const SystemGroup*>(inner.get()), nullptr) << "groups nest one level";
                ++systems;
            }
        } else {
            ++systems;
        }
    }
    EXPECT_EQ(top, 106);
    // Of the 106 top positions five are nested groups, which leaves 101 direct systems. The nested
    // groups add 14, 4, 1, 1 and 11 members: 101 + 31 = 132.
    EXPECT_EQ(systems, 132);

    // Walk the table alongside the group.
    std::size_t row = 0;
    top = 0;
    for (const auto& member : update.Members()) {
        ++top;
        // An ASSERT and not an EXPECT: if the group is longer than the table, it leaves the test
        // before the next line would read past the table's end.
        ASSERT_LT(row, kUpdateGroup.size());
        const Position& expected = kUpdateGroup[row++];
        // The label in the table is checked against the running count, so a row that is missing or
        // numbered wrongly shows at its place. One side is a std::string, so the text is compared
        // and not the pointers.
        EXPECT_EQ(expected.Pos, std::to_string(top));
        if (auto* nested = dynamic_cast<const SystemGroup*>(member.get())) {
            EXPECT_EQ(nested->Name(), expected.Name) << "at " << expected.Pos;
            char letter = 'a';
            for (const auto& inner : nested->Members()) {
                ASSERT_LT(row, kUpdateGroup.size());
                const Position& exp = kUpdateGroup[row++];
                // The letter is used and then moved on: at position 11 the first member is 11a,
                // the second 11b. It starts at a again for each nested group, and the longest, the
                // timers with 14 members, ends at n.
                EXPECT_EQ(exp.Pos, std::to_string(top) + letter++);
                EXPECT_EQ(inner->FullName(), exp.Name) << "at " << exp.Pos;
            }
        } else {
            EXPECT_EQ(member->FullName(), expected.Name) << "at " << expected.Pos;
        }
    }
    // The opposite case to the asserts above: rows left over mean the group is shorter than the
    // table. On a full match row ends at 106 + 31 = 137.
    EXPECT_EQ(row, kUpdateGroup.size());
}

// BuildGroups initialises the groups but runs none of them, so what is seen here was done by
// initialise operations alone.
TEST_F(EntryGroupsTest, InitialiseOperationsRunInStartUpOrder) {
    Client::SystemGroups groups = game.BuildGroups();
    const std::vector<std::string> expected = {
        "GameScreen.HideSpeedUpPanel",  // InitGameSystem, first of all
        "MainMenuScreen.SetShowState true",
        "GameScreen.UpdateMoneyText 0",  // UserInterfaceCoinsSystem
        "ChooseUpgradeScreen.UpdateMoneyText 0",
        "MainMenuScreen.UpdateCrystalsText 0",  // UserInterfaceCrystalSystem
    };
    // The whole trace is compared, so a further screen call from another initialise operation
    // fails too. The calls from position 1 come before those from positions 104 and 105, as
    // initialising follows the order of the group.
    EXPECT_EQ(game.Trace, expected);

    // The vibration at start and the first-start state request come from their initialise
    // operations too; the request waits for the first update run.
    EXPECT_EQ(game.Haptics.VibrationCount(), game.Player.IsVibrationOn ? 1 : 0);
    // Exactly one: a second request would mean that two initialise operations ask for a state.
    EXPECT_EQ(game.World.CountOf<SetGameStateRequest>(), 1);
    EXPECT_EQ(game.Runtime().CurrentGameStateType, Client::Data::GameStateType::None);
    // The cheat system (position 8) initialised too: its actions are on the developer panel.
    std::vector<std::string> options;
    // The panel is reached through a shared instance and not through the fixture, so its options
    // are searched for one known name instead of being compared as a whole list.
    for (const auto* option : engine::services::DeveloperPanel::Instance().ListOptions())
        options.push_back(option->Name);
    EXPECT_NE(std::find(options.begin(), options.end(), "CompleteAllTutorials"), options.end());
}

// Makes the calls of BuildGroups itself, because the fixture's objects come without the camera
// service, while both injection lists expect one.
TEST_F(EntryGroupsTest, OneRunTypesAndInjectionsOfEachGroup) {
    Client::GroupObjects objects = game.Objects();
    objects.Camera = &game.CameraService;  // as the game hands it over
    Client::SystemGroups groups = Client::CreateSystemGroups(game.World);
    Client::BuildAndInitialise(groups, game.World, objects);
    EXPECT_EQ(groups.Update->OneFrameNames(), kUpdateOneFrames);
    EXPECT_EQ(InjectedNames(*groups.Update), kUpdateInjections);
    // Nested groups receive the injections of the update group.
    for (const auto& member : groups.Update->Members()) {
        if (auto* nested = dynamic_cast<const SystemGroup*>(member.get())) {
            EXPECT_EQ(InjectedNames(*nested), kUpdateInjections) << nested->Name();
            // Deleting one-run types is left to the outer group. If a nested group did it at the
            // end of its own run, the events would be gone before the systems at later positions
            // could see them.
            EXPECT_TRUE(nested->OneFrameNames().empty()) << nested->Name();
        }
    }

    EXPECT_EQ(groups.LateUpdate->Name(), " - LATE UPDATE");
    // The late group can be run like the others but holds nothing at all, which is why the next
    // test expects its run to change nothing.
    EXPECT_TRUE(groups.LateUpdate->Members().empty());
    EXPECT_TRUE(groups.LateUpdate->OneFrameNames().empty());
    EXPECT_TRUE(groups.LateUpdate->Injected().empty());

    EXPECT_EQ(groups.FixedUpdate->Name(), " - FIXED UPDATE");
    EXPECT_EQ(groups.FixedUpdate->RunOrder(), kFixedGroup);
    EXPECT_EQ(groups.FixedUpdate->OneFrameNames(), kFixedOneFrames);
    EXPECT_EQ(InjectedNames(*groups.FixedUpdate), kFixedInjections);
}

// Raises events after one update run, then runs the late, update and fixed groups in turn and
// looks in between at which entities are still alive. Five entities are raised, and all five have
// to be gone at the end.
TEST_F(EntryGroupsTest, OneRunEventsLiveUntilTheEndOfTheirGroupsRun) {
    Client::SystemGroups groups = game.BuildGroups();
    groups.Update->Run();  // applies the first-start request
    // Taken after the first run, so that what the first-start request creates or deletes is
    // already in the number and the final comparison is about the five raised entities alone.
    const int before = game.World.EntityCount();
    // Entities that carry only a one-run event cease to exist with it; an entity that carries
    // something else as well keeps it.
    game.Raise(Client::DeathEvent{});
    game.Raise(Client::EarnCoinsEvent{5});
    // This one has no check of its own; if it survived, the entity count at the end would be one
    // too high.
    game.Raise(Client::ECS::CurrentGame::Mining::HitEvent{});
    auto kept = game.Raise(Client::SpendCrystalEvent{1});
    // The amount 0 adds nothing to the coins. The request goes during the run and the event at its
    // end, and with its last component gone the entity ends too.
    game.World.Add<Client::AddCoinsRequest>(kept, {0});  // applied and deleted at 102
    auto contact = game.Raise(OnCollisionEnterEvent{});

    groups.LateUpdate->Run();
    EXPECT_TRUE(game.World.IsAlive(contact)) << "the late group deletes nothing";
    groups.Update->Run();
    EXPECT_TRUE(game.World.IsAlive(contact)) << "contacts wait for the fixed group";
    EXPECT_EQ(game.World.CountOf<Client::DeathEvent>(), 0);
    EXPECT_EQ(game.World.CountOf<Client::EarnCoinsEvent>(), 0);
    EXPECT_FALSE(game.World.IsAlive(kept));
    groups.FixedUpdate->Run();
    EXPECT_FALSE(game.World.IsAlive(contact));
    // Back to the number before the raises, so no entity stays behind without components.
    EXPECT_EQ(game.World.EntityCount(), before);
}

}  // namespace
