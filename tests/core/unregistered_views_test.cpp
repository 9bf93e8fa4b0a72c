// Object stacks, skin choice, character states, buffered components at a timer's end, touch
// look input and the debug start-ups.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/unregistered/debug_systems.h"
#include "core/unregistered/input_systems.h"
#include "core/unregistered/state_systems.h"
#include "core/unregistered/view_systems.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/scene.h"

using engine::Vector3;

namespace {

// Provides a world with static tables, a template library and a scene for the stack, skin, state,
// touch and debug systems. Tests register a system, call Init themselves, add components and run
// the group; input, random draws and time are global and are put back when the fixture goes away.
class UnregisteredViewsTest : public ::testing::Test {
protected:
    UnregisteredViewsTest() {
        shared.StaticData = &tables;
        tables.PrefabData.EmptyPrefab = "Empty";
        std::vector<std::string> errors;
        // The stack's static data names its empty prefab "Empty", so a template of that name has
        // to be in the library before a system looks it up.
        templates.Add("Empty", engine::Json{{"name", "Empty"}}, "Empty.json", errors);
        engine::Input::Reset();
    }
    ~UnregisteredViewsTest() override {
        engine::Input::Reset();
        engine::Random::ClearScript();
        engine::Time::Reset();
    }
    // Leaves Init to the test, unlike a helper that starts the group at once: the stack's slots
    // are laid out during Init, so the stack entity has to exist first.
    template <class S>
    S& Use() {
        auto& s = group.Add<S>();
        group.Inject(shared).Inject(templates);
        return s;
    }
    // A 2 x 2 x 2 stack at (10, 0, 0) with slots 1 apart along x, 2 along y and 3 along z.
    engine::ecs::Entity Stack(int rows = 2, int columns = 2, int levels = 2) {
        stackObject = &scene.CreateObject("Stack");
        stackObject->GetTransform().SetPosition({10, 0, 0});
        auto e = world.NewEntity();
        world.Add<GameObjectProvider>(e, {engine::Ref<engine::GameObject>(stackObject)});
        // The last three values start empty or zero; the slots and the capacity are worked out by
        // the system.
        world.Add<ObjectStackProvider>(
            e, ObjectStackProvider{rows, columns, levels, Vector3{1, 2, 3}, {}, 0, {}});
        return e;
    }
    // Call it after Init, when the stack has slots. The new entity has no scene object, since the
    // stack system just gives it a movement target.
    engine::ecs::Entity SendTo(engine::ecs::Entity stack) {
        auto e = world.NewEntity();
        world.Add<ObjectCurrentStack>(e, {stack});
        world.Add<GoToStackObject>(e);
        return e;
    }

