/*
 * Drives the UI the way a player or script would: elements are found by path, then tapped or
 * dragged through the pointer handling, and the listeners' effects are checked. The fixture builds
 * a full-size menu with one labelled button whose two listeners write to a shared log, so the log
 * shows whether, how often and in what order clicks arrived. Click takes a path and can explain a
 * refusal, while TapAt and the pointer calls send raw input to a point. The tests cover copied,
 * destroyed, disabled, covered and scrolled buttons.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_driver.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class DriverTest : public UiTest {
protected:
    // The base class has already built the scene and canvas, and Driver and Log are initialised
    // before this body runs, so the listeners can capture this.
    DriverTest() {
        Menu = &Element("MainMenu", nullptr, {0, 0}, {1080, 1920});
        Start = &ButtonAt("StartButton", Menu, {0, -300}, {400, 120});
        Label = &Element("Label", &Start->GetGameObject()).AddComponent<Text>();
        Label->SetText("<b>Start</b> <#FFD700>run</color>");
        // Two listeners, so one click adds two entries in a known order.
        Start->OnClick.Add([this] { Log.push_back("first"); });
        Start->OnClick.Add([this] { Log.push_back("second"); });
    }
    UiDriver Driver{Ui};
    GameObject* Menu;
    Button* Start;
    Text* Label;
    std::vector<std::string> Log;
};

TEST_F(DriverTest, ClickRunsTheListenersInOrder) {
    // The button has no text of its own; the driver reads that of the label below it, without the
    // tags.
    EXPECT_EQ(Driver.ReadText("Canvas/MainMenu/StartButton"), "Start run");
    ASSERT_TRUE(Driver.Click("Canvas/MainMenu/StartButton"));
    EXPECT_EQ(Log, (std::vector<std::string>{"first", "second"}));
    // Tapping the label on the button clicks the button.
    ASSERT_TRUE(Driver.Click("Canvas/MainMenu/StartButton/Label"));
    // Two more entries after the first click's two.
    EXPECT_EQ(Log.size(), 4u);
}

TEST_F(DriverTest, ACopiedButtonStartsWithoutTheOriginalsListeners) {
    GameObject& copy = World.Instantiate(Start->GetGameObject(), Menu);
    copy.SetName("Copy");
    // A copy starts out where the original is. Moving it up keeps the two from overlapping, so the
    // tap cannot land on the wrong one.
    copy.GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});
    auto* button = copy.GetComponent<Button>();
    // The label is copied along with the button, but listeners are not, and the original keeps
    // both of its own.
    EXPECT_TRUE(button->OnClick.Empty());
    button->OnClick.Add([this] { Log.push_back("copy"); });
    ASSERT_TRUE(Driver.Click("Canvas/MainMenu/Copy"));
    EXPECT_EQ(Log, (std::vector<std::string>{"copy"}));
    EXPECT_EQ(Driver.ReadText("Canvas/MainMenu/Copy"), "Start run");
    EXPECT_EQ(Start->OnClick.Count(), 2);
}

TEST_F(DriverTest, AListenerMayDestroyItsOwnButton) {
    Button& close = ButtonAt("Close", Menu, {0, 300}, {200, 100});
    // The button goes away while its own click is being raised. The listener after this one must
    // not touch it, and just writes to the log.
    close.OnClick.Add([this, &close] { World.DestroyImmediate(close.GetGameObject()); });
    close.OnClick.Add([this] { Log.push_back("after"); });  // the raise goes on over its snapshot
    ASSERT_TRUE(Driver.Click("Canvas/MainMenu/Close"));
    EXPECT_EQ(Driver.Find("Canvas/MainMenu/Close"), nullptr);
    EXPECT_EQ(Log, (std::vector<std::string>{"after"}));
    ASSERT_TRUE(Driver.Click("Canvas/MainMenu/StartButton"));
    // One entry from the closed button and two from this click, so the UI works on after losing
    // the element it had just pressed.
    EXPECT_EQ(Log.size(), 3u);
}

TEST_F(DriverTest, InactiveOrNonInteractableButtonsIgnoreTaps) {
    Vector2 point;
    // The point is taken while the button can still be tapped. The taps below go to it directly,
    // because Click refuses an inactive element before any tap is made.
    ASSERT_TRUE(Driver.ScreenPoint("Canvas/MainMenu/StartButton", point));
    Start->SetInteractable(false);
    Driver.TapAt(point);
    // Calling the button directly obeys the same switch as a tap.
    Start->Press();
    EXPECT_TRUE(Log.empty());
    // One obstacle is lifted before the next is set, so each is tested alone.
    Start->SetInteractable(true);
    Start->SetEnabled(false);
    Driver.TapAt(point);
    EXPECT_TRUE(Log.empty());
    Start->SetEnabled(true);
    Start->GetGameObject().SetActive(false);
    std::string why;
    EXPECT_FALSE(Driver.Click("Canvas/MainMenu/StartButton", &why));
    EXPECT_NE(why.find("not active"), std::string::npos);
    Driver.TapAt(point);
    EXPECT_TRUE(Log.empty());
}

TEST_F(DriverTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    Button& other = ButtonAt("Other", Menu, {0, 300}, {400, 120});
    other.OnClick.Add([this] { Log.push_back("other"); });
    Vector2 a, b;
    ASSERT_TRUE(Driver.ScreenPoint("Canvas/MainMenu/StartButton", a));
    ASSERT_TRUE(Driver.ScreenPoint("Canvas/MainMenu/Other", b));
    Ui.PointerDown(a);
    Ui.PointerUp(b);  // slid off onto another button: neither clicks
    EXPECT_TRUE(Log.empty());
    Ui.PointerDown(a);
    // A move of (4, 3) is 5 pixels long.
    Ui.PointerMove(a + Vector2{4, 3});  // within the drag threshold: still a tap
    Ui.PointerUp(a + Vector2{4, 3});
    EXPECT_EQ(Log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DriverTest, CoveredOrMissingElementsAreNotClicked) {
    LogCapture capture;
    // Added to the canvas after the menu and as large as it, so it lies in front of the button.
    Image& cover = ImageOn(Element("Popup", nullptr, {0, 0}, {1080, 1920}));
    std::string why;
    EXPECT_FALSE(Driver.Click("Canvas/MainMenu/StartButton", &why));
    EXPECT_NE(why.find("covered by 'Canvas/Popup'"), std::string::npos) << why;
    EXPECT_TRUE(Log.empty());
    cover.RaycastTarget = false;  // a see-through overlay lets the tap through
    EXPECT_TRUE(Driver.Click("Canvas/MainMenu/StartButton"));
    EXPECT_FALSE(Driver.Click("Canvas/MainMenu/NoSuchButton", &why));
    EXPECT_NE(why.find("not found"), std::string::npos);
}

TEST_F(DriverTest, VisibleStateReadsActiveAlphaAndScreen) {
    const char* path = "Canvas/MainMenu/StartButton";
    EXPECT_TRUE(Driver.IsVisible(path));
    // Alpha and activity are reported apart: the button stays active but has nothing to show.
    Start->GetComponent<Image>()->SetAlpha(0.0f);
    VisibleState v = Driver.Visibility(path);
    EXPECT_TRUE(v.ActiveInHierarchy);
    EXPECT_FALSE(v.HasAlpha);
    Start->GetComponent<Image>()->SetAlpha(1.0f);
    // The canvas reaches 540 units to the right of its middle. The button's left edge is now at
    // 2000 - 200 = 1800, well outside.
    Start->GetComponent<RectTransform>()->SetAnchoredPosition({2000, 0});  // slid off to the right
    EXPECT_FALSE(Driver.Visibility(path).OnScreen);
    Start->GetComponent<RectTransform>()->SetAnchoredPosition({0, 0});
    // Switching off the parent is enough; the button's own setting is not touched.
    Menu->SetActive(false);
    EXPECT_FALSE(Driver.Visibility(path).ActiveInHierarchy);
    EXPECT_FALSE(Driver.Visibility("Canvas/Nothing").Found);
}

TEST_F(DriverTest, ADragThatAScrollViewTakesIsNoClick) {
    GameObject& view = Element("List", nullptr, {0, 0}, {600, 600});
    ImageOn(view);
    auto& scroll = view.AddComponent<ScrollRect>();
    // Three times the height of the view, which leaves 1200 units to scroll.
    GameObject& content = Element("Content", &view, {0, 0}, {600, 1800});
    scroll.Content = content.GetComponent<RectTransform>();
    scroll.Horizontal = false;
    Button& row = ButtonAt("Row", &content, {0, 0}, {500, 100});
    int clicks = 0;
    row.OnClick.Add([&] { ++clicks; });
    const char* path = "Canvas/List/Content/Row";
    // The drag starts on the row, and the scroll view above it takes the pointer over, so the
    // release no longer counts as a click.
    ASSERT_TRUE(Driver.Drag(path, {0, 60}, 6));
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(scroll.Content->AnchoredPosition().y, 0.0f);
    // A plain click afterwards works, so the drag leaves no state behind that would block the row.
    ASSERT_TRUE(Driver.Click(path));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine::testing
