// The window driver on SDL's offscreen video driver (the tests run with SDL_VIDEODRIVER=offscreen).
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/application.h"

namespace {

TEST(WindowDriver, RendersFramesAndSavesTheLastOneAsPng) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);  // no screen needed
    // The process id in the name keeps test runs at the same time from sharing a file.
    std::filesystem::path png =
        std::filesystem::temp_directory_path() / ("app_window_test_" + std::to_string(::getpid()) + ".png");
    // A picture left by an earlier process with the same id would otherwise let the test pass
    // without a new one.
    std::filesystem::remove(png);
    engine::AppConfig config;
    config.Frames = 2;
    config.WindowWidth = 90;
    config.WindowHeight = 160;
    config.ScreenshotPath = png.string();
    engine::Application app(config);
    int rendered = 0, quits = 0;
    app.Hooks(engine::Phase::Render).Add("count", [&] { ++rendered; });
    app.QuitListeners().Add("q", [&] { ++quits; });
    app.MainCamera().BackgroundColor = engine::Color::FromBytes(0, 0, 255);
    // A red square over the top-left quarter of the screen (screen y is up).
    app.Pipeline().AddInterfaceDrawer("square", 0, [](engine::Renderer& r) {
        // Takes a centre and a size: 22.5 ± 22.5 covers x from 0 to 45 and 120 ± 40 covers y from
        // 80 to 160, which are image rows 0 to 80.
        r.FillRect({22.5f, 120.0f}, {45.0f, 80.0f}, engine::Color::Red());
    });
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(rendered, 2);
    EXPECT_EQ(quits, 1);

    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, so the lambda
    // below can read them by index.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 90);
    EXPECT_EQ(s->h, 160);
    auto pixel = [&](int x, int y) {  // image rows go top down
        // Rows are pitch bytes apart, which may be more than width times 4.
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Column 10 of row 10 lies inside the square; the point at 80, 150 lies outside it and shows
    // the background.
    EXPECT_EQ(pixel(10, 10), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(pixel(80, 150), (std::array<int, 3>{0, 0, 255}));
    SDL_FreeSurface(s);
    std::filesystem::remove(png);
}

}  // namespace

namespace {

// Window events carry their kind in a second field; for other types it stays 0. SDL copies the
// event into its queue, so a local variable is enough.
void Push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
}

TEST(WindowDriver, SystemEventsReachThePauseAndQuitListeners) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::AppConfig config;
    config.Frames = 100;
    config.TargetFrameRate = 0;
    config.WindowWidth = 60;
    config.WindowHeight = 100;
    engine::Application app(config);
    std::vector<bool> pauses;
    int quits = 0;
    app.PauseListeners().Add("save", [&](bool paused) { pauses.push_back(paused); });
    app.QuitListeners().Add("save", [&] { ++quits; });
    // Events pushed in one frame are polled at the start of the next.
    app.Hooks(engine::Phase::Update).Add("events", [&] {
        // FramesRun counts finished frames, so case 1 is the second frame and its events are
        // polled in the third. The close is pushed in the fifth frame and seen in the sixth, which
        // gives the final count of 6.
        switch (app.FramesRun()) {
            case 1:
                Push(SDL_APP_WILLENTERBACKGROUND);
                Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
                break;
            case 2:
                Push(SDL_APP_DIDENTERFOREGROUND);
                Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
                break;
            case 3:
                Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
                break;
            case 4:
                Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE);
                break;
            default:
                break;
        }
    });
    ASSERT_EQ(app.Run(), 0);
    // Each pair of events tells the same news twice and is heard once; the focus loss on its own
    // is the third change.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(app.FramesRun(), 6u);  // the frame that saw the close still finishes
}

}  // namespace