    engine::Scene scene{"Views"};
    engine::ecs::World world;
    engine::ecs::SystemGroup group{world, "Test"};
    Client::Data::StaticData tables;
    Client::Data::Core::SharedData shared;
    engine::TemplateLibrary templates;
    engine::GameObject* stackObject = nullptr;
};

TEST_F(UnregisteredViewsTest, StackLaysOutRowsColumnsAndLevels) {
    Use<ObjectStackSystem>();
    auto stack = Stack();
    group.Init();
    const auto& s = world.Get<ObjectStackProvider>(stack);
    // 2 rows * 2 columns * 2 levels.
    EXPECT_EQ(s.Capacity, 8);
    ASSERT_EQ(s.Grid.size(), 8u);
    // Nesting: row, then column, then level.
    EXPECT_EQ(s.Grid[0]->Position(), (Vector3{10, 0, 0}));
    // A slot's index is (row * columns + column) * levels + level. Levels step along y, columns
    // along x and rows along z, so index 4 is row 1 and moves by 3 in z, while index 7 is the far
    // corner, (10 + 1, 0 + 2, 0 + 3).
    EXPECT_EQ(s.Grid[1]->Position(), (Vector3{10, 2, 0}));
    EXPECT_EQ(s.Grid[2]->Position(), (Vector3{11, 0, 0}));
    EXPECT_EQ(s.Grid[4]->Position(), (Vector3{10, 0, 3}));
    EXPECT_EQ(s.Grid[7]->Position(), (Vector3{11, 2, 3}));
    EXPECT_EQ(s.Grid[7]->Parent(), &stackObject->GetTransform());
}

TEST_F(UnregisteredViewsTest, StackFillsEverySlotOnceThenRefusesWithAnError) {
    Use<ObjectStackSystem>();
    auto stack = Stack(1, 2, 2);
    group.Init();
    auto first = SendTo(stack);
    group.Run();
    // A reference, not a copy, so the later checks on s.Objects see the state after each run.
    const auto& s = world.Get<ObjectStackProvider>(stack);
    ASSERT_TRUE(world.Has<Client::VelocityMoving>(first));
    EXPECT_EQ(world.Get<Client::VelocityMoving>(first).Target.Get(), s.Grid[0].Get());
    EXPECT_EQ(world.Get<Client::VelocityMoving>(first).Speed, 1.0f);
    EXPECT_TRUE(world.Has<StackObject>(first));
    EXPECT_FALSE(world.Has<GoToStackObject>(first));

    // Inserting a slot twice would not grow the set, so a size of 4 after four entities proves
    // that each got a slot of its own.
    std::set<engine::Transform*> used{s.Grid[0].Get()};
    for (int i = 0; i < 3; ++i) {
        auto e = SendTo(stack);
        group.Run();
        used.insert(world.Get<Client::VelocityMoving>(e).Target.Get());
    }
    EXPECT_EQ(used.size(), 4u);
    EXPECT_EQ(s.Objects.size(), 4u);

    engine::LogCapture log;
    auto extra = SendTo(stack);
    group.Run();
    EXPECT_FALSE(world.Has<Client::VelocityMoving>(extra));
    // The refused request is removed as well; if it stayed, the full stack would be tried again on
    // the next run.
    EXPECT_FALSE(world.Has<GoToStackObject>(extra));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "full"));
}

TEST_F(UnregisteredViewsTest, LeavingAStackFreesItsPlaceAndHeadsForTheTarget) {
    Use<ObjectStackSystem>();
    auto stack = Stack(1, 1, 2);
    group.Init();
    auto a = SendTo(stack);
    group.Run();
    engine::Transform& exit = scene.CreateObject("Exit").GetTransform();
    // The entity still has the VelocityMoving that took it to its slot, so leaving has to replace
    // that target and speed with new ones.
    world.Add<GoFromStackObject>(a, {engine::Ref<engine::Transform>(&exit)});
    group.Run();
    EXPECT_TRUE(world.Get<ObjectStackProvider>(stack).Objects.empty());
    EXPECT_EQ(world.Get<Client::VelocityMoving>(a).Target.Get(), &exit);
    EXPECT_EQ(world.Get<Client::VelocityMoving>(a).Speed, 5.0f);
    EXPECT_FLOAT_EQ(world.Get<Client::VelocityMoving>(a).Accuracy, 0.1f);
    auto b = SendTo(stack);
    group.Run();
    // Slot 1 has been free all along, so getting slot 0 shows that the place given up is the one
    // offered again.
    EXPECT_EQ(world.Get<Client::VelocityMoving>(b).Target.Get(),
              world.Get<ObjectStackProvider>(stack).Grid[0].Get());
}

