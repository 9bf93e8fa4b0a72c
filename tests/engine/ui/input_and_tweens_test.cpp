// Pointer input from the input device reaching the interface, and the interface tweens.
#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_tweens.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

class InputRoutingTest : public UiTest {
protected:
    // One frame as the Application runs it: begin, poll the device, hand the state over.
    void Frame() {
        State.BeginFrame();
        Script.Poll(State);
        Ui.ProcessInput(State);
        Ui.Tick(1.0f / 60.0f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    InputState State;
    ScriptedInput Script;
};

TEST_F(InputRoutingTest, ScriptedTapClicksAndScriptedDragScrolls) {
    Button& b = ButtonAt("Button", nullptr, {0, 600});
    int clicks = 0;
    b.OnClick.Add([&] { ++clicks; });
    GameObject& view = Element("View", nullptr, {0, -300}, {600, 600});
    ImageOn(view);
    auto& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = Element("Content", &view, {0, 0}, {600, 1800});
    scroll.Content = content.GetComponent<RectTransform>();
    scroll.Horizontal = false;

    Script.Tap(Screen({0, 600}));
    Frames(3);
    EXPECT_EQ(clicks, 1);
    // A press and release in the same poll still clicks: the release shows a frame later.
    Script.Queue({InputEvent::Type::PointerDown, Screen({0, 600})});
    Script.Queue({InputEvent::Type::PointerUp, Screen({0, 600})});
    Frames(3);
    EXPECT_EQ(clicks, 2);

    Script.Drag(Screen({0, -300}), Screen({0, -100}), 5);
    Frames(8);
    EXPECT_GT(scroll.Content->AnchoredPosition().y, 100.0f);
    EXPECT_EQ(clicks, 2);
}

class TweenTest : public UiTest {
protected:
    TweenTest() { tween::TweenManager::SetCurrent(&Manager); }
    ~TweenTest() override { tween::TweenManager::SetCurrent(nullptr); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) Manager.Update(0.1f, 0.1f);
    }
    tween::TweenManager Manager;
};

TEST_F(TweenTest, InterfaceTweensReachTheirEndAndRewindWithTheObject) {
    GameObject& o = Element("Bar", nullptr, {0, 0});
    Image& image = ImageOn(o);
    Text& label = Element("Label").AddComponent<Text>();
    auto* rect = o.GetComponent<RectTransform>();
    image.SetFillAmount(0.2f);
    ui::FillTo(image, 1.5f, 0.5f);  // ends clamped
    ui::FadeTo(image, 0.0f, 0.5f);
    ui::ColorTo(label, Color::Red(), 0.5f);
    ui::AnchorPosTo(*rect, {100, 50}, 0.5f);
    Step(6);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(image.Color.a, 0.0f);
    EXPECT_FLOAT_EQ(image.Color.r, 1.0f);  // a fade leaves the colour alone
    EXPECT_EQ(label.Color, Color::Red());
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{100, 50}));

    // Rewinding the object's tweens puts its fill, colour and place back.
    ui::FillTo(image, 0.5f, 1.0f);
    ui::AnchorPosTo(*rect, {0, 0}, 1.0f);
    Step(3);
    EXPECT_EQ(tween::Rewind(o), 2);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{100, 50}));

    // A destroyed element stops its tweens quietly.
    ui::FadeTo(label, 1.0f, 1.0f);
    World.DestroyImmediate(label.GetGameObject());
    Step(12);
    EXPECT_EQ(Manager.ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A label typed over: the new text's first characters, as far as the progress reached, then the
// rest of the old one; a rich-text tag comes in whole and counts as no character.
TEST(TextTween, TypedTextReplacesCharacterByCharacter) {
    struct Case {
        const char* start;
        const char* end;
        float progress;
        bool rich;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"12", "99", 0.0f, true, "12"},           {"12", "99", 0.5f, true, "92"},
        {"12", "99", 1.0f, true, "99"},           {"", "100", 0.34f, true, "1"},
        {"hello", "ab", 1.0f, true, "ab"},        {"abcd", "xy", 0.5f, true, "xbcd"},
        {"00", "<b>42</b>", 0.5f, true, "<b>40"}, {"00", "<b>42</b>", 1.0f, true, "<b>42</b>"},
        {"", "<b>", 0.5f, false, "<b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " -> " + c.end);
        EXPECT_EQ(ui::TypedText(c.start, c.end, c.progress, c.rich), c.shown);
    }
}

TEST_F(TweenTest, ATextTweenTypesFromTheTextItStartsOn) {
    Text& label = Element("Label").AddComponent<Text>();
    label.SetText("0");
    ui::TextTo(label, "99", 0.1f);
    label.SetText("12");  // read when the tween first runs
    Step(3);
    EXPECT_EQ(label.GetText(), "99");
}

}  // namespace
}  // namespace engine::testing
