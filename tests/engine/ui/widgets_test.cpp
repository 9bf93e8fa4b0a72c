#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

TEST_F(UiTest, FillAmountIsClampedToZeroToOne) {
    Image& image = ImageOn(Element("Bar"));
    struct Case {
        float In, Out;
    };
    // Out is what the fill reads after setting In on top of the previous case.
    const Case cases[] = {{0.25f, 0.25f}, {1.4f, 1.0f},
                          {-0.5f, 0.0f},  {1.0f, 1.0f},
                          {0.0f, 0.0f},   {std::numeric_limits<float>::quiet_NaN(), 0.0f},  // kept
                          {0.7f, 0.7f},   {std::numeric_limits<float>::infinity(), 0.7f}};
    for (const Case& c : cases) {
        image.SetFillAmount(c.In);
        EXPECT_FLOAT_EQ(image.FillAmount(), c.Out) << "set " << c.In;
    }
}

TEST_F(UiTest, GreyMaterialBelongsToTheImageThatGotItsOwnCopy) {
    Image& a = ImageOn(Element("A"));
    Image& b = ImageOn(Element("B"));
    a.Color = Color::FromBytes(255, 0, 0);
    b.Color = a.Color;
    a.SetMaterial(std::make_shared<Material>(a.GetMaterial()));
    a.GetMaterial().SetFloat(Material::EffectAmount, 1.0f);
    Color grey = a.DrawColor();
    EXPECT_NEAR(grey.r, grey.g, 1e-5f);
    EXPECT_NEAR(grey.g, grey.b, 1e-5f);
    EXPECT_EQ(b.DrawColor(), b.Color);  // the shared default material is untouched
    a.GetMaterial().SetFloat(Material::EffectAmount, 0.0f);
    EXPECT_EQ(a.DrawColor(), a.Color);
}

class SliderTest : public UiTest {
protected:
    SliderTest() {
        GameObject& o = Element("Slider", nullptr, {0, 0}, {400, 40});
        S = &o.AddComponent<Slider>();
        o.AddComponent<Image>();
        GameObject& fill = Element("Fill", &o, {}, {0, 0});
        ImageOn(fill);
        S->FillRect = fill.GetComponent<RectTransform>();
        S->OnValueChanged.Add([this](float v) { Heard.push_back(v); });
    }
    Slider* S;
    std::vector<float> Heard;
};