TEST_F(UnregisteredViewsTest, SkinViewShowsOneSkinOnce) {
    Use<Client::SkinViewSystem>();
    group.Init();
    struct Case {
        bool random;
        int authored;
        double draw;
        int shown;
    };
    // The first row keeps its authored skin 1. The second is random: the scripted draw of 2 wins
    // over the authored 0 and is written back to SkinViewNum.
    for (Case c : {Case{false, 1, 0, 1}, Case{true, 0, 2, 2}}) {
        std::vector<engine::Ref<engine::GameObject>> views;
        for (int i = 0; i < 3; ++i) views.emplace_back(&scene.CreateObject("Skin"));
        auto e = world.NewEntity();
        world.Add<SkinViewProvider>(e, SkinViewProvider{c.authored, views, c.random});
        engine::Random::ClearScript();
        engine::Random::PushScript(c.draw);
        group.Run();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(views[i]->ActiveSelf(), i == c.shown) << i;
        EXPECT_EQ(world.Get<SkinViewProvider>(e).SkinViewNum, c.shown);
        // Hiding the chosen skin by hand makes a second pass visible, because choosing again would
        // switch it back on.
        views[c.shown]->SetActive(false);
        group.Run();  // chosen once: the marker keeps it out
        EXPECT_FALSE(views[c.shown]->ActiveSelf());
    }
}

TEST_F(UnregisteredViewsTest, CharacterStateReplacesAllButDead) {
    Use<Client::CharacterStateSystem<Client::ShootingState>>();
    group.Init();
    auto e = world.NewEntity();
    world.Add<Client::CurrentCharacterState<Client::IdleState>>(e);
    world.Add<Client::CurrentCharacterState<Client::DrivingState>>(e);
    // Dead is the one state that must survive the change, so the entity ends up with both Dead and
    // Shooting.
    world.Add<Client::CurrentCharacterState<Client::DeadState>>(e);
    world.Add<Client::SetCharacterStateRequest<Client::ShootingState>>(e);
    group.Run();
    EXPECT_FALSE(world.Has<Client::CurrentCharacterState<Client::IdleState>>(e));
    EXPECT_FALSE(world.Has<Client::CurrentCharacterState<Client::DrivingState>>(e));
    EXPECT_TRUE(world.Has<Client::CurrentCharacterState<Client::DeadState>>(e));
    EXPECT_TRUE(world.Has<Client::CurrentCharacterState<Client::ShootingState>>(e));
    EXPECT_FALSE(world.Has<Client::SetCharacterStateRequest<Client::ShootingState>>(e));

    // An entity is gone once its last component is removed, so the new state has to be added
    // before the request is taken away.
    auto bare = world.NewEntity();  // the request is all it has
    world.Add<Client::SetCharacterStateRequest<Client::ShootingState>>(bare);
    group.Run();
    EXPECT_TRUE(world.Has<Client::CurrentCharacterState<Client::ShootingState>>(bare));
}

// An empty tag that ties a request to its own timer: the request, the done event and the system
// must all use the same tag type.
struct Delay {};

TEST_F(UnregisteredViewsTest, BufferedComponentsMoveWhenTheTimerIsDone) {
    Use<Client::CreateEntityWithComponentsAtTimerDoneSystem<Delay>>();
    group.Init();
    // The buffer entity merely stores components until the timer ends. Two different kinds are
    // used to show that everything on it is moved, not just the first.
    auto buffer = world.NewEntity();
    world.Add<Client::IdleState>(buffer);
    world.Add<Client::InUseMarker>(buffer);
    auto target = world.NewEntity();
    world.Add<Client::StopMovingRequest>(target);
    auto request = world.NewEntity();
    // The flag chooses where the components go: true puts them on the given target, false on a new
    // entity, which is why the second request below leaves the target empty.
    world.Add<Client::CreateEntityWithComponentsAtTimerDoneRequest<Delay>>(request, {buffer, true, target});
    group.Run();
    EXPECT_TRUE(world.IsAlive(buffer));  // the timer is not done yet
    world.Add<Client::TimerDoneEvent<Delay>>(request);
    group.Run();
    EXPECT_FALSE(world.IsAlive(buffer));
    EXPECT_TRUE(world.Has<Client::IdleState>(target));
    EXPECT_TRUE(world.Has<Client::InUseMarker>(target));

    auto buffer2 = world.NewEntity();
    world.Add<Client::DrivingState>(buffer2);
    auto request2 = world.NewEntity();
    world.Add<Client::CreateEntityWithComponentsAtTimerDoneRequest<Delay>>(request2, {buffer2, false, {}});
    world.Add<Client::TimerDoneEvent<Delay>>(request2);
    group.Run();
    // The buffer is gone, yet one DrivingState remains, so it must have moved to another entity.
    EXPECT_EQ(world.CountOf<Client::DrivingState>(), 1);
    EXPECT_FALSE(world.IsAlive(buffer2));
}

