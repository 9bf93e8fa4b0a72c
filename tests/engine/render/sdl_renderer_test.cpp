// The SDL renderer on SDL's offscreen video driver (the tests run with SDL_VIDEODRIVER=offscreen).
#include "engine/render/sdl_renderer.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "engine/render/render_pipeline.h"

namespace {

using engine::Color;
using engine::Vector2;

// Gives each test its own hidden 200x300 window and a renderer on it. Tests draw between
// BeginFrame and EndFrame, then read the finished frame back with Capture and Pixel.
class SdlRendererTest : public ::testing::Test {
protected:
    // The driver name has to be in the environment before SDL's video starts; the last setenv
    // argument, 0, keeps a value that is already set. A failed ASSERT skips the test body, but
    // TearDown still runs.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no screen needed
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        _window = SDL_CreateWindow("test", 0, 0, 200, 300, SDL_WINDOW_HIDDEN);
        ASSERT_NE(_window, nullptr) << SDL_GetError();
        std::string error;
        Renderer = engine::SdlRenderer::Create(_window, &error);
        ASSERT_NE(Renderer, nullptr) << error;
    }
    void TearDown() override {
        // The renderer goes before the window it was created on, and the window before the video
        // subsystem.
        Renderer.reset();
        if (_window) SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Saves the last frame and reads it back as RGBA rows from the top.
    SDL_Surface* Capture(const char* name) {
        std::filesystem::path png = std::filesystem::temp_directory_path() /
                                    (std::string(name) + "_" + std::to_string(::getpid()) + ".png");
        std::string error;
        EXPECT_TRUE(Renderer->SaveScreenshot(png.string(), &error)) << error;
        SDL_Surface* loaded = IMG_Load(png.string().c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (!std::getenv("GAME_KEEP_SCREENSHOTS")) std::filesystem::remove(png);
        if (!loaded) return nullptr;
        // RGBA32 puts the bytes in R, G, B, A order on every platform, which Pixel relies on. The
        // caller owns the returned surface and frees it; it is null if the PNG could not be
        // loaded.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return s;
    }
    static std::array<int, 3> Pixel(SDL_Surface* s, int x, int yFromBottom) {
        // Surface rows run from the top while screen space runs from the bottom: with a height of
        // 300, y 250 is row 49. The point must lie inside the surface, and rows are stepped by
        // pitch because they may be padded.
        int y = s->h - 1 - yFromBottom;
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

    std::unique_ptr<engine::SdlRenderer> Renderer;
    SDL_Window* _window = nullptr;
};

TEST_F(SdlRendererTest, ShapesLandWhereScreenSpaceSays) {
    EXPECT_EQ(Renderer->ScreenSize(), Vector2(200, 300));
    Renderer->BeginFrame(Color::Black());
    // The point is the centre, so this covers 30 to 70 on both axes and the sample at x = 80 stays
    // black.
    Renderer->FillRect({50, 50}, {40, 40}, Color::Red());            // bottom-left
    // The outside sample at (175, 275) is about 35 pixels from the centre: beyond the radius of
    // 30, yet inside the bounding square.
    Renderer->FillCircle({150, 250}, 30, Color::Green());            // top-right
    // After the quarter turn it covers x 95 to 105 and y 120 to 180.
    Renderer->FillRect({100, 150}, {60, 10}, Color::Blue(), 90.0f);  // turned upright
    Renderer->FillRect({50, 250}, {40, 40}, Color{1, 1, 1, 0.5f});   // half transparent
    Renderer->DrawLine({0, 150}, {40, 150}, 4, Color::FromBytes(255, 255, 0));
    Renderer->EndFrame();
    SDL_Surface* s = Capture("shapes");
    ASSERT_NE(s, nullptr);
    struct Case {
        const char* Name;
        int X, Y;
        std::array<int, 3> Rgb;
    } cases[] = {
        {"rect inside", 50, 50, {255, 0, 0}},
        {"rect outside", 80, 50, {0, 0, 0}},
        {"circle centre", 150, 250, {0, 255, 0}},
        {"circle edge outside", 150 + 25, 250 + 25, {0, 0, 0}},
        {"turned rect, along its length", 100, 175, {0, 0, 255}},
        {"turned rect, across its old length", 125, 150, {0, 0, 0}},
        {"line", 20, 150, {255, 255, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Pixel(s, c.X, c.Y), c.Rgb) << c.Name;
    std::array<int, 3> half = Pixel(s, 50, 250);
    // White at alpha 0.5 over black gives 127.5 in each channel, and the margin of 2 takes up
    // rounding.
    for (int ch : half) EXPECT_NEAR(ch, 128, 2) << "blended";
    SDL_FreeSurface(s);
}

TEST_F(SdlRendererTest, FollowsTheWindowWhenItIsResized) {
    // The window shrinks after the renderer was made, so the next frame has to pick up the new
    // size by itself.
    SDL_SetWindowSize(_window, 120, 80);
    Renderer->BeginFrame(Color::Black());
    Renderer->FillRect({110, 70}, {20, 20}, Color::Red());  // the new top-right corner
    Renderer->EndFrame();
    EXPECT_EQ(Renderer->ScreenSize(), Vector2(120, 80));
    SDL_Surface* s = Capture("resized");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 120);
    EXPECT_EQ(s->h, 80);
    EXPECT_EQ(Pixel(s, 115, 75), (std::array<int, 3>{255, 0, 0}));
    SDL_FreeSurface(s);
}

TEST_F(SdlRendererTest, TextIsDrawnMeasuredAndClipped) {
    engine::TextStyle style;
    style.Size = 32;
    style.Color = Color::White();
    Vector2 size = Renderer->MeasureText("Hello", style);
    EXPECT_GT(size.x, 50.0f);
    EXPECT_GT(size.y, 30.0f);
    EXPECT_LT(size.y, 50.0f);
    engine::TextStyle wrapped = style;
    wrapped.WrapWidth = 60;
    // More than one and a half times the height of a single line means the text was broken into at
    // least two.
    EXPECT_GT(Renderer->MeasureText("Hello world again", wrapped).y, size.y * 1.5f);

    Renderer->BeginFrame(Color::Black());
    Renderer->DrawText("WWWW", {100, 200}, style);
    // The clip affects later calls only, so the text above is drawn whole. The rectangle covers x
    // 0 to 200, of which the clip leaves 0 to 100.
    Renderer->SetClip(engine::ScreenRect{0, 0, 100, 100});
    Renderer->FillRect({100, 50}, {200, 100}, Color::Red());  // only its left half shows
    Renderer->SetClip(std::nullopt);
    Renderer->EndFrame();
    SDL_Surface* s = Capture("text");
    ASSERT_NE(s, nullptr);
    // Counts bright pixels instead of comparing exact ones, because glyph shapes depend on the
    // font. The sampled box is 80 by 30 pixels around the anchor.
    int lit = 0;
    for (int x = 60; x < 140; ++x)
        for (int y = 185; y < 215; ++y) lit += Pixel(s, x, y)[0] > 128;
    EXPECT_GT(lit, 100) << "the glyphs cover part of their box";
    EXPECT_EQ(Pixel(s, 50, 50), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel(s, 150, 50), (std::array<int, 3>{0, 0, 0}));
    SDL_FreeSurface(s);
}

TEST_F(SdlRendererTest, TheSpriteTableDrawsThroughTheCamera) {
    engine::RenderPipeline pipeline;
    std::string error;
    ASSERT_TRUE(pipeline.Sprites().LoadFile(std::string(GAME_CONTENT_DIR) + "/sprites.json", &error))
        << error;
    engine::Camera cam;
    cam.SetScreenSize(200, 300);
    cam.OrthographicSize = 3;  // 50 pixels per unit
    cam.Position = {0, 0, -10};
    pipeline.AddWorldDrawer("demo", [](engine::WorldQueue& q, const engine::Camera&) {
        engine::SpriteDraw hero;
        hero.SpriteId = "hero";
        hero.Position = {-1, 0, 0};
        q.Add(hero);
        engine::SpriteDraw coin;
        coin.SpriteId = "coin";
        coin.Position = {1, 1, 0};
        coin.Scale = {2, 2};
        q.Add(coin);
        engine::SpriteDraw block;
        block.SpriteId = "block";
        block.Position = {1, -1.5f, 0};
        block.Label = "12";
        block.Rotation = 15;
        q.Add(block);
        engine::WorldTextDraw text;
        text.Text = "+100";
        text.Position = {0, 2.3f, 0};
        text.Size = 0.5f;
        text.Color = Color::Yellow();
        q.Add(text);
    });
    Renderer->BeginFrame(cam.BackgroundColor);
    pipeline.Draw(*Renderer, cam);
    Renderer->EndFrame();
    SDL_Surface* s = Capture("sprites");
    ASSERT_NE(s, nullptr);
    // The expected colour comes from the loaded table, so recolouring the coin needs no change
    // here. 15 pixels are 0.3 world units, or 0.15 before the scale of 2, and the coin's radius
    // has to exceed that.
    const engine::SpriteDef* coin = pipeline.Sprites().Find("coin");
    ASSERT_NE(coin, nullptr);
    // Off the label, inside the coin's fill: (1, 1) world is (150, 200) on screen; 15 px left of it.
    auto got = Pixel(s, 135, 200);
    EXPECT_NEAR(got[0], std::lround(coin->Fill.r * 255), 2);
    EXPECT_NEAR(got[1], std::lround(coin->Fill.g * 255), 2);
    EXPECT_NEAR(got[2], std::lround(coin->Fill.b * 255), 2);
    SDL_FreeSurface(s);
}

}  // namespace
