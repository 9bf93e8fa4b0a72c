/*
 * Drives RenderPipeline with small drawer callbacks and checks the draw calls that come out. World
 * drawers fill a WorldQueue, which the pipeline sorts and projects through the camera; interface
 * drawers then draw straight to the renderer. A recording renderer keeps the calls in order, and
 * sprite labels serve as names to compare. Drawers are added before Draw, since they run inside
 * it.
 */
#include "engine/render/render_pipeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using engine::Camera;
using engine::Color;
using engine::RenderPipeline;
using engine::SpriteDraw;
using engine::Vector2;
using engine::WorldQueue;
using engine::WorldTextDraw;

// Records what is drawn: "poly" with its centre and colour, "text" with its string.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        std::string Kind, Text;
        Vector2 Center;
        engine::Color Tint;
        float Size = 0;
    };
    Vector2 ScreenSize() const override { return {540, 960}; }
    void BeginFrame(Color) override {}
    void EndFrame() override {}
    // Stores the mean of the corner points, which is the middle of a box however it is turned.
    // Needs at least one point, as it divides by the count.
    void FillPolygon(std::span<const Vector2> points, Color color) override {
        Vector2 c;
        for (Vector2 p : points) c += p;
        Calls.push_back({"poly", "", c / static_cast<float>(points.size()), color});
    }
    void DrawText(std::string_view text, Vector2 anchor, const engine::TextStyle& style, float) override {
        Calls.push_back({"text", std::string(text), anchor, style.Color, style.Size});
    }
    Vector2 MeasureText(std::string_view, const engine::TextStyle&) override { return {}; }
    void SetClip(std::optional<engine::ScreenRect>) override { ++ClipResets; }
    bool SaveScreenshot(const std::string&, std::string*) override { return false; }

    std::vector<Call> Calls;
    int ClipResets = 0;
    // Leaves out the polygons, so the result reads as the drawing order of labelled sprites and
    // texts.
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const Call& c : Calls)
            if (c.Kind == "text") t.push_back(c.Text);
        return t;
    }
};

engine::SpriteDef Box(const char* label) {
    engine::SpriteDef d;
    d.Id = "box";
    d.Fill = Color::Red();
    d.Label = label;
    return d;
}

// Puts the world origin at pixel (270, 480) with 96 pixels per unit, and shows x within 2.8125 and
// y within 5 of it.
Camera MakeCamera() {
    Camera cam;
    cam.SetScreenSize(540, 960);
    cam.OrthographicSize = 5;
    cam.Position = {0, 0, -10};
    return cam;
}

// The sprite id is the one Box defines, so a test adds Box to the pipeline's table first. A label
// on the draw replaces the label of the definition.
SpriteDraw Sprite(const char* label, int order, float z = 0, Vector2 pos = {0, 0}) {
    SpriteDraw s;
    s.SpriteId = "box";
    s.Position = {pos.x, pos.y, z};
    s.SortingOrder = order;
    s.Label = label;
    return s;
}

TEST(RenderPipeline, WorldItemsDrawBySortingOrderThenBackToFrontThenSubmission) {
    RenderPipeline pipeline;
    pipeline.Sprites().Add(Box(""));
    pipeline.AddWorldDrawer("scene", [](WorldQueue& q, const Camera&) {
        q.Add(Sprite("front-2", 2));
        q.Add(Sprite("first-0", 0));
        q.Add(Sprite("near-1", 1, -1.0f));
        q.Add(Sprite("far-1", 1, 5.0f));
        q.Add(Sprite("second-0", 0));
    });
    // Same order and z as far-1 but from a later drawer, so only submission order can place it
    // after that sprite. The camera sits at z -10, which makes z 5 farther away than z -1.
    pipeline.AddWorldDrawer("texts", [](WorldQueue& q, const Camera&) {
        WorldTextDraw t;
        t.Text = "text-1";
        t.SortingOrder = 1;
        t.Position = {0, 0, 5.0f};
        q.Add(t);
    });
    RecordingRenderer r;
    pipeline.Draw(r, MakeCamera());
    EXPECT_EQ(r.Texts(),
              (std::vector<std::string>{"first-0", "second-0", "far-1", "text-1", "near-1", "front-2"}));
}

