// Shows the interface demo screen (content/ui_demo/) in a window: a label, a filled bar and a
// button that counts taps into the label and grows the bar. With --taps N the button is tapped
// N times by scripted input; with --screenshot FILE the last frame is saved as a PNG.
//
//   xvfb-run -s "-screen 0 720x1280x24" ui_demo --frames 90 --taps 3 --screenshot demo.png
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/command_line.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/content_loader.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_app.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_registration.h"
#include "engine/ui/ui_tweens.h"

namespace {

// Paths into the loaded scene, one object name per step. They must match the hierarchy in
// demo_screen.json: main stops with exit code 1 when the button, message or fill is not found.
constexpr const char* kButton = "Canvas/DemoScreen/TapButton";
constexpr const char* kMessage = "Canvas/DemoScreen/Message";
constexpr const char* kFill = "Canvas/DemoScreen/FillBar/Fill";

// Returns rich text: only the number sits inside the colour tag. The log line in the tap handler
// reads PlainText() from the label instead of logging this string.
std::string TapsText(int taps) {
    return "Taps: <#F2C14E>" + std::to_string(taps) + "</color> <sprite=0>";
}

}  // namespace

int main(int argc, char** argv) {
    // --taps N is ours; the rest are the game's own options.
    int taps = 0;
    // The program name stays in front so that the filtered list keeps the shape of argv. The
    // entries are argv's own pointers, not copies.
    std::vector<const char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A trailing --taps without a number goes to rest and is left to ParseCommandLine. From
        // "--frames 90 --taps 3", rest gets the first two and taps becomes 3; text that is not a
        // number gives 0, so no tap.
        if (a == "--taps" && i + 1 < argc)
            taps = std::atoi(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    engine::CommandLine options;
    std::string error;
    if (!engine::ParseCommandLine(static_cast<int>(rest.size()), rest.data(), options, &error) ||
        options.Help) {
        if (!error.empty()) std::cerr << "ui_demo: " << error << "\n\n";
        std::cerr << engine::CommandLineUsage("ui_demo")
                  << "  --taps N           tap the demo button N times\n";
        // Requested help exits with 0, a bad command line with 2; the startup failures below use
        // 1.
        return options.Help ? 0 : 2;
    }
    std::string content = options.ContentDir.empty() ? GAME_CONTENT_DIR : options.ContentDir;

    engine::AppConfig config;
    config.Headless = options.Headless;
    // A positive --frames wins; otherwise a headless run gets 60 and a windowed one -1.
    config.Frames = options.Frames > 0 ? options.Frames : (options.Headless ? 60 : -1);
    config.ScreenshotPath = options.Screenshot;
    config.Title = "Interface demo";
    engine::Application app(config);
    // The || stops at the first failure, so Open is not tried after a failed load and error
    // belongs to the step that failed.
    if (!engine::LoadEngineContent(app, content, &error) || !app.Open(&error)) {
        engine::Log::Error(error);
        return 1;
    }

    engine::ui::RegisterComponents();
    if (!engine::SpriteSheetLibrary::Instance().LoadFile(content + "/ui_demo/sprite_sheets.json", &error)) {
        engine::Log::Error(error);
        return 1;
    }
    engine::Scene scene("UiDemo");
    std::vector<std::string> errors;
    if (!engine::LoadSceneFile(scene, content + "/ui_demo/demo_screen.json", errors)) {
        for (auto& e : errors) engine::Log::Error(e);
        return 1;
    }

    engine::UiSystem ui(scene);
    engine::AttachInterface(app, ui);
    app.Hooks(engine::Phase::SceneUpdate).Add("demo scene", [&scene] { scene.Update(); });
    // FillTo only starts an animation; without this update the bar would not move.
    app.Hooks(engine::Phase::Tweens).Add("demo tweens", [] {
        engine::tween::TweenManager::Current().Update(engine::Time::DeltaTime(),
                                                      engine::Time::UnscaledDeltaTime());
    });
    app.Hooks(engine::Phase::DeferredDestroy).Add("demo destroys", [&scene] { scene.FlushDestroys(); });

    engine::UiDriver driver(ui);
    auto* button = driver.Find(kButton) ? driver.Find(kButton)->GetComponent<engine::Button>() : nullptr;
    auto* message = driver.FindText(kMessage);
    auto* fill = driver.Find(kFill) ? driver.Find(kFill)->GetComponent<engine::Image>() : nullptr;
    if (!button || !message || !fill) {
        engine::Log::Error("the demo screen lacks its button, message or fill");
        return 1;
    }
    int count = 0;
    button->OnClick.Add([&] {
        ++count;
        message->SetText(TapsText(count));
        engine::ui::FillTo(*fill, 0.35f + 0.15f * static_cast<float>(count), 0.3f);
        engine::Log::Info("tap " + std::to_string(count) + ": " + message->PlainText());
    });

    // The size is set before ScreenPoint asks where the button is, since that point depends on the
    // layout.
    ui.SetScreenSize(app.GetRenderer().ScreenSize());
    engine::Vector2 point;
    // Three taps are scheduled at 5, 15 and 25. If the button has no screen point, none are
    // scheduled and the demo still runs.
    if (taps > 0 && driver.ScreenPoint(kButton, point))
        for (int i = 0; i < taps; ++i) app.Script().Tap(point, static_cast<std::uint64_t>(5 + i * 10));
    return app.Run();
}
