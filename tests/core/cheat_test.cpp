// Debug cheats: every key, keys together in one frame, the developer-panel actions and the
// cheat button, which all call the same operations.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/cheats/cheat_system.h"
#include "core/cheats/preference_store.h"
#include "core/currency/currency.h"
#include "core/services/debug/debug_service.h"
#include "core/tutorial/tutorial_requests.h"
#include "core/tutorial/tutorial_system.h"
#include "data/items/inventory.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/services/developer_panel.h"
#include "ui/registry/game_ui.h"

using Client::Data::TutorialStep;
using engine::Key;

namespace {

// Stands in for the real preference store and counts the clears, so a test can tell that a reset
// reached it without erasing anything.
struct CountingPreferences : Client::IPreferenceStore {
    int Cleared = 0;
    void DeleteAll() override { ++Cleared; }
};

// Set-up and tear-down sit in the constructor and destructor instead of SetUp and TearDown because
// EachKeyActsOnItsOwn creates extra fixtures by hand, and for those the framework calls neither
// hook. The members are public so that the check lambdas of that test can read them.
class CheatTest : public ::testing::Test {
public:
    CheatTest() {
        // The panel, the input and the time scale are shared by the whole process, so they are
        // reset here and again in the destructor; otherwise a speed set by one test would still
        // hold in the next.
        engine::services::DeveloperPanel::Instance().Reset();
        engine::Input::Reset();
        engine::Time::Reset();
        shared.StaticData = &tables;
        shared.PlayerData = &player;
        shared.RuntimeData = std::make_shared<Data::RuntimeData>();
        // Eight items are more than the six that one wooden set takes, so a set that ran past
        // wooden-5 would show up in the ids checked later.
        for (int i = 0; i < 8; ++i) {
            auto item = std::make_unique<Client::Data::Equip::ItemData>();
            item->Id = engine::Str("wooden-", i);
            tables.ItemDatabase.push_back(std::move(item));
        }
        // Five worlds make 4 the last valid index, which is what opening all worlds has to reach.
        for (int i = 0; i < 5; ++i) tables.Worlds.emplace_back();
        for (auto type : {Client::Data::EquipmentType::Weapon, Client::Data::EquipmentType::Ring})
            player.ScrollEquipment.Set(type, 1);
        // The inventory works on player.HeroInventory, which is why Items() can count what a cheat
        // added by looking at the player data.
        shared.RuntimeData->Inventory =
            std::make_unique<Client::Data::Core::Inventory>(player.HeroInventory, tables.ItemDatabase, 100);

        engine::GameObject& uiObject = scene.CreateObject("GameUI");
        gameUi = &uiObject.AddComponent<Client::GameUI>();
        button = &scene.CreateObject("CheatButton", &uiObject).AddComponent<Client::GameUI::ActionButton>();
        gameUi->CheatButton = engine::Ref<Client::GameUI::ActionButton>(button);
        debug = std::make_unique<Client::Infrastructure::Services::DebugService>();

        group.Add<Client::CheatSystem>();
        // Everything the system needs is injected before Init; the button reference in gameUi is
        // also set by then, so the system can answer its clicks.
        group.Inject(shared).Inject(*gameUi).Inject(*debug).Inject(preferences);
        group.Init();
        cheats = static_cast<Client::CheatSystem*>(group.Members().front().get());
    }
    ~CheatTest() override {
        // Destroy runs while the interface, the debug service and the preferences still exist,
        // since members are destroyed after this body. In the cheat button test this is the second
        // Destroy of the same group, so calling it twice has to work.
        group.Destroy();
        engine::Input::Reset();
        engine::Time::Reset();
        engine::services::DeveloperPanel::Instance().Reset();
    }

    // One frame in which these keys went down (and the held ones stay down).
    void Frame(std::initializer_list<Key> down, std::initializer_list<Key> held = {}) {
        auto& input = engine::Input::State();
        // Releasing first lets a key pressed in the previous Frame count as going down again,
        // which tests that press the same key twice depend on.
        input.ReleaseAll();
        input.BeginFrame();
        input.BeginFrame();
        // Held keys are pressed in the same way, ahead of the others, so a modifier is already
        // down when the system looks at the keys.
        for (Key k : held) input.PressKey(k);
        for (Key k : down) input.PressKey(k);
        group.Run();
    }
    // One frame with the same keys still down and none going down.
    void HoldFrame() {
        // Without a release the keys stay down, but a new frame has begun, so they no longer count
        // as just pressed.
        engine::Input::State().BeginFrame();
        group.Run();
    }