TEST(RenderPipeline, SortingLayersComeBeforeSortingOrders) {
    RenderPipeline pipeline;
    pipeline.Sprites().Add(Box(""));
    pipeline.SetSortingLayers({"Background", "Default", "Foreground"});
    // Indices count from Default, which is 0: Foreground is one place after it and Background one
    // before.
    EXPECT_EQ(pipeline.SortingLayerIndex("Foreground"), 1);
    EXPECT_EQ(pipeline.SortingLayerIndex("Background"), -1);
    engine::LogCapture log;
    // An unknown layer falls back to index 0, and asking again adds no second warning.
    EXPECT_EQ(pipeline.SortingLayerIndex("Nowhere"), 0);
    EXPECT_EQ(pipeline.SortingLayerIndex("Nowhere"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    pipeline.AddWorldDrawer("scene", [&](WorldQueue& q, const Camera&) {
        // The orders -5, 3 and 100 run against the layers, so sorting by order first would give
        // the reverse result.
        SpriteDraw front = Sprite("front", -5);
        front.SortingLayer = pipeline.SortingLayerIndex("Foreground");
        q.Add(front);
        q.Add(Sprite("default", 3));
        SpriteDraw back = Sprite("back", 100);
        back.SortingLayer = pipeline.SortingLayerIndex("Background");
        q.Add(back);
    });
    RecordingRenderer r;
    pipeline.Draw(r, MakeCamera());
    EXPECT_EQ(r.Texts(), (std::vector<std::string>{"back", "default", "front"}));
    // A list without Default gets it put in front, so index 0 still has a layer.
    pipeline.SetSortingLayers({"Top"});
    EXPECT_EQ(pipeline.SortingLayers(), (std::vector<std::string>{"Default", "Top"}));
}

TEST(RenderPipeline, SpritesGoThroughTheCameraAndOffScreenOnesAreSkipped) {
    RenderPipeline pipeline;
    pipeline.Sprites().Add(Box("B"));
    pipeline.AddWorldDrawer("scene", [](WorldQueue& q, const Camera&) {
        SpriteDraw s = Sprite("on", 0, 0, {1, 2});
        s.Tint = {1, 1, 1, 0.5f};
        q.Add(s);
        // x = 40 lands at pixel 270 + 40 * 96 = 4110, far beyond the 540 pixel wide screen.
        q.Add(Sprite("off", 0, 0, {40, 0}));
    });
    RecordingRenderer r;
    pipeline.Draw(r, MakeCamera());
    ASSERT_EQ(r.Calls.size(), 2u);  // the shape and its label; nothing of the far sprite
    EXPECT_EQ(r.Calls[0].Kind, "poly");
    EXPECT_NEAR(r.Calls[0].Center.x, 270 + 96, 1e-3f);
    EXPECT_NEAR(r.Calls[0].Center.y, 480 + 192, 1e-3f);
    EXPECT_FLOAT_EQ(r.Calls[0].Tint.a, 0.5f);  // the tint multiplies
    EXPECT_EQ(r.Calls[1].Text, "on");
    // Culling happens while drawing, so the queue still holds both sprites.
    EXPECT_EQ(pipeline.LastWorld().Items().size(), 2u);
}

TEST(RenderPipeline, InterfaceDrawsAfterTheWorldByOrderAndDrawersCanBeRemoved) {
    RenderPipeline pipeline;
    std::vector<std::string> order;
    pipeline.AddWorldDrawer("world", [&](WorldQueue&, const Camera&) { order.push_back("world"); });
    pipeline.AddInterfaceDrawer("hud", 10, [&](engine::Renderer&) { order.push_back("hud"); });
    pipeline.AddInterfaceDrawer("popup", 20, [&](engine::Renderer&) { order.push_back("popup"); });
    int removed = pipeline.AddInterfaceDrawer("gone", 5, [&](engine::Renderer&) { order.push_back("gone"); });
    pipeline.AddInterfaceDrawer("menu", 10, [&](engine::Renderer&) { order.push_back("menu"); });
    pipeline.AddInterfaceDrawer("back", -1, [&](engine::Renderer&) { order.push_back("back"); });
    // An id can be removed once; the second attempt finds nothing and returns false.
    EXPECT_TRUE(pipeline.Remove(removed));
    EXPECT_FALSE(pipeline.Remove(removed));
    RecordingRenderer r;
    pipeline.Draw(r, MakeCamera());
    EXPECT_EQ(order, (std::vector<std::string>{"world", "back", "hud", "menu", "popup"}));
    // Four interface drawers are left after the removal, which gives four SetClip calls.
    EXPECT_EQ(r.ClipResets, 4);  // a clip never leaks from one canvas into the next
}

TEST(RenderPipeline, WorldTextSizeIsInWorldUnits) {
    RenderPipeline pipeline;
    pipeline.AddWorldDrawer("t", [](WorldQueue& q, const Camera&) {
        WorldTextDraw t;
        t.Text = "+25";
        t.Size = 0.5f;
        t.Color = Color::Yellow();
        q.Add(t);
    });
    RecordingRenderer r;
    pipeline.Draw(r, MakeCamera());
    ASSERT_EQ(r.Calls.size(), 1u);
    // 0.5 world units at 96 pixels per unit.
    EXPECT_FLOAT_EQ(r.Calls[0].Size, 48.0f);
    EXPECT_EQ(r.Calls[0].Center, Vector2(270, 480));
}

}  // namespace
