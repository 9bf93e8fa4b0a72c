#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

std::vector<std::string> Names(const std::vector<Graphic*>& hits) {
    std::vector<std::string> out;
    for (Graphic* g : hits) out.push_back(g->GetGameObject().Name());
    return out;
}

TEST_F(UiTest, HitsGoTopMostFirstByCanvasOrderThenHierarchy) {
    // Three canvases over the same spot: the scene order is Canvas(0), High(5), Low(-1).
    GameObject& high = MakeCanvas("High", 5);
    GameObject& low = MakeCanvas("Low", -1);
    ImageOn(Element("Base", CanvasObject));
    GameObject& parent = Element("Parent", CanvasObject);
    ImageOn(parent);
    ImageOn(Element("Child", &parent));       // drawn after its parent
    ImageOn(Element("Later", CanvasObject));  // after the Parent subtree
    ImageOn(Element("OnHigh", &high));
    ImageOn(Element("OnLow", &low));
    Vector2 centre = Screen({0, 0});
    EXPECT_EQ(Names(Ui.Raycast(centre)),
              (std::vector<std::string>{"OnHigh", "Later", "Child", "Parent", "Base", "OnLow"}));

    // Sorting order beats scene order; equal orders keep the scene order.
    high.GetComponent<Canvas>()->SortingOrder = 0;
    EXPECT_EQ(Names(Ui.Raycast(centre)).front(), "OnHigh");  // same order, later in the scene
    low.GetComponent<Canvas>()->SortingOrder = 10;
    EXPECT_EQ(Names(Ui.Raycast(centre)).front(), "OnLow");
}

TEST_F(UiTest, NestedCanvasDrawsWithItsParentUnlessItOverridesSorting) {
    GameObject& tab = Element("Tab", CanvasObject);
    auto& nested = tab.AddComponent<Canvas>();
    ImageOn(Element("TabIcon", &tab));
    ImageOn(Element("Cover", CanvasObject));  // later in the scene, so over the tab
    Vector2 centre = Screen({0, 0});
    EXPECT_EQ(Names(Ui.Raycast(centre)).front(), "Cover");
    nested.OverrideSorting = true;
    nested.SortingOrder = 5;  // a chosen tab comes to the front
    EXPECT_EQ(Names(Ui.Raycast(centre)).front(), "TabIcon");
    nested.SortingOrder = -1;
    EXPECT_EQ(Names(Ui.Raycast(centre)).back(), "TabIcon");
}

TEST_F(UiTest, OnlyActiveRaycastTargetsInsideTheirRectangleAreHit) {
    Image& a = ImageOn(Element("A", nullptr, {0, 0}, {200, 200}));
    Image& b = ImageOn(Element("B", nullptr, {0, 0}, {200, 200}));
    Vector2 centre = Screen({0, 0});
    EXPECT_EQ(Names(Ui.Raycast(centre)), (std::vector<std::string>{"B", "A"}));
    b.RaycastTarget = false;
    EXPECT_EQ(Names(Ui.Raycast(centre)), (std::vector<std::string>{"A"}));
    b.RaycastTarget = true;
    b.GetGameObject().SetActive(false);
    EXPECT_EQ(Names(Ui.Raycast(centre)), (std::vector<std::string>{"A"}));
    a.SetEnabled(false);
    EXPECT_TRUE(Ui.Raycast(centre).empty());
    a.SetEnabled(true);
    // Edges: the rectangle is 100x100 pixels around the centre.
    EXPECT_EQ(Ui.Raycast(centre + Vector2{50, 0}).size(), 1u);
    EXPECT_TRUE(Ui.Raycast(centre + Vector2{51, 0}).empty());
    // A scaled element is hit where it is drawn.
    a.GetTransform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(Ui.Raycast(centre + Vector2{99, 0}).size(), 1u);
    // Nothing outside any canvas is hit.
    GameObject& loose = World.CreateObject("Loose");
    loose.AddComponent<RectTransform>();
    loose.AddComponent<Image>();
    CanvasObject->SetActive(false);
    EXPECT_TRUE(Ui.Raycast(centre).empty());
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(UiTest, WorldCanvasStandsInTheWorldUnderTheScreenInterface) {
    Camera camera;  // at the origin, 5 units half-height: 96 pixels per unit on 540x960
    camera.SetScreenSize(540.0f, 960.0f);
    Ui.SetCamera(&camera);
    GameObject& hero = World.CreateObject("Hero");
    hero.GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    GameObject& bars = World.CreateObject("CharacterCanvas", &hero);
    auto& barsRect = bars.AddComponent<RectTransform>();
    barsRect.SetSizeDelta({100.0f, 20.0f});
    bars.AddComponent<Canvas>().Mode = RenderMode::WorldSpace;
    bars.GetTransform().SetLocalScale({0.01f, 0.01f, 1.0f});  // 100 units = 1 world unit
    GameObject& hp = World.CreateObject("HpBar", &bars);
    auto& hpRect = hp.AddComponent<RectTransform>();
    hpRect.SetAnchorMin({0.0f, 0.0f});
    hpRect.SetAnchorMax({1.0f, 1.0f});
    hpRect.SetSizeDelta({0.0f, 0.0f});
    hp.AddComponent<Image>();

    UiRect onScreen = Ui.ScreenRect(hpRect);
    EXPECT_NEAR(onScreen.Center().x, 270.0f + 96.0f, 1e-2f);
    EXPECT_NEAR(onScreen.Center().y, 480.0f + 192.0f, 1e-2f);
    EXPECT_NEAR(onScreen.Width, 96.0f, 1e-2f);
    EXPECT_NEAR(onScreen.Height, 19.2f, 1e-2f);
    EXPECT_EQ(Names(Ui.Raycast({366.0f, 672.0f})), (std::vector<std::string>{"HpBar"}));
    EXPECT_TRUE(Ui.Raycast({366.0f, 690.0f}).empty());

    // The hero walks; the bar goes with it. A screen element over it takes the hit first.
    hero.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    ImageOn(Element("Overlay"));
    EXPECT_EQ(Names(Ui.Raycast({270.0f, 480.0f})), (std::vector<std::string>{"Overlay", "HpBar"}));
}

}  // namespace
}  // namespace engine::testing
