// The interface event bus: every event reaches its subscribed handler exactly once, with its
// arguments, and no other event's handler; and the interface-input group's members and order.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "data/items/item_data.h"
#include "data/static/records.h"
#include "engine/ecs/world.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/input/user_interface_systems.h"

namespace {

using Bus = Client::UserInterfaceEventBus;
using Client::Data::Equip::ItemData;

// Arguments the raises pass and the handlers expect.
struct Args {
    ::Data::UpgradeData Upgrade;
    // Handlers compare this object by its address, and Items below holds that address three times.
    // A copied Args would still point into the original, so it is passed by reference throughout.
    ItemData Item;
    // A made-up address with no object behind it. The handler only compares the pointer; it must
    // not be dereferenced.
    engine::GameObject* Card = reinterpret_cast<engine::GameObject*>(0x10);
    std::vector<ItemData*> Items{&Item, &Item, &Item};
    std::vector<Client::Rarity> Rarities{Client::Rarity::Rare, Client::Rarity::Rare, Client::Rarity::Rare};
    std::vector<int> Levels{2, 2, 2};
    std::vector<std::string> Ids{"10001", "10002", "10003"};
};

// One event: how to subscribe a handler that notes `name` when its arguments are the expected
// ones (and "wrong args" otherwise), and how its raise operation is called.
struct BusEventCase {
    // Also the key under which calls are counted, so it has to be unique in the list. Two events
    // sharing a name would be counted together.
    const char* Name;
    // The last parameter is called by the handler with true if its arguments were the expected
    // ones. The handler may keep a reference to the Args, so they have to outlive the last raise.
    std::function<void(Bus&, Args&, std::function<void(bool)>)> Subscribe;
    // Has to pass the same values that the handler of Subscribe compares with; the two are changed
    // together.
    std::function<void(Bus&, Args&)> Raise;
};

// Builds the Subscribe step for an event without arguments. Two member pointers find it, the first
// choosing the screen's group in the bus and the second the event in that group, and they are
// applied only when a bus is given. With no arguments to compare, the handler always notes true; a
// mix-up of events still shows through the name that is counted.
template <class E>
std::function<void(Bus&, Args&, std::function<void(bool)>)> NoArgs(E Bus::*group, engine::Event<> E::*event) {
    return [group, event](Bus& bus, Args&, std::function<void(bool)> note) {
        ((bus.*group).*event).Add([note] { note(true); });
    };
}

// The same for the inventory events that carry an item and an id. The group is fixed to
// InventoryScreen, so only the event is chosen. The item is compared by address, and the id
// "10042" is repeated in the matching raises below.
std::function<void(Bus&, Args&, std::function<void(bool)>)> ItemArgs(
    engine::Event<ItemData*, std::string> Bus::InventoryScreenEvents::*event) {
    return [event](Bus& bus, Args& args, std::function<void(bool)> note) {
        (bus.InventoryScreen.*event).Add([&args, note](ItemData* item, const std::string& id) {
            note(item == &args.Item && id == "10042");
        });
    };
}

// The list is built once and shared. Names of events and raise operations do not always match:
// LeaveButtonTap of the battle-failed screen is raised by OnLeaveWorldButtonTap, and
// EquipButtonTap by OnEquipItemButtonTap. Pair them by the operation that is called, not by its
// name.
const std::vector<BusEventCase>& Cases() {
    using B = Bus;
    static const std::vector<BusEventCase> cases = {
        {"GetRewardAndGoToNextWorldButtonTap",
         NoArgs(&B::WorldCompleteScreen, &B::WorldCompleteScreenEvents::GetRewardAndGoToNextWorldButtonTap),
         [](Bus& b, Args&) { b.WorldCompleteScreen.OnGetRewardAndGoToNextWorldButtonTap(); }},
        {"BuyHeroMetaUpgradeButtonTap",
         [](Bus& b, Args&, std::function<void(bool)> note) {
             b.HeroMetaUpgradeScreen.BuyHeroMetaUpgradeButtonTap.Add(
                 [note](Client::StatType s, double price, int num) {
                     // Exact comparison of the price works because 1250.5 has an exact binary form
                     // and is passed on without arithmetic. The same holds for the volumes 0.25
                     // and 0.75 further down.
                     note(s == Client::StatType::CritChance && price == 1250.5 && num == 3);
                 });
         },
         [](Bus& b, Args&) {
             b.HeroMetaUpgradeScreen.OnBuyHeroMetaUpgradeButtonTap(Client::StatType::CritChance, 1250.5, 3);
         }},
        {"OkButtonTap", NoArgs(&B::LevelUpScreen, &B::LevelUpScreenEvents::OkButtonTap),
         [](Bus& b, Args&) { b.LevelUpScreen.OnOkButtonTap(); }},
        {"RestartWorldButtonTap",
         NoArgs(&B::BattleFailedScreen, &B::BattleFailedScreenEvents::RestartWorldButtonTap),
         [](Bus& b, Args&) { b.BattleFailedScreen.OnRestartWorldButtonTap(); }},
        {"RestartBattleButtonTap",
         NoArgs(&B::BattleFailedScreen, &B::BattleFailedScreenEvents::RestartBattleButtonTap),
         [](Bus& b, Args&) { b.BattleFailedScreen.OnRestartBattleButtonTap(); }},
        {"LeaveButtonTap", NoArgs(&B::BattleFailedScreen, &B::BattleFailedScreenEvents::LeaveButtonTap),
         [](Bus& b, Args&) { b.BattleFailedScreen.OnLeaveWorldButtonTap(); }},
        {"BuyUpgradeButtonTap",
         [](Bus& b, Args& a, std::function<void(bool)> note) {
             // The upgrade is compared by address, so a bus that handed on a copy would be noted
             // as wrong arguments.
             b.ChooseUpgradeScreen.BuyUpgradeButtonTap.Add(
                 [&a, note](::Data::UpgradeData* u) { note(u == &a.Upgrade); });
         },
         [](Bus& b, Args& a) { b.ChooseUpgradeScreen.OnBuyUpgradeButtonTap(&a.Upgrade); }},
        {"FlyCardToHero",
         [](Bus& b, Args& a, std::function<void(bool)> note) {
             b.ChooseUpgradeScreen.FlyCardToHero.Add(
                 [&a, note](engine::GameObject* card, const engine::AssetId& sprite) {
                     // The card is compared by address but the sprite by its id, because the raise
                     // builds a new AssetId that exists only for that call.
                     note(card == a.Card && sprite.Id == "card_heal");
                 });
         },
         [](Bus& b, Args& a) {
             b.ChooseUpgradeScreen.OnFlyCardToHero(a.Card, engine::AssetId{"card_heal"});
         }},
        {"SkipUpgradeButtonTap",
         NoArgs(&B::ChooseUpgradeScreen, &B::ChooseUpgradeScreenEvents::SkipUpgradeButtonTap),
         [](Bus& b, Args&) { b.ChooseUpgradeScreen.OnSkipUpgradeButtonTap(); }},
        {"VibrationTriggerButtonTap",
         NoArgs(&B::SettingScreen, &B::SettingScreenEvents::VibrationTriggerButtonTap),
         [](Bus& b, Args&) { b.SettingScreen.OnVibrationTriggerButtonTap(); }},
        {"MusicTriggerButtonTap", NoArgs(&B::SettingScreen, &B::SettingScreenEvents::MusicTriggerButtonTap),
         [](Bus& b, Args&) { b.SettingScreen.OnMusicTriggerButtonTap(); }},
        {"EffectsTriggerButtonTap",
         NoArgs(&B::SettingScreen, &B::SettingScreenEvents::EffectsTriggerButtonTap),
         [](Bus& b, Args&) { b.SettingScreen.OnEffectsTriggerButtonTap(); }},
        {"EffectsVolumeChanged",
         [](Bus& b, Args&, std::function<void(bool)> note) {
             b.SettingScreen.EffectsVolumeChanged.Add([note](float v) { note(v == 0.25f); });
         },
         [](Bus& b, Args&) { b.SettingScreen.OnEffectsVolumeChanged(0.25f); }},
        {"MusicVolumeChanged",
         [](Bus& b, Args&, std::function<void(bool)> note) {
             // Uses another value than the effects volume, so a raise that reached the other
             // slider's handler would note wrong arguments as well as the wrong name.
             b.SettingScreen.MusicVolumeChanged.Add([note](float v) { note(v == 0.75f); });
         },
         [](Bus& b, Args&) { b.SettingScreen.OnMusicVolumeChanged(0.75f); }},
        {"LeaveWorldButtonTap", NoArgs(&B::PauseScreen, &B::PauseScreenEvents::LeaveWorldButtonTap),
         [](Bus& b, Args&) { b.PauseScreen.OnLeaveWorldButtonTap(); }},
        {"ContinueGameButtonTap", NoArgs(&B::PauseScreen, &B::PauseScreenEvents::ContinueGameButtonTap),
         [](Bus& b, Args&) { b.PauseScreen.OnContinueGameButtonTap(); }},
        {"PauseButtonTap", NoArgs(&B::GameScreen, &B::GameScreenEvents::PauseButtonTap),
         [](Bus& b, Args&) { b.GameScreen.OnPauseButtonTap(); }},
        {"SpeedUpButtonTap", NoArgs(&B::GameScreen, &B::GameScreenEvents::SpeedUpButtonTap),
         [](Bus& b, Args&) { b.GameScreen.OnSpeedUpButtonTap(); }},
        {"HealButtonTap", NoArgs(&B::GameScreen, &B::GameScreenEvents::HealButtonTap),
         [](Bus& b, Args&) { b.GameScreen.OnHealButtonTap(); }},
        {"StartWorldButtonTap", NoArgs(&B::MainMenuScreen, &B::MainMenuEvents::StartWorldButtonTap),
         [](Bus& b, Args&) { b.MainMenuScreen.OnStartWorldButtonTap(); }},
        {"EquipButtonTap", ItemArgs(&B::InventoryScreenEvents::EquipButtonTap),
         [](Bus& b, Args& a) { b.InventoryScreen.OnEquipItemButtonTap(&a.Item, "10042"); }},
        {"UnequipButtonTap", ItemArgs(&B::InventoryScreenEvents::UnequipButtonTap),
         [](Bus& b, Args& a) { b.InventoryScreen.OnUnequipItemButtonTap(&a.Item, "10042"); }},
        {"LevelUpButtonTap", ItemArgs(&B::InventoryScreenEvents::LevelUpButtonTap),
         [](Bus& b, Args& a) { b.InventoryScreen.OnLevelUpButtonTap(&a.Item, "10042"); }},
        {"MaxLevelUpButtonTap", ItemArgs(&B::InventoryScreenEvents::MaxLevelUpButtonTap),
         [](Bus& b, Args& a) { b.InventoryScreen.OnMaxLevelUpButtonTap(&a.Item, "10042"); }},
        {"GoToMergeButtonTap", NoArgs(&B::InventoryScreen, &B::InventoryScreenEvents::GoToMergeButtonTap),
         [](Bus& b, Args&) { b.InventoryScreen.OnGoToMergeButtonTap(); }},
        {"UnequipAllButtonTap", NoArgs(&B::InventoryScreen, &B::InventoryScreenEvents::UnequipAllButtonTap),
         [](Bus& b, Args&) { b.InventoryScreen.OnUnequipAllButtonTap(); }},
        {"MergeButtonTap",
         [](Bus& b, Args& a, std::function<void(bool)> note) {
             b.MergeScreen.MergeButtonTap.Add(
                 [&a, note](const std::vector<ItemData*>& items, const std::vector<Client::Rarity>& rarities,
                            const std::vector<int>& levels, const std::vector<std::string>& ids) {
                     // The four lists are compared by content and length. The items in them are
                     // pointers, so there the content is again the address.
                     note(items == a.Items && rarities == a.Rarities && levels == a.Levels && ids == a.Ids);
                 });
         },
         [](Bus& b, Args& a) { b.MergeScreen.OnMergeButtonTap(a.Items, a.Rarities, a.Levels, a.Ids); }},
        {"MergeAllButtonTap", NoArgs(&B::MergeScreen, &B::MergeScreenEvents::MergeAllButtonTap),
         [](Bus& b, Args&) { b.MergeScreen.OnMergeAllButtonTap(); }},
    };
    return cases;
}

TEST(UserInterfaceEventBus, EveryEventReachesItsOwnHandlerExactlyOnce) {
    Bus bus;
    Args args;
    std::map<std::string, int> heard;
    std::vector<std::string> wrongArgs;
    // All handlers are subscribed before the first raise. Subscribing and raising one event at a
    // time would miss a raise that also reaches the handler of a later event.
    for (const auto& c : Cases()) {
        std::string name = c.Name;
        // The name is captured by value, since the loop's variable is gone by the time the handler
        // runs. The counters are captured by reference and live until the end of the test.
        c.Subscribe(bus, args, [&heard, &wrongArgs, name](bool argsMatch) {
            ++heard[name];
            if (!argsMatch) wrongArgs.push_back(name);
        });
    }
    // Pins the size of the list so that a case cannot drop out unnoticed. A new event on the bus
    // needs a case here and a higher number.
    ASSERT_EQ(Cases().size(), 28u);
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.Name);
        heard.clear();
        c.Raise(bus, args);
        // Comparing the whole map covers three mistakes at once: an event that reached nobody
        // leaves it empty, a handler called twice gives a count of 2, and a stray handler adds a
        // second name. This works only because the map is cleared before each raise.
        EXPECT_EQ(heard, (std::map<std::string, int>{{c.Name, 1}}));
    }
    // Unlike the counts, this list is not cleared between raises, so a single check at the end
    // names every event whose arguments were wrong.
    EXPECT_TRUE(wrongArgs.empty()) << ::testing::PrintToString(wrongArgs);
}

// A handler that unsubscribes itself during the raise runs this once; the rest still run.
TEST(UserInterfaceEventBus, AHandlerMayUnsubscribeItselfWhileTheEventIsRaised) {
    Bus bus;
    std::vector<std::string> calls;
    auto& tap = bus.GameScreen.PauseButtonTap;
    // The key is made before the handler is added, so that the handler can use the same key to
    // remove itself. All three handlers share the address of calls and differ by their names.
    engine::HandlerKey self = engine::HandlerKey::Named(&calls, "self");
    tap.Add(&calls, "before", [&] { calls.push_back("before"); });
    tap.Add(self, [&] {
        calls.push_back("self");
        tap.Remove(self);
    });
    tap.Add(&calls, "after", [&] { calls.push_back("after"); });
    bus.GameScreen.OnPauseButtonTap();
    bus.GameScreen.OnPauseButtonTap();
    // The first raise gives before, self, after, and the second before, after. If the removal
    // disturbed the running raise, the first "after" would be the one to go missing.
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "self", "after", "before", "after"}));
}

TEST(UserInterfaceEventBus, SubscribingTheSameMemberAgainAfterRemovingItLeavesOne) {
    struct Screen {
        int Taps = 0;
        void Tap() { ++Taps; }
    } screen;
    Bus bus;
    for (int i = 0; i < 3; ++i) {
        // In the first round nothing is subscribed yet, so removing an unknown handler has to be
        // harmless. The later rounds remove what the round before added. Without this line the
        // three rounds would leave three handlers and the single raise would count 3 taps.
        bus.MainMenuScreen.StartWorldButtonTap.Remove(&screen, &Screen::Tap);
        bus.MainMenuScreen.StartWorldButtonTap.Add(&screen, &Screen::Tap);
    }
    bus.MainMenuScreen.OnStartWorldButtonTap();
    EXPECT_EQ(screen.Taps, 1);
}

