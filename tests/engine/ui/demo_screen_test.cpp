// The demo screen from content/ui_demo/: it loads through the component registry, the driver
// reads and clicks it, and it draws through the SDL renderer (offscreen video driver).
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_table.h"
#include "engine/scene/content_loader.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_registration.h"

namespace engine {
namespace {

const std::string kFolder = std::string(GAME_CONTENT_DIR) + "/ui_demo";

class DemoScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the scene is loaded, since the loader creates components from the type
        // names in the file.
        ui::RegisterComponents();
        // Same size as the window in the drawing test, so the pixel positions checked there match
        // the layout.
        Canvas::SetScreenSize({540.0f, 960.0f});
        std::string error;
        // A failed assertion in SetUp also skips the test body, so the tests can count on a loaded
        // scene.
        ASSERT_TRUE(SpriteSheetLibrary::Instance().LoadFile(kFolder + "/sprite_sheets.json", &error))
            << error;
        std::vector<std::string> errors;
        ASSERT_TRUE(LoadSceneFile(World, kFolder + "/demo_screen.json", errors))
            << ::testing::PrintToString(errors);
    }
    // The sheet library is one instance for the whole process, and what is left in it would reach
    // the next test.
    void TearDown() override { SpriteSheetLibrary::Instance().Clear(); }

    // Order matters: the UI system refers to the scene and the driver to the UI system, and they
    // are destroyed in reverse.
    Scene World{"Demo"};
    UiSystem Ui{World};
    UiDriver Driver{Ui};
};

TEST_F(DemoScreenTest, LoadsReadsAndClicks) {
    EXPECT_EQ(Driver.ReadText("Canvas/DemoScreen/Title"), "Interface demo");
    // ReadText gives the plain text. The inline sprite checked next adds no characters, so the
    // space in front of it ends the string.
    EXPECT_EQ(Driver.ReadText("Canvas/DemoScreen/Message"), "Taps: 0 ");
    EXPECT_EQ(*Driver.FindText("Canvas/DemoScreen/Message")->InlineSprite(0), "coin");
    auto* fill = Driver.Find("Canvas/DemoScreen/FillBar/Fill")->GetComponent<Image>();
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.35f);
    EXPECT_EQ(fill->Type, ImageType::Filled);
    EXPECT_TRUE(Driver.IsVisible("Canvas/DemoScreen/TapButton"));

    auto* button = Driver.Find("Canvas/DemoScreen/TapButton")->GetComponent<Button>();
    Text* message = Driver.FindText("Canvas/DemoScreen/Message");
    // The new string replaces the whole message, coin included. Its colour tags do not show in
    // what ReadText returns.
    button->OnClick.Add([message] { message->SetText("Taps: <#F2C14E>1</color>"); });
    // The label on the button takes no hits, so the tap reaches the button itself.
    ASSERT_TRUE(Driver.Click("Canvas/DemoScreen/TapButton"));
    EXPECT_EQ(Driver.ReadText("Canvas/DemoScreen/Message"), "Taps: 1");
    // A tap on the bar is no click.
    message->SetText("unchanged");
    // Click reports that the tap was delivered, not that a listener ran. The message text tells
    // whether the button heard it.
    ASSERT_TRUE(Driver.Click("Canvas/DemoScreen/FillBar"));
    EXPECT_EQ(Driver.ReadText("Canvas/DemoScreen/Message"), "unchanged");
}

TEST(InterfaceContent, BadFieldsAreNamedInTheError) {
    // This test does not use the fixture, so it registers the components itself.
    ui::RegisterComponents();
    Scene scene("Bad");
    std::vector<std::string> errors;
    // The text is valid JSON, so parsing succeeds and both mistakes are left for the loader: a
    // word where a size belongs and a fill method that does not exist.
    Json json = Json::parse(R"({"name": "Bad", "objects": [{"name": "Canvas", "components": [
        {"type": "RectTransform", "SizeDelta": "wide"},
        {"type": "Image", "FillMethod": "Spiral"}]}]})");
    // The file name is passed in to label the errors. Both bad fields must be listed, so loading
    // may not stop at the first.
    EXPECT_FALSE(LoadSceneJson(scene, json, "bad_screen.json", errors));
    std::string all = ::testing::PrintToString(errors);
    EXPECT_NE(all.find("bad_screen.json"), std::string::npos) << all;
    EXPECT_NE(all.find("SizeDelta"), std::string::npos) << all;
    EXPECT_NE(all.find("FillMethod"), std::string::npos) << all;
}

TEST_F(DemoScreenTest, DrawsInAWindow) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // SDL picks its video driver during this call, so the variable has to be set before it. The 0
    // passed to setenv keeps a driver already chosen in the environment.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("demo", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    std::string error;
    auto renderer = SdlRenderer::Create(window, &error);
    ASSERT_NE(renderer, nullptr) << error;
    SpriteTable sprites;
    ASSERT_TRUE(sprites.LoadFile(std::string(GAME_CONTENT_DIR) + "/sprites.json", &error)) << error;

    renderer->BeginFrame(Color::Black());
    Ui.Draw(*renderer, sprites);
    renderer->EndFrame();
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    std::filesystem::path png =
        std::filesystem::temp_directory_path() / ("ui_demo_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->SaveScreenshot(png.string(), &error)) << error;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A PNG may load in another pixel layout. In RGBA32 the bytes lie as red, green, blue, alpha
    // on any machine, which the pixel reader below depends on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // Already decoded into memory, so the file can go unless someone wants to look at it.
    if (!std::getenv("GAME_KEEP_SCREENSHOTS")) std::filesystem::remove(png);
    auto pixel = [s](int x, int yFromBottom) {
        // SDL stores rows from the top while the UI counts from the bottom: for a height of 960, y
        // = 330 is row 629. Rows are stepped by pitch, which is in bytes and may include padding.
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + (s->h - 1 - yFromBottom) * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The button (sprite "button", #43A047) is centred 300 units = 150 pixels below the middle.
    EXPECT_EQ(pixel(200, 330), (std::array<int, 3>{0x43, 0xA0, 0x47}));
    // The bar 50 pixels above the middle: red (#E53935) in its first 35%, dark (#212121) after.
    EXPECT_EQ(pixel(100, 530), (std::array<int, 3>{0xE5, 0x39, 0x35}));
    EXPECT_EQ(pixel(400, 530), (std::array<int, 3>{0x21, 0x21, 0x21}));
    SDL_FreeSurface(s);
    // The renderer draws into the window, so it goes first, then the window, then the video
    // subsystem.
    renderer.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine
