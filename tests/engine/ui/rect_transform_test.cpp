#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

struct ScaleCase {
    Vector2 Screen;
    float Match;
    float Scale;
};

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaling, ScalesFromThePortraitReference) {
    const ScaleCase& c = GetParam();
    Canvas::SetScreenSize(c.Screen);
    Scene scene("Scaling");
    GameObject& o = scene.CreateObject("Canvas");
    auto& rect = o.AddComponent<RectTransform>();
    auto& canvas = o.AddComponent<Canvas>();
    canvas.MatchWidthOrHeight = c.Match;
    canvas.Apply();
    EXPECT_NEAR(canvas.ScaleFactor(), c.Scale, 1e-4f);
    // The canvas covers the screen exactly.
    UiRect world = rect.WorldRect();
    EXPECT_NEAR(world.X, 0.0f, 1e-2f);
    EXPECT_NEAR(world.Y, 0.0f, 1e-2f);
    EXPECT_NEAR(world.Width, c.Screen.x, 1e-2f);
    EXPECT_NEAR(world.Height, c.Screen.y, 1e-2f);
    Canvas::SetScreenSize({540.0f, 960.0f});
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScaleCase{{1080, 1920}, 0.0f, 1.0f},  // the reference itself
                                           ScaleCase{{540, 960}, 0.0f, 0.5f},
                                           ScaleCase{{540, 960}, 1.0f, 0.5f},
                                           ScaleCase{{1080, 2400}, 0.0f, 1.0f},   // tall phone, match width
                                           ScaleCase{{1080, 2400}, 1.0f, 1.25f},  // match height
                                           ScaleCase{{1080, 2400}, 0.5f, 1.118034f}));  // blend in log space

TEST_F(UiTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    // Canvas is 1080x1920 units drawn at half size on 540x960 pixels.
    GameObject& panel = Element("Panel", nullptr, {0, 0}, {0, 0});
    auto* p = panel.GetComponent<RectTransform>();
    p->SetAnchorMin({0.0f, 0.0f});
    p->SetAnchorMax({1.0f, 0.5f});  // stretched over the lower half
    p->SetSizeDelta({-100.0f, 0.0f});
    GameObject& corner = Element("Corner", &panel, {10, -20}, {100, 50});
    auto* c = corner.GetComponent<RectTransform>();
    c->SetAnchorMin({1.0f, 1.0f});
    c->SetAnchorMax({1.0f, 1.0f});  // top-right corner of the panel
    c->SetPivot({1.0f, 1.0f});
    Ui.Layout();

    EXPECT_EQ(p->Size(), (Vector2{980.0f, 960.0f}));
    UiRect pw = p->WorldRect();
    EXPECT_NEAR(pw.X, 25.0f, 1e-3f);  // 50 units in from the left, at half scale
    EXPECT_NEAR(pw.Y, 0.0f, 1e-3f);
    EXPECT_NEAR(pw.Width, 490.0f, 1e-3f);
    EXPECT_NEAR(pw.Height, 480.0f, 1e-3f);

    UiRect cw = c->WorldRect();
    EXPECT_NEAR(cw.X + cw.Width, 515.0f + 5.0f, 1e-3f);  // right edge of the panel plus 10 units
    EXPECT_NEAR(cw.Y + cw.Height, 480.0f - 10.0f, 1e-3f);
    EXPECT_NEAR(cw.Width, 50.0f, 1e-3f);

    // World and local points are inverse of each other.
    Vector3 w = c->WorldPoint({-25.0f, -10.0f});
    Vector2 back = c->LocalPoint(w);
    EXPECT_NEAR(back.x, -25.0f, 1e-3f);
    EXPECT_NEAR(back.y, -10.0f, 1e-3f);

    // A resized parent moves an anchored child with it.
    p->SetAnchorMax({1.0f, 1.0f});
    Ui.Layout();
    EXPECT_NEAR(c->WorldRect().Y + c->WorldRect().Height, 960.0f - 10.0f, 1e-3f);
    EXPECT_EQ(c->AnchoredPosition(), (Vector2{10.0f, -20.0f}));
}

