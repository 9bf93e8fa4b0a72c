/*
 * Exercises a panel that gathers named options from shared containers, lists them in a fixed order
 * and runs one by name. The panel is a single instance for the whole process, so the fixture
 * resets it before and after each test to keep containers from leaking into the next. Options are
 * looked up when the panel is asked, so changes made to a registered container still count.
 */
#include "engine/services/developer_panel.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

using engine::services::DeveloperOption;
using engine::services::DeveloperPanel;
using engine::services::OptionContainer;

class DeveloperPanelTest : public testing::Test {
protected:
    void SetUp() override { DeveloperPanel::Instance().Reset(); }
    void TearDown() override { DeveloperPanel::Instance().Reset(); }
    DeveloperPanel& Panel() { return DeveloperPanel::Instance(); }

    std::vector<std::string> ListedNames() {
        std::vector<std::string> names;
        for (const auto* o : Panel().ListOptions()) names.push_back(o->Name);
        return names;
    }
};

TEST_F(DeveloperPanelTest, ListsByCategoryThenPriorityThenInsertion) {
    auto a = std::make_shared<OptionContainer>();
    auto b = std::make_shared<OptionContainer>();
    a->AddOption({"Add coins", "Default", 0, {}});
    a->AddOption({"Speed x2", "Time", 0, {}});
    a->AddOption({"Add crystals", "Default", 0, {}});
    // Priority -1 sorts before 0, so this option leads its category although its container is
    // registered second.
    b->AddOption({"Open worlds", "Default", -1, {}});
    b->AddOption({"Add scrolls", "Default", 0, {}});
    Panel().AddContainer(a);
    Panel().AddContainer(b);
    Panel().AddContainer(a);  // listed once
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Open worlds", "Add coins", "Add crystals",
                                                       "Add scrolls", "Speed x2"}));
}

TEST_F(DeveloperPanelTest, InvokesByNameAndSeesOptionsAddedAfterRegistration) {
    auto c = std::make_shared<OptionContainer>();
    Panel().AddContainer(c);
    std::vector<std::string> calls;
    c->AddOption({"Add coins", "Default", 0, [&] { calls.push_back("coins"); }});
    // A repeated name is accepted by the container, and Invoke settles the tie by list order.
    c->AddOption({"Add coins", "Default", 0, [&] { calls.push_back("second"); }});
    EXPECT_TRUE(Panel().Invoke("Add coins"));
    EXPECT_EQ(calls, std::vector<std::string>{"coins"});  // the first listed one only
}

TEST_F(DeveloperPanelTest, UnknownNameAndRemovedContainerWarnAndRunNothing) {
    auto c = std::make_shared<OptionContainer>();
    int calls = 0;
    c->AddOption({"Hide interface", "Default", 0, [&] { ++calls; }});
    Panel().AddContainer(c);
    Panel().RemoveContainer(c);
    // Capture begins after the removal, so the two warnings counted below come from the two failed
    // Invoke calls.
    engine::LogCapture log;
    EXPECT_FALSE(Panel().Invoke("Hide interface"));
    EXPECT_FALSE(Panel().Invoke("Nope"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Nope"));
}

TEST_F(DeveloperPanelTest, CallbackMayChangeThePanelWhileRunning) {
    auto c = std::make_shared<OptionContainer>();
    int calls = 0;
    c->AddOption({"Clear", "Default", 0, [&] {
                      ++calls;
                      // This removes the option whose callback is still running, and the next line
                      // takes its container off the panel. Invoke must therefore not depend on the
                      // stored option or on its place in the list once the callback has begun.
                      c->Clear();
                      Panel().RemoveContainer(c);
                  }});
    Panel().AddContainer(c);
    EXPECT_TRUE(Panel().Invoke("Clear"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Panel().ContainerCount(), 0u);
}

}  // namespace