    // Sums the requests still waiting in the world. The fixture's group normally holds just the
    // cheat system, so nothing consumes them and the sum grows over several frames: two presses of
    // M give 200000.
    double Requested(bool crystals) {
        double sum = 0;
        if (crystals)
            for (auto e : world.Filter<engine::ecs::Inc<Client::AddCrystalRequest>>())
                sum += world.Get<Client::AddCrystalRequest>(e).Value;
        else
            for (auto e : world.Filter<engine::ecs::Inc<Client::AddCoinsRequest>>())
                sum += world.Get<Client::AddCoinsRequest>(e).Value;
        return sum;
    }
    int Items() const { return player.HeroInventory.Count(); }

    engine::Scene scene{"CheatTest"};
    engine::ecs::World world;
    engine::ecs::SystemGroup group{world, "UpdateSystems"};
    Client::Data::StaticData tables;
    Data::PlayerData player;
    Client::Data::Core::SharedData shared;
    Client::GameUI* gameUi = nullptr;
    Client::GameUI::ActionButton* button = nullptr;
    std::unique_ptr<Client::Infrastructure::Services::DebugService> debug;
    CountingPreferences preferences;
    Client::CheatSystem* cheats = nullptr;
};

TEST_F(CheatTest, EachKeyActsOnItsOwn) {
    struct Case {
        Key key;
        const char* effect;
        std::function<bool(CheatTest&)> check;
    };
    const Case cases[] = {
        {Key::M, "coins",
         [](CheatTest& t) { return t.Requested(false) == 100000 && t.Requested(true) == 0; }},
        {Key::C, "crystals",
         [](CheatTest& t) { return t.Requested(true) == 100000 && t.Requested(false) == 0; }},
        {Key::S, "scrolls",
         [](CheatTest& t) {
             // Both scroll counts start at 1 in the constructor, so the key adds 10 to each.
             return t.player.ScrollEquipment.At(Client::Data::EquipmentType::Weapon) == 11 &&
                    t.player.ScrollEquipment.At(Client::Data::EquipmentType::Ring) == 11;
         }},
        {Key::L, "hero level", [](CheatTest& t) { return t.player.HeroLevel == 11; }},
        {Key::G, "projectiles", [](CheatTest& t) { return t.player.Projectiles == 12; }},
        {Key::N, "worlds",
         [](CheatTest& t) { return t.player.WorldIdx == 4 && t.player.EventWorldIdx == 100; }},
        {Key::W, "wooden set", [](CheatTest& t) { return t.Items() == 6; }},
        {Key::U, "interface", [](CheatTest& t) { return t.gameUi->IsUiEnabled; }},
        {Key::T, "tutorials", [](CheatTest& t) { return t.world.CountOf<CompleteTutorialRequest>() == 6; }},
        {Key::Alpha2, "speed 2", [](CheatTest&) { return engine::Time::TimeScale() == 2.0f; }},
        {Key::Alpha3, "speed 3", [](CheatTest&) { return engine::Time::TimeScale() == 3.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        // A fresh state per case.
        struct Fresh : CheatTest {
            // The framework's Test class leaves TestBody pure virtual; this empty body makes the
            // fixture a concrete type that can be created as a plain local object.
            void TestBody() override {}
        } fresh;
        fresh.Frame({c.key});
        EXPECT_TRUE(c.check(fresh));
        // Nothing acts again while the key is only held.
        fresh.HoldFrame();
        // The same check must hold a second time: had W acted again while held, there would be 12
        // items instead of 6, and T would have left 12 requests.
        EXPECT_TRUE(c.check(fresh));
    }
}

TEST_F(CheatTest, KeyOneTogglesTimeBetweenStoppedAndNormal) {
    struct Case {
        float before;
        float after;
    };
    // A scale close to 1 counts as normal and stops time, as 1.005 shows, while any other listed
    // scale, whether stopped or sped up, goes back to 1.
    for (Case c :
         {Case{1.0f, 0.0f}, Case{1.005f, 0.0f}, Case{0.0f, 1.0f}, Case{2.0f, 1.0f}, Case{3.0f, 1.0f}}) {
        SCOPED_TRACE(c.before);
        engine::Time::SetTimeScale(c.before);
        Frame({Key::Alpha1});
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.after);
    }
}

TEST_F(CheatTest, SeveralKeysInOneFrameAllAct) {
    Frame({Key::M, Key::W, Key::G});
    EXPECT_EQ(Requested(false), 100000);
    EXPECT_EQ(Items(), 6);
    EXPECT_EQ(player.Projectiles, 12);
    // The same keys in another order simply add to what the first frame left: 6 + 6 items and
    // 100000 + 100000 coins.
    Frame({Key::W, Key::M});
    EXPECT_EQ(Items(), 12);
    EXPECT_EQ(Requested(false), 200000);
}

TEST_F(CheatTest, TwoWoodenSetsTakeTwelveConsecutiveIds) {
    Frame({Key::W});
    Frame({Key::W});
    ASSERT_EQ(Items(), 12);
    // Ids continue over both sets while the item kind starts again with each one: for i = 7 the
    // saved id is 10007 and its kind is wooden-1.
    for (int i = 0; i < 12; ++i) {
        auto* saved = player.HeroInventory.Find(std::to_string(10000 + i));
        ASSERT_NE(saved, nullptr) << i;
        EXPECT_EQ(saved->SoId, engine::Str("wooden-", i % 6));
        EXPECT_EQ(saved->Level, 1);
        EXPECT_EQ(saved->Rarity, Client::Data::Rarity::Common);
    }
    // The counter holds the next free id: twelve items used 10000 to 10011.
    EXPECT_EQ(player.CreatedItemCounter, 10012);
}

TEST_F(CheatTest, WoodenSetStopsWithAnErrorWhenTheDatabaseIsShort) {
    // With wooden-0 to wooden-3 left, the fifth item cannot be found. The four already added stay
    // in the inventory, so the set is not rolled back.
    tables.ItemDatabase.resize(4);
    engine::LogCapture log;
    Frame({Key::W});
    EXPECT_EQ(Items(), 4);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ItemDatabase"));
}

TEST_F(CheatTest, ResetNeedsShiftAndChangesNothing) {
    // A recognisable level: were the player data replaced or reset by either press, the 7 would be
    // lost.
    player.HeroLevel = 7;
    Frame({Key::R});
    Frame({Key::R}, {Key::RightShift});
    EXPECT_EQ(player.HeroLevel, 7);
    EXPECT_EQ(preferences.Cleared, 0);  // only the panel's reset clears the store
}

TEST_F(CheatTest, PanelActionsAreTheKeyActionsInOrder) {
    auto options = engine::services::DeveloperPanel::Instance().ListOptions();
    std::vector<std::string> names;
    for (const auto* o : options) names.push_back(o->Name);
    // The list is compared as a whole, so adding, renaming or reordering an option in the cheat
    // system means changing this expectation too.
    EXPECT_EQ(names, (std::vector<std::string>{"CheatGetMoney", "CheatGetProjectiles", "CheatGetHeroLevel",
                                               "CheatHideUi", "CheatResetPlayerData", "OpenAllWorlds",
                                               "CompleteAllTutorials"}));

    auto& panel = engine::services::DeveloperPanel::Instance();
    ASSERT_TRUE(panel.Invoke("CheatGetMoney"));
    Frame({Key::M});
    // One request comes from the panel and one from the key; each is an entity of its own, and
    // they are not merged into one with a larger value.
    EXPECT_EQ(world.CountOf<Client::AddCoinsRequest>(), 2);
    EXPECT_EQ(Requested(false), 200000);

    panel.Invoke("CheatResetPlayerData");
    // A panel action takes effect inside Invoke, with no group run needed before its result can be
    // checked.
    EXPECT_EQ(preferences.Cleared, 1);
    panel.Invoke("OpenAllWorlds");
    EXPECT_EQ(player.WorldIdx, 4);
    panel.Invoke("CheatHideUi");
    EXPECT_TRUE(gameUi->IsUiEnabled);
}

TEST_F(CheatTest, CheatButtonGivesScrollsCrystalsAndTheWoodenSet) {
    // Like the panel, the button acts during the click itself, so the results are checked without
    // a Frame.
    button->OnOnClickEvent();
    EXPECT_EQ(player.ScrollEquipment.At(Client::Data::EquipmentType::Weapon), 11);
    EXPECT_EQ(Requested(true), 100000);
    EXPECT_EQ(Items(), 6);
    group.Destroy();
    button->OnOnClickEvent();  // a destroyed cheat system no longer answers
    EXPECT_EQ(Items(), 6);
}

// The crystal system (update 103) runs after the cheats (update 8): the credit and its event
// land in the same run.
TEST_F(CheatTest, CrystalKeyIsCreditedInTheSameRun) {
    // Added behind the cheat system, so it runs second and finds the request that the key has just
    // raised. The shared data is not injected again, so the group has to pass what it was given
    // earlier to a system added later.
    group.Add<Client::CalculateCrystalSystem>();
    group.Init();
    player.Crystals = 5;
    Frame({Key::C});
    // The 5 crystals already owned plus the 100000 of the cheat; the request is consumed and one
    // event is left in its place.
    EXPECT_EQ(player.Crystals, 100005);
    EXPECT_EQ(world.CountOf<Client::EarnCrystalEvent>(), 1);
    EXPECT_EQ(world.CountOf<Client::AddCrystalRequest>(), 0);
}

TEST_F(CheatTest, OpenAllWorldsWithoutWorldsIsAnError) {
    tables.Worlds.clear();
    player.WorldIdx = 2;
    engine::LogCapture log;
    // An empty list has no last index to move to, so the saved world index must stay at 2 and an
    // error naming the list is logged.
    Frame({Key::N});
    EXPECT_EQ(player.WorldIdx, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Worlds"));
}

// The complete-all cheat and the tutorial chain in the order of the update group (tutorial
// at 5, cheats at 8): the completions are handled in the next run.
TEST_F(CheatTest, CompleteAllTutorialsCompletesEveryStep) {
    // A separate world and group, because the tutorial system has to come before the cheat system
    // here and the fixture's group already starts with its cheat system.
    engine::ecs::World w;
    engine::ecs::SystemGroup update{w, "UpdateSystems"};
    for (int i = 0; i < 6; ++i) tables.TutorDependenceByStep.Set(static_cast<TutorialStep>(i), true);
    player.CurrentTutorialStep = TutorialStep::HowToShoot;
    auto& tutorial = update.Add<Client::TutorialSystem>();
    update.Add<Client::CheatSystem>();
    update.Inject(shared).Inject(*gameUi).Inject(*debug);
    engine::LogCapture log;  // no tutorial screens in this registry: each show is an error line
    update.Init();

    auto& input = engine::Input::State();
    input.BeginFrame();
    input.PressKey(Key::T);
    update.Run();
    // The tutorial system had already run when the cheat raised these, so all six are still
    // waiting.
    EXPECT_EQ(w.CountOf<CompleteTutorialRequest>(), 6);
    // Without the release and the new frame, T could act again in the next run and leave six fresh
    // requests behind the tutorial system, and the count of 0 below would fail.
    input.ReleaseAll();
    input.BeginFrame();
    update.Run();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(player.TutrorialStates.At(static_cast<TutorialStep>(i))) << i;
    EXPECT_EQ(w.CountOf<CompleteTutorialRequest>(), 0);
    EXPECT_EQ(w.CountOf<Client::StartTutorialRequest>(), 5);  // from the completion of step 1 on
    // The start requests raised by the previous run are handled in this one, which settles the
    // current step.
    update.Run();
    EXPECT_EQ(player.CurrentTutorialStep, TutorialStep::GoToHeroMetaUpgradeScreen);
    EXPECT_EQ(tutorial.ActiveStep(), TutorialStep::GoToHeroMetaUpgradeScreen);
    update.Destroy();
}

}  // namespace
