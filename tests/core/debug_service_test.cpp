/*
 * Checks the text and level of what the debug service logs, the component list it builds for an
 * entity, and the developer-panel options it registers. The log tests collect output in a
 * LogCapture and compare whole lines, so colour tags and prefixes are part of the expected result.
 * The panel test works on an instance shared by the whole process, so it resets that instance
 * before and after use. It also ties the options to the lifetime of the service that added them.
 */
#include "core/services/debug/debug_service.h"

#include <gtest/gtest.h>

#include "battle/attack/hero_attack_systems.h"
#include "engine/core/log.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "engine/scene/scene.h"
#include "engine/services/developer_panel.h"

namespace Client::ECS::CurrentGame::Mining {
// Declared in a named namespace so that its full dotted name is known and can be written out in
// the expected text.
struct HitMarker {};
}  // namespace Client::ECS::CurrentGame::Mining

namespace {

using Client::Infrastructure::Services::DebugService;
using engine::LogCapture;
using engine::LogLevel;

// Sits in the unnamed namespace, whose spelling in a type name depends on the compiler; the test
// therefore asks TypeName for it instead of writing it out.
struct Position {
    float X = 0;
};

struct TraceCase {
    const char* Name;
    std::function<void(DebugService&)> Call;
    LogLevel Level;
    const char* Line;
};

TEST(DebugServiceTraces, WriteTheTaggedLineAtItsLevel) {
    Client::ECS::CurrentGame::Mining::BulletHitSystem system;
    // LogCurrentDebug puts the whole line in capitals, tags included, and LogMyWarning writes at
    // Info level despite its name. System names have their :: turned into dots. LogWithGo with a
    // null object adds nothing to the text, and an empty text still produces one line.
    const TraceCase cases[] = {
        {"Log", [](DebugService& d) { d.Log("Create level with idx: 2, max lvl: 5"); }, LogLevel::Info,
         "<color=white><b>Create level with idx: 2, max lvl: 5</b></color>"},
        {"LogCurrentDebug", [](DebugService& d) { d.LogCurrentDebug("currentLevel: 3"); }, LogLevel::Info,
         "<COLOR=PURPLE><B>CURRENTLEVEL: 3</B></COLOR>"},
        {"LogError", [](DebugService& d) { d.LogError("bad"); }, LogLevel::Error,
         "<color=red><b>bad</b></color>"},
        {"LogMyWarning", [](DebugService& d) { d.LogMyWarning("X - LEAVE"); }, LogLevel::Info,
         "MyError: <color=yellow><b>X - LEAVE</b></color>"},
        {"LogWarning", [](DebugService& d) { d.LogWarning("careful"); }, LogLevel::Warning,
         "<color=warning><b>careful</b></color>"},
        {"LogSystemWork", [&](DebugService& d) { d.LogSystemWork(system); }, LogLevel::Info,
         "<color=blue><b>Client.ECS.CurrentGame.Mining.BulletHitSystem</b></color>"},
        {"LogSystemInit", [&](DebugService& d) { d.LogSystemInit(system); }, LogLevel::Info,
         "<color=green><b>Client.ECS.CurrentGame.Mining.BulletHitSystem</b></color>"},
        {"LogWithGo", [](DebugService& d) { d.LogWithGo("plain", nullptr); }, LogLevel::Info, "plain"},
        {"LogWithGoNoText", [](DebugService& d) { d.LogWithGo("", nullptr); }, LogLevel::Info, ""},
    };
    DebugService debug;
    for (const auto& c : cases) {
        // A new capture for each case, so the count of one line covers this call alone.
        LogCapture log;
        c.Call(debug);
        // ASSERT ends the test here if nothing was logged, before the first line is accessed.
        ASSERT_EQ(log.Lines().size(), 1u) << c.Name;
        EXPECT_EQ(log.Lines()[0].Level, c.Level) << c.Name;
        EXPECT_EQ(log.Lines()[0].Text, c.Line) << c.Name;
    }
}

TEST(DebugServiceTraces, SystemWorkWithANoteWritesNothing) {
    DebugService debug;
    Client::ECS::CurrentGame::Mining::BulletHitSystem system;
    LogCapture log;
    // The note is what makes the difference: the same call without it writes a line in the table
    // above.
    debug.LogSystemWork(system, "note");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DebugServiceTraces, EcsInfoListsFullComponentNamesInTheEntitysOrder) {
    engine::ecs::World world;
    auto e = world.NewEntity();
    world.Add<Client::ECS::CurrentGame::Mining::HitMarker>(e);
    world.Add<Position>(e);
    const std::string info = DebugService::GetDebugEcsInfo(e);
    // Names follow the order in which the components were added, and each one, including the last,
    // is followed by a colon.
    EXPECT_EQ(info, "Client.ECS.CurrentGame.Mining.HitMarker:" +
                        DebugService::DottedName(engine::ecs::TypeName<Position>()) + ":");

    engine::Scene scene;
    auto& hero = scene.CreateObject("Hero");
    DebugService debug;
    LogCapture log;
    debug.LogWithEcsInfo("hit", e);
    debug.LogWithGoAndEcsInfo("hit", &hero, e);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].Text, "hit " + info);
    // The object's name goes in square brackets between the message and the component list.
    EXPECT_EQ(log.Lines()[1].Text, "hit [Hero] " + info);

    world.Destroy(e);
    // The handle is now stale, and asking about it gives an empty text instead of an error.
    EXPECT_EQ(DebugService::GetDebugEcsInfo(e), "");
}

TEST(DebugServicePanel, OptionsAreInvokableByNameWhileTheServiceLives) {
    auto& panel = engine::services::DeveloperPanel::Instance();
    panel.Reset();
    // Declared outside both blocks because the option callbacks change it by reference and it is
    // read after both services are gone.
    int coins = 0;
    {
        DebugService debug;
        debug.AddOptionToOptionsPanel("Add coins", [&] { coins += 100; });
        auto listed = panel.ListOptions();
        ASSERT_EQ(listed.size(), 1u);
        // No category or priority was passed, so these are the defaults.
        EXPECT_EQ(listed[0]->Category, "Default");
        EXPECT_EQ(listed[0]->SortPriority, 0);
        EXPECT_TRUE(panel.Invoke("Add coins"));
        EXPECT_EQ(coins, 100);
        debug.RemoveAllOptionsFromOptionsPanel();
        EXPECT_TRUE(panel.ListOptions().empty());
    }
    {
        DebugService debug;
        // This option is not removed by hand, so the end of the block tests that the service's
        // destructor takes it off the panel.
        debug.AddOptionToOptionsPanel("Add coins", [&] { coins += 1; });
    }
    LogCapture log;
    EXPECT_FALSE(panel.Invoke("Add coins"));  // its service is gone
    // Still 100: had the second callback survived its service, this would be 101.
    EXPECT_EQ(coins, 100);
    panel.Reset();
}

}  // namespace