TEST_F(UiTest, MovesThroughTheTransformAreTakenBackIntoTheAnchoredPosition) {
    GameObject& e = Element("Moved", nullptr, {100, 0});
    auto* r = e.GetComponent<RectTransform>();
    Ui.Layout();
    Vector3 world = e.GetTransform().Position();
    e.GetTransform().SetPosition(world + Vector3{20.0f, 40.0f, 0.0f});  // 40, 80 canvas units
    EXPECT_EQ(r->AnchoredPosition(), (Vector2{140.0f, 80.0f}));
    Ui.Layout();  // a layout pass keeps the moved place
    EXPECT_NEAR(e.GetTransform().Position().x, world.x + 20.0f, 1e-3f);
    r->SetAnchoredPosition({0, 0});
    EXPECT_NEAR(e.GetTransform().Position().x, 270.0f, 1e-3f);
}

// A rect keeps what it found among its parent's components until they change: a move to another
// parent, the parent's rect leaving, and a new parent made after the old one was destroyed
// (possibly at its address) are all seen.
TEST_F(UiTest, ARectFollowsItsParentThroughMovesAndDestroyedParents) {
    GameObject& a = Element("A", nullptr, {}, {400.0f, 200.0f});
    GameObject& c = Element("C", &a);
    auto* rect = c.GetComponent<RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    Ui.Layout();
    EXPECT_EQ(rect->Size(), (Vector2{400.0f, 200.0f}));

    auto* b = &Element("B", nullptr, {}, {100.0f, 50.0f});
    c.SetParent(b, false);
    Ui.Layout();
    EXPECT_EQ(rect->Size(), (Vector2{100.0f, 50.0f}));

    World.DestroyImmediate(*b->GetComponent<RectTransform>());
    EXPECT_EQ(rect->ParentRect(), nullptr);
    EXPECT_EQ(rect->Size(), Canvas::ScreenSize());

    for (Vector2 size : {Vector2{60.0f, 30.0f}, Vector2{80.0f, 20.0f}}) {
        c.SetParent(&a, false);
        World.DestroyImmediate(*b);
        b = &Element("B", nullptr, {}, size);
        c.SetParent(b, false);
        Ui.Layout();
        EXPECT_EQ(rect->ParentRect(), b->GetComponent<RectTransform>());
        EXPECT_EQ(rect->Size(), size);
    }
}

// A canvas keeps whether it is a root, its scale and its placement between frames: each is
// worked out again once what it depends on changes.
TEST_F(UiTest, ACanvasIsPlacedAgainWhenTheObjectsAboveItTheScreenOrTheCanvasesAboveChange) {
    GameObject& holder = World.CreateObject("Holder");
    GameObject& top = MakeCanvas("Top", 0, &holder);
    GameObject& inner = MakeCanvas("Inner", 1, &top);
    auto& topCanvas = *top.GetComponent<Canvas>();
    auto& innerCanvas = *inner.GetComponent<Canvas>();
    auto& innerRect = *inner.GetComponent<RectTransform>();
    innerRect.SetAnchorMin({0.0f, 0.0f});
    innerRect.SetAnchorMax({1.0f, 1.0f});
    innerRect.SetSizeDelta({0.0f, 0.0f});
    auto centre = [&] { return top.GetTransform().Position(); };
    Ui.Layout();
    EXPECT_NEAR(innerRect.WorldRect().Width, 540.0f, 1e-3f);
    EXPECT_TRUE(topCanvas.IsRootCanvas());
    EXPECT_FALSE(innerCanvas.IsRootCanvas());
    EXPECT_EQ(centre(), (Vector3{270.0f, 480.0f, 0.0f}));

    holder.GetTransform().SetLocalPosition({100.0f, 50.0f, 0.0f});
    Ui.Layout();
    EXPECT_EQ(centre(), (Vector3{270.0f, 480.0f, 0.0f}));

    Canvas::SetScreenSize({1080.0f, 1920.0f});
    Ui.Layout();
    EXPECT_EQ(centre(), (Vector3{540.0f, 960.0f, 0.0f}));
    EXPECT_FLOAT_EQ(topCanvas.ScaleFactor(), 1.0f);
    EXPECT_NEAR(innerRect.WorldRect().Width, 1080.0f, 1e-3f);

    topCanvas.SetEnabled(false);
    EXPECT_TRUE(innerCanvas.IsRootCanvas());
    topCanvas.SetEnabled(true);
    EXPECT_FALSE(innerCanvas.IsRootCanvas());
}

