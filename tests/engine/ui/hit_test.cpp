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
    ImageOn(Element("Child", &parent));  // drawn after its parent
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
