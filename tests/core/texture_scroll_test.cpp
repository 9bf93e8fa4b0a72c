/*
 * Drives a TextureScroll component in a small scene and checks how it moves an image's texture
 * rectangle and resizes the image. The fixture builds a panel with a child that holds the image,
 * AddScroll wakes the component with its fields filled in, and Frame advances the clock before
 * updating the scene. The engine clock is shared by the whole process, so it is reset before and
 * after each test.
 */
#include "core/visual/texture_scroll.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

// A 300 x 400 panel with a scrolled raw image inside it.
class TextureScrollTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        auto& panel = _scene.CreateObject("Panel");
        panel.AddComponent<engine::RectTransform>().SetSizeDelta({300.0f, 400.0f});
        _object = &_scene.CreateObject("Stripes", &panel);
        _rect = &_object->AddComponent<engine::RectTransform>();
        _image = &_object->AddComponent<engine::RawImage>();
    }
    void TearDown() override { engine::Time::Reset(); }

    TextureScroll& AddScroll(engine::Vector2 repeat, engine::Vector2 scroll, engine::Vector2 offset = {}) {
        // Fields are set before the object wakes, as content does.
        _object->SetActive(false);
        auto& s = _object->AddComponent<TextureScroll>();
        s.repeatCount = repeat;
        s.scroll = scroll;
        s.offset = offset;
        _object->SetActive(true);
        return s;
    }
    void Frame(float dt) {
        // The clock goes first, so that the update sees this frame's dt and not the previous one.
        engine::Time::BeginFrame(dt);
        _scene.Update();
    }

    engine::Scene _scene;
    engine::GameObject* _object = nullptr;
    engine::RectTransform* _rect = nullptr;
    engine::RawImage* _image = nullptr;
};

TEST_F(TextureScrollTest, TextureRectStartsAtTheOffsetAndMovesWithScaledTime) {
    AddScroll({2.0f, 3.0f}, {0.5f, -1.0f}, {0.25f, 0.0f});
    EXPECT_EQ(_image->UvRect, (engine::RawImage::UvRectangle{0.25f, 0.0f, 2.0f, 3.0f}));
    // X goes from 0.25 by 0.5 * 0.5 to 0.5, and Y from 0 by -1 * 0.5 to -0.5.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(_image->UvRect.X, 0.5f);
    EXPECT_FLOAT_EQ(_image->UvRect.Y, -0.5f);
    engine::Time::SetTimeScale(0.0f);  // paused: the stripes stand still
    Frame(0.5f);
    EXPECT_FLOAT_EQ(_image->UvRect.X, 0.5f);
    engine::Time::SetTimeScale(2.0f);
    // A quarter of a second at double speed counts as 0.5 s, which moves X by 0.25 to 0.75.
    Frame(0.25f);
    EXPECT_FLOAT_EQ(_image->UvRect.X, 0.75f);
    EXPECT_FLOAT_EQ(_image->UvRect.Width, 2.0f);
    EXPECT_FLOAT_EQ(_image->UvRect.Height, 3.0f);
}

TEST_F(TextureScrollTest, ImageBecomesASquareOverTheDiagonalOfItsNearestRectangle) {
    // The nearest rectangle searching upwards is the image's own.
    _rect->SetSizeDelta({30.0f, 40.0f});
    // With sides 30 and 40 the diagonal is sqrt(900 + 1600) = 50.
    AddScroll({1.0f, 1.0f}, {});
    Frame(0.016f);  // start runs before the first update
    EXPECT_NEAR(_rect->SizeDelta().x, 50.0f, 1e-3f);
    EXPECT_NEAR(_rect->SizeDelta().y, 50.0f, 1e-3f);
}

TEST_F(TextureScrollTest, AGivenParentRectangleIsCoveredInstead) {
    // AddScroll would wake the component before _parentRectTransform could be set, so the steps
    // are written out here.
    _object->SetActive(false);
    auto& s = _object->AddComponent<TextureScroll>();
    s._parentRectTransform =
        _object->GetTransform().Parent()->GetGameObject().GetComponent<engine::RectTransform>();
    _object->SetActive(true);
    Frame(0.016f);
    EXPECT_NEAR(_rect->SizeDelta().x, 500.0f, 1e-3f);  // the 300 x 400 panel's diagonal
}

}  // namespace