TEST(UserInterfaceSystems, TheElevenSystemsInUpdateOrderSubscribeTheirEventsOnce) {
    engine::ecs::World world;
    Bus bus;
    Client::Data::Core::SharedData shared;
    auto group = Client::MakeUserInterfaceSystems(world);
    // Shared data and bus are handed over before Init, because the subscriptions counted below are
    // made on this very bus.
    group->Inject(shared).Inject(bus);
    group->Init();
    group->Init();  // prepared again: still one handler each

    EXPECT_EQ(group->Name(), "UserInterfaceSystems");
    std::vector<std::string> names;
    // Full names include the namespace, which differs between members: the inventory and merge
    // systems sit in a deeper one. The list is compared in order, so moving a system within the
    // group fails here even if the set stays the same.
    for (const auto& m : group->Members()) names.push_back(m->FullName());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "Client::BattleFailedScreenInputSystem",
                         "Client::WorldCompleteScreenInputSystem",
                         "Client::ECS::_Core::Input::Systems::InventoryScreenInputSystem",
                         "Client::ECS::_Core::Input::Systems::MergeScreenInputSystem",
                         "Client::LevelUpScreenInputSystem",
                         "Client::HeroMetaUpgradeScreenInputSystem",
                         "Client::ChooseUpgradeScreenInputSystem",
                         "Client::PauseScreenInputSystem",
                         "Client::GameScreenInputSystem",
                         "Client::MainMenuScreenInputSystem",
                         "Client::SettingScreenInputSystem",
                     }));
    // The built systems hold one handler per event of their screen; the shells none yet.
    EXPECT_EQ(bus.MainMenuScreen.StartWorldButtonTap.Count(), 1);
    // Init ran twice above, so a system that only added its handlers would show 2 here. A count of
    // 0 would mean that the system did not subscribe to its event at all.
    for (int count :
         {bus.SettingScreen.VibrationTriggerButtonTap.Count(),
          bus.SettingScreen.MusicTriggerButtonTap.Count(), bus.SettingScreen.EffectsTriggerButtonTap.Count(),
          bus.SettingScreen.MusicVolumeChanged.Count(), bus.SettingScreen.EffectsVolumeChanged.Count()})
        EXPECT_EQ(count, 1);
    for (int count : {bus.GameScreen.PauseButtonTap.Count(), bus.GameScreen.SpeedUpButtonTap.Count(),
                      bus.GameScreen.HealButtonTap.Count()})
        EXPECT_EQ(count, 1);
    for (int count :
         {bus.ChooseUpgradeScreen.BuyUpgradeButtonTap.Count(), bus.ChooseUpgradeScreen.FlyCardToHero.Count(),
          bus.ChooseUpgradeScreen.SkipUpgradeButtonTap.Count(), bus.PauseScreen.LeaveWorldButtonTap.Count(),
          bus.PauseScreen.ContinueGameButtonTap.Count()})
        EXPECT_EQ(count, 1);
    EXPECT_EQ(bus.MergeScreen.MergeButtonTap.Count(), 1);
    EXPECT_EQ(bus.MergeScreen.MergeAllButtonTap.Count(), 1);
}

}  // namespace