// A layout pass passes over rects whose inputs did not change; a change of a parent's size
// still reaches its children, and a child's own fields still count.
TEST_F(UiTest, ALayoutPassPlacesAgainWhatAChangeOfFieldsReaches) {
    GameObject& panel = Element("Panel", nullptr, {}, {400.0f, 200.0f});
    GameObject& corner = Element("Corner", &panel, {}, {20.0f, 20.0f});
    auto& rect = *corner.GetComponent<RectTransform>();
    rect.SetAnchorMin({1.0f, 1.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetPivot({1.0f, 1.0f});
    auto local = [&] {
        Vector3 p = corner.GetTransform().LocalPosition();
        return Vector2{p.x, p.y};
    };
    Ui.Layout();
    EXPECT_EQ(local(), (Vector2{200.0f, 100.0f}));
    Ui.Layout();
    EXPECT_EQ(local(), (Vector2{200.0f, 100.0f}));
    panel.GetComponent<RectTransform>()->SetSizeDelta({600.0f, 300.0f});
    Ui.Layout();
    EXPECT_EQ(local(), (Vector2{300.0f, 150.0f}));
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({0.0f, 0.0f});
    Ui.Layout();
    EXPECT_EQ(local(), (Vector2{-300.0f, -150.0f}));
    rect.SetAnchoredPosition({10.0f, 0.0f});
    Ui.Layout();
    EXPECT_EQ(local(), (Vector2{-290.0f, -150.0f}));
}

// While nothing a rectangle reads changes, the layout leaves the pass out; each of these changes
// still places the corner again: its object switched back on after its parent changed size while
// it was off, a new screen size, and a new reference resolution on the canvas.
TEST_F(UiTest, ALayoutLeftOutWhileNothingChangesStillSeesWhatCanMoveARect) {
    auto& panel = *Element("Panel").GetComponent<RectTransform>();
    panel.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    panel.SetSizeDelta({0.0f, 0.0f});  // the whole canvas
    GameObject& corner = Element("Corner", &panel.GetGameObject(), {}, {20.0f, 20.0f});
    corner.GetComponent<RectTransform>()->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    auto screen = [&] {
        Vector3 p = corner.GetTransform().Position();
        return Vector2{p.x, p.y};
    };
    Ui.Layout();
    Ui.Layout();
    EXPECT_EQ(screen(), (Vector2{540.0f, 960.0f}));  // the screen's top-right corner

    corner.SetActive(false);
    panel.SetSizeDelta({-100.0f, -100.0f});
    Ui.Layout();
    corner.SetActive(true);
    Ui.Layout();
    EXPECT_EQ(screen(), (Vector2{515.0f, 935.0f}));

    Canvas::SetScreenSize({1080.0f, 1920.0f});
    Ui.Layout();
    EXPECT_EQ(screen(), (Vector2{1030.0f, 1870.0f}));

    CanvasObject->GetComponent<Canvas>()->ReferenceResolution = {540.0f, 960.0f};
    Ui.Layout();
    EXPECT_EQ(screen(), (Vector2{980.0f, 1820.0f}));
}

}  // namespace
}  // namespace engine::testing
