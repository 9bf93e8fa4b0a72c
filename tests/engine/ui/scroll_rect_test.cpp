/*
 * Tests a scroll view from the outside: the normalized position it reports, how a drag, inertia
 * and an elastic edge move its content, and what its mask lets the pointer hit. Each test first
 * calls Build, which makes the viewport and its content, adds the listener that fills Heard and
 * runs one frame. Pointer input is given in screen pixels while content positions are read in
 * canvas units, two to a pixel. Time passes only through Ui.Tick, so each wait is a counted run of
 * frames.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_driver.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

// A 400x400 unit viewport (200x200 pixels, x 170..370, y 380..580) over content whose top-left
// corner starts at the viewport's top-left corner.
class ScrollTest : public UiTest {
protected:
    void Build(Vector2 contentSize, bool horizontal, bool vertical, MovementType movement) {
        GameObject& view = Element("Scroll", nullptr, {0, 200}, {400, 400});
        ImageOn(view);
        view.AddComponent<RectMask2D>();
        Scroll = &view.AddComponent<ScrollRect>();
        GameObject& content = Element("Content", &view, {0, 0}, contentSize);
        ContentRect = content.GetComponent<RectTransform>();
        // Anchors and pivot all sit at the top-left corner, so an anchored position of (0, 0) is
        // the start of the content; scrolling right makes x negative and scrolling down makes y
        // positive.
        ContentRect->SetAnchorMin({0.0f, 1.0f});
        ContentRect->SetAnchorMax({0.0f, 1.0f});
        ContentRect->SetPivot({0.0f, 1.0f});
        ContentRect->SetAnchoredPosition({0, 0});
        ImageOn(content).Color = Color::Gray();
        Scroll->Content = ContentRect;
        Scroll->Horizontal = horizontal;
        Scroll->Vertical = vertical;
        Scroll->Movement = movement;
        Scroll->OnValueChanged.Add([this](Vector2 p) { Heard.push_back(p); });
        Ui.Tick(Frame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Ui.Tick(Frame);
    }

    static constexpr float Frame = 1.0f / 60.0f;
    ScrollRect* Scroll = nullptr;
    RectTransform* ContentRect = nullptr;
    std::vector<Vector2> Heard;
};

TEST_F(ScrollTest, NormalizedPositionsMapToContentPositions) {
    Build({1200, 1600}, true, true, MovementType::Clamped);
    EXPECT_NEAR(Scroll->HorizontalNormalizedPosition(), 0.0f, 1e-4f);  // left end
    EXPECT_NEAR(Scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);    // top end
    struct Case {
        Vector2 Normalized;
        Vector2 Anchored;
    };
    // The range is content minus viewport: 1200 - 400 = 800 across and 1600 - 400 = 1200 down. x
    // is -800 * n, while y counts from the bottom as 1200 * (1 - n), so 0.75 gives 300.
    const Case cases[] = {{{1.0f, 1.0f}, {-800.0f, 0.0f}},
                          {{0.5f, 0.5f}, {-400.0f, 600.0f}},
                          {{0.0f, 0.0f}, {0.0f, 1200.0f}},
                          {{0.25f, 0.75f}, {-200.0f, 300.0f}}};
    for (const Case& c : cases) {
        Scroll->SetNormalizedPosition(c.Normalized);
        Vector2 p = ContentRect->AnchoredPosition();
        EXPECT_NEAR(p.x, c.Anchored.x, 1e-2f) << c.Normalized;
        EXPECT_NEAR(p.y, c.Anchored.y, 1e-2f) << c.Normalized;
        EXPECT_NEAR(Scroll->HorizontalNormalizedPosition(), c.Normalized.x, 1e-4f);
        EXPECT_NEAR(Scroll->VerticalNormalizedPosition(), c.Normalized.y, 1e-4f);
    }
    // The change is reported once, at the next frame.
    Heard.clear();
    // No frame ran during the loop, so its last change merges with this one; the second frame
    // shows that an unchanged position is not reported again.
    Scroll->SetHorizontalNormalizedPosition(1.0f);
    Frames(2);
    ASSERT_EQ(Heard.size(), 1u);
    EXPECT_NEAR(Heard[0].x, 1.0f, 1e-4f);
}

TEST_F(ScrollTest, ContentNoLargerThanTheViewReadsAsTheStart) {
    Build({300, 400}, true, true, MovementType::Clamped);
    // The width leaves 300 - 400 = -100 units to scroll, which is no usable range, and the
    // position must still read as exactly 0.
    EXPECT_EQ(Scroll->HorizontalNormalizedPosition(), 0.0f);
    Scroll->SetHorizontalNormalizedPosition(1.0f);
    EXPECT_NEAR(ContentRect->AnchoredPosition().x, 0.0f, 1e-3f);  // nothing to scroll
}

TEST_F(ScrollTest, DragMovesTheContentAndInertiaCarriesItOn) {
    Build({1200, 400}, true, false, MovementType::Clamped);
    UiDriver driver(Ui, [this] { Ui.Tick(Frame); });
    driver.DragScreen({300, 480}, {200, 490}, 5);  // 100 pixels left = 200 units; vertical is off
    float released = ContentRect->AnchoredPosition().x;
    EXPECT_LT(released, -150.0f);
    EXPECT_EQ(ContentRect->AnchoredPosition().y, 0.0f);
    EXPECT_LT(Scroll->Velocity().x, 0.0f);
    Frames(30);
    float later = ContentRect->AnchoredPosition().x;
    EXPECT_LT(later, released);  // kept sliding
    // Ten seconds of frames. The hidden width is 1200 - 400 = 800, so -800 is the furthest left
    // the content may go.
    Frames(600);
    EXPECT_EQ(Scroll->Velocity().x, 0.0f);                          // and came to rest
    EXPECT_GE(ContentRect->AnchoredPosition().x, -800.0f - 1e-3f);  // never past the end
    ASSERT_FALSE(Heard.empty());
    EXPECT_NEAR(Heard.back().x, Scroll->HorizontalNormalizedPosition(), 1e-4f);
}

TEST_F(ScrollTest, ElasticEdgeGivesWayAndSpringsBack) {
    Build({1200, 400}, true, false, MovementType::Elastic);
    // With inertia off, movement after the release comes from the elastic edge alone.
    Scroll->Inertia = false;
    UiDriver driver(Ui, [this] { Ui.Tick(Frame); });
    driver.DragScreen({200, 480}, {300, 480}, 5);  // pulls the start of the content right by 200 units
    float stretched = ContentRect->AnchoredPosition().x;
    EXPECT_GT(stretched, 0.0f);
    EXPECT_LT(stretched, 200.0f);  // less than the pointer moved
    Frames(120);
    EXPECT_NEAR(ContentRect->AnchoredPosition().x, 0.0f, 0.5f);
}

TEST_F(ScrollTest, MaskClipsHitsToTheViewport) {
    Build({1200, 400}, true, false, MovementType::Clamped);
    // The content reaches past the viewport's right edge (x 370) but is masked there.
    auto inside = Ui.Raycast({360, 480});
    ASSERT_FALSE(inside.empty());
    EXPECT_EQ(inside.front()->GetGameObject().Name(), "Content");
    // The content is 600 pixels wide and spans x 170..770, so without the mask this point would
    // hit it.
    EXPECT_TRUE(Ui.Raycast({400, 480}).empty());
}

}  // namespace
}  // namespace engine::testing