TEST_F(UnregisteredViewsTest, TouchLookFollowsThePointer) {
    Use<Client::TouchInputSystem>();
    group.Init();
    engine::Time::BeginFrame(0.5f);
    auto& touches = world.Filter<engine::ecs::Inc<Client::InputTouchData, Client::InputTouchLookData>>();
    // The touch entity is there before any run, so it is Init that creates it.
    ASSERT_EQ(touches.Count(), 1);
    auto e = *touches.begin();
    auto& input = engine::Input::State();
    struct Step {
        const char* what;
        std::function<void()> act;
        engine::TouchPhase phase;
        engine::Vector2 look;
        engine::Vector2 start;
    };
    // The steps build on each other's pointer state and must stay in this order. The drag moves
    // the pointer by (4, 2), which the frame time of 0.5 scales to a look of (2, 1); the start
    // position stays where the press began.
    const Step steps[] = {
        {"down",
         [&] {
             input.PressPointer({10, 10});
         },
         engine::TouchPhase::Began,
         {0, 0},
         {10, 10}},
        {"drag",
         [&] {
             input.MovePointer({14, 12});
         },
         engine::TouchPhase::Moved,
         {2, 1},
         {10, 10}},
        {"hold", [] {}, engine::TouchPhase::Stationary, {0, 0}, {10, 10}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Starting a new frame first turns the last step's press or move into old news; without it
        // the hold step could not read as stationary.
        input.BeginFrame();
        s.act();
        group.Run();
        EXPECT_EQ(world.Get<Client::InputTouchData>(e).TouchPhase, s.phase);
        EXPECT_EQ(world.Get<Client::InputTouchLookData>(e).LookPosition, s.look);
        EXPECT_EQ(world.Get<Client::InputTouchData>(e).MoveTouchStartPosition, s.start);
    }
}

TEST_F(UnregisteredViewsTest, ShootingDebugStartRaisesTheInitialStateAndAWorld) {
    Use<Client::InitShootingDebugGameSystem>();
    group.Init();
    // Both requests are raised by Init alone, as the group is never run here.
    ASSERT_EQ(world.CountOf<SetGameStateRequest>(), 1);
    auto e = *world.Filter<engine::ecs::Inc<SetGameStateRequest>>().begin();
    EXPECT_EQ(world.Get<SetGameStateRequest>(e).NewGameStateType, Client::Data::GameStateType::Init);
    EXPECT_EQ(world.CountOf<Client::SpawnWorldRequest>(), 1);
}

TEST_F(UnregisteredViewsTest, DebugSystemLogsTheDataObjectAfterItsDelay) {
    engine::RoutineRunner routines;
    engine::GameObject& o = scene.CreateObject("Data");
    auto& data = o.AddComponent<Client::Data::Core::SharedData>();
    // Registered without Use, which would inject the fixture's shared data; this test needs the
    // component on the "Data" object, whose name shows up in the log line.
    group.Add<Client::DebugSystem>();
    // The cast makes the argument's type the interface rather than the concrete runner, so it is
    // injected as an IRoutineRunner.
    group.Inject(static_cast<engine::IRoutineRunner&>(routines)).Inject(data);
    // Capturing starts before Init so that a line logged too early would be caught as well.
    engine::LogCapture log;
    group.Init();
    engine::Time::BeginFrame(3.0f);
    routines.ResumeAll();
    // Nothing may be logged after 3 seconds; the line is due by the next resume, at 3.2 seconds in
    // total.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "ooorr"));
    engine::Time::BeginFrame(0.2f);
    routines.ResumeAll();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "ooorr Data (Client::Data::Core::SharedData)"));
}

}  // namespace