TEST_F(SliderTest, NotifiesOnlyWhenTheValueChanges) {
    S->SetValue(0.5f);
    S->SetValue(0.5f);  // same value: silent
    S->SetValue(2.0f);  // clamped to 1
    S->SetValue(1.5f);  // still 1: silent
    S->SetValueWithoutNotify(0.2f);
    S->SetValue(0.2f);  // already 0.2
    EXPECT_EQ(Heard, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(S->Value(), 0.2f);

    S->WholeNumbers = true;
    S->MaxValue = 10.0f;
    Heard.clear();
    S->SetValue(3.4f);
    S->SetValue(2.6f);  // rounds to 3 again
    EXPECT_EQ(Heard, (std::vector<float>{3.0f}));
}

TEST_F(SliderTest, DraggingReportsEachNewValueAndPlacesTheFill) {
    // The slider spans 400 units = 200 pixels centred on the screen: x 170..370.
    Vector2 y{0, 480};
    Ui.PointerDown(Vector2{220, 0} + y);                // a quarter
    Ui.PointerMove(Vector2{270, 0} + y);                // half
    Ui.PointerMove(Vector2{271, 0} + Vector2{0, 470});  // a little further, off the bar vertically
    Ui.PointerMove(Vector2{500, 0} + y);                // past the end
    Ui.PointerMove(Vector2{600, 0} + y);                // still the end: no report
    Ui.PointerUp(Vector2{600, 0} + y);
    ASSERT_EQ(Heard.size(), 4u);
    EXPECT_NEAR(Heard[0], 0.25f, 1e-4f);
    EXPECT_NEAR(Heard[1], 0.5f, 1e-4f);
    EXPECT_NEAR(Heard[2], 0.505f, 1e-4f);
    EXPECT_FLOAT_EQ(Heard[3], 1.0f);

    S->SetValue(0.3f);
    EXPECT_FLOAT_EQ(S->FillRect->AnchorMax().x, 0.3f);
    S->SetInteractable(false);
    Heard.clear();
    Ui.PointerDown({200, 480});
    Ui.PointerUp({200, 480});
    EXPECT_TRUE(Heard.empty());
}

TEST_F(UiTest, HorizontalLayoutPlacesActiveChildrenAndLaysOutAgainWhenEnabled) {
    GameObject& row = Element("Row", nullptr, {0, 0}, {600, 200});
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.Spacing = 20.0f;
    layout.Padding.Left = 10.0f;
    layout.Alignment = ChildAlignment::MiddleLeft;
    GameObject& a = Element("A", &row, {}, {100, 100});
    GameObject& hidden = Element("Hidden", &row, {}, {100, 100});
    GameObject& b = Element("B", &row, {}, {150, 50});
    hidden.SetActive(false);
    Ui.Layout();
    auto left = [](GameObject& o) { return o.GetComponent<RectTransform>()->WorldRect().X; };
    auto centreY = [](GameObject& o) { return o.GetComponent<RectTransform>()->WorldRect().Center().y; };
    // The row's left edge is at 270 - 150 = 120 pixels; units are half pixels.
    EXPECT_NEAR(left(a), 120.0f + 5.0f, 1e-3f);
    EXPECT_NEAR(left(b), 120.0f + 5.0f + 50.0f + 10.0f, 1e-3f);
    EXPECT_NEAR(centreY(a), 480.0f, 1e-3f);
    EXPECT_NEAR(centreY(b), 480.0f, 1e-3f);

    // Code moves a card away; the layout leaves it there until the group is enabled again.
    a.GetTransform().SetPosition({0, 0, 0});
    Ui.Layout();
    EXPECT_NEAR(left(a), -25.0f, 1e-3f);
    layout.SetEnabled(false);
    layout.SetEnabled(true);
    EXPECT_NEAR(left(a), 125.0f, 1e-3f);

    // Switching a child on lays the row out again.
    hidden.SetActive(true);
    Ui.Layout();
    EXPECT_NEAR(left(b), 125.0f + 2 * (50.0f + 10.0f), 1e-3f);
}

TEST_F(UiTest, GridLayoutFillsRowsOfCellsAndFitsItsHeightToThem) {
    // A scroll view's content: 400 wide, anchored at its top, three cells of 100 per row.
    GameObject& content = Element("Content", nullptr, {0, 0}, {400, 50});
    content.GetComponent<RectTransform>()->SetPivot({0.5f, 1.0f});
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.CellSize = {100.0f, 80.0f};
    grid.Spacing = {20.0f, 10.0f};
    grid.Padding.Left = 30.0f;
    grid.Padding.Top = 5.0f;
    grid.Padding.Bottom = 5.0f;
    grid.FitHeight = true;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 4; ++i) {
        // Cells of any authored size and anchors take the cell size.
        GameObject& cell = Element("Cell" + std::to_string(i), &content, {}, {10, 10});
        cell.GetComponent<RectTransform>()->SetAnchorMax({1.0f, 1.0f});
        cells.push_back(&cell);
    }
    Ui.Layout();
    EXPECT_EQ(grid.Columns(), 3);
    auto rect = [](GameObject& o) { return o.GetComponent<RectTransform>()->WorldRect(); };
    const UiRect top = rect(content);
    // Units are half pixels: the content's top-left corner, then padding and cells.
    const float left = top.X, upper = top.Y + top.Height;
    EXPECT_NEAR(top.Height, (5.0f + 80.0f + 10.0f + 80.0f + 5.0f) * 0.5f, 1e-3f) << "two rows";
    EXPECT_NEAR(rect(*cells[0]).X, left + 15.0f, 1e-3f);
    EXPECT_NEAR(rect(*cells[2]).X, left + 15.0f + 2 * 60.0f, 1e-3f);
    EXPECT_NEAR(rect(*cells[3]).X, left + 15.0f, 1e-3f) << "the fourth cell starts the second row";
    EXPECT_NEAR(rect(*cells[0]).Width, 50.0f, 1e-3f);
    EXPECT_NEAR(upper - (rect(*cells[3]).Y + rect(*cells[3]).Height), (5.0f + 80.0f + 10.0f) * 0.5f, 1e-3f);

    // Three more cells make a third row; the content grows to hold it.
    for (int i = 4; i < 7; ++i) Element("Cell" + std::to_string(i), &content, {}, {10, 10});
    Ui.Layout();
    EXPECT_NEAR(rect(content).Height, (5.0f + 3 * 80.0f + 2 * 10.0f + 5.0f) * 0.5f, 1e-3f);
    EXPECT_NEAR(rect(content).Y + rect(content).Height, upper, 1e-3f) << "the top stays";

    // A fixed count of columns; an inactive cell leaves no gap.
    grid.ConstraintCount = 2;
    cells[1]->SetActive(false);
    grid.SetDirty();
    Ui.Layout();
    EXPECT_NEAR(rect(*cells[2]).X, left + 15.0f + 60.0f, 1e-3f);
    EXPECT_NEAR(rect(*cells[3]).X, left + 15.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
