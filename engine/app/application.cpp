/*
 * Runs the game's frame loop on top of a driver that supplies input, frame time and, when there is
 * something to draw on, a renderer. Run opens the driver, repeats RunFrame until a quit or the
 * frame limit, tells the quit listeners, saves any screenshot and closes the driver. RunFrame
 * passes control through the hook lists in a fixed order, with fixed steps paid out of an
 * accumulator of scaled time. Time, Input, the main camera and the tween manager are shared beyond
 * the object, so the constructor sets up the first three and the destructor ends the tweens and
 * withdraws its camera.
 */
#include "engine/app/application.h"

#include <cmath>

#include "engine/app/drivers.h"
#include "engine/app/quit_signals.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

std::unique_ptr<AppDriver> DriverFor(const AppConfig& config) {
    if (config.Headless) return std::make_unique<HeadlessDriver>(config.HeadlessFrameDelta);
    return std::make_unique<WindowDriver>();
}

// Rounding slack when comparing the carried time with the fixed step.
constexpr double kFixedSlack = 1e-6;

}  // namespace

// The config is copied, not moved, because DriverFor reads it in the same argument list and the
// order of evaluation is not fixed.
Application::Application(AppConfig config) : Application(config, DriverFor(config)) {}

// The null renderer reads _config, the member, since the parameter has been moved from by then;
// this relies on _config being declared first.
Application::Application(AppConfig config, std::unique_ptr<AppDriver> driver)
    : _config(std::move(config)),
      _driver(std::move(driver)),
      _nullRenderer(
          Vector2{static_cast<float>(_config.WindowWidth), static_cast<float>(_config.WindowHeight)}) {
    Time::Reset();
    Time::SetFixedDeltaTime(_config.FixedDeltaTime);
    Input::Reset();
    _camera.SetScreenSize(static_cast<float>(_config.WindowWidth), static_cast<float>(_config.WindowHeight));
    Camera::SetMain(&_camera);

    render::RegisterComponents();  // so content can name SpriteRenderer
    Hooks(Phase::Tweens).Add("tweens", [] {
        tween::TweenManager::Current().Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
}

Application::~Application() {
    Close();
    // Tweens started while this application ran end with it.
    tween::TweenManager::Current().KillAll();
    // Another camera may have become the main one since, and that one is left in place.
    if (Camera::Main() == &_camera) Camera::SetMain(nullptr);
}

Renderer& Application::GetRenderer() {
    Renderer* r = _driver ? _driver->FrameRenderer() : nullptr;
    return r ? *r : _nullRenderer;
}

bool Application::Open(std::string* error) {
    if (_opened) return true;
    if (!_driver->Open(*this, error)) return false;
    // Set only on success, so a failed open can be tried again and Close has nothing to undo.
    _opened = true;
    if (Renderer* r = _driver->FrameRenderer()) {
        Vector2 size = r->ScreenSize();
        _camera.SetScreenSize(size.x, size.y);
    }
    return true;
}

int Application::Run() {
    std::string error;
    if (!Open(&error)) {
        Log::Error(error);
        return 1;
    }
    // The limit counts frames over the object's life: after RunFrames(10), a limit of 60 leaves 50
    // to run.
    while (!StopRequested() &&
           (_config.Frames < 0 || _framesRun < static_cast<std::uint64_t>(_config.Frames)))
        RunFrame(_driver->FrameDelta());
    NotifyQuit();
    // Read after the quit listeners, which may call FailExit. The screenshot must follow before
    // Close, while the driver is still open.
    int result = _exitStatus;
    if (!_config.ScreenshotPath.empty()) {
        if (GetRenderer().SaveScreenshot(_config.ScreenshotPath, &error)) {
            Log::Info(Str("screenshot saved to ", _config.ScreenshotPath));
        } else {
            Log::Error(Str("cannot save the screenshot ", _config.ScreenshotPath, ": ", error));
            result = 1;
        }
    }
    Close();
    return result;
}

void Application::RunFrames(int count) {
    std::string error;
    if (!_opened && !Open(&error)) {
        Log::Error(error);
        return;
    }
    for (int i = 0; i < count && !StopRequested(); ++i) RunFrame(_driver->FrameDelta());
}

bool Application::StopRequested() {
    // Latches the signal, so QuitRequested reports it too.
    if (QuitSignals::Received()) _quitRequested = true;
    return _quitRequested;
}

void Application::RunFrame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);

    // 1. Input.
    InputState& input = Input::State();
    input.BeginFrame();
    _driver->Poll(*this, input);
    _script.Poll(input);
    Renderer* renderer = _driver->FrameRenderer();
    // The size is refreshed before the Input hooks, so they work with this frame's screen.
    if (renderer) {
        Vector2 size = renderer->ScreenSize();
        _camera.SetScreenSize(size.x, size.y);
    }
    Hooks(Phase::Input).Run();

    // 2. Fixed steps over scaled time; none while the time scale is 0.
    const double fixed = Time::FixedDeltaTime();
    _accumulator += Time::DeltaTime();
    int steps = 0;
    // With a fixed step of 0.02, a carried 0.0199995 still counts as a full step thanks to the
    // slack. A frame of 0.05 runs two steps and carries 0.01.
    while (_accumulator + kFixedSlack >= fixed) {
        if (steps >= _config.MaxFixedStepsPerFrame) {
            // Too far behind (a stall): drop the backlog instead of spiralling.
            _accumulator -= std::floor((_accumulator + kFixedSlack) / fixed) * fixed;
            break;
        }
        Time::SetInFixedStep(true);
        Hooks(Phase::FixedUpdate).Run();
        Hooks(Phase::PhysicsStep).Run();
        Time::SetInFixedStep(false);
        _accumulator -= fixed;
        ++steps;
    }
    // The slack can let a step take slightly more than was carried.
    if (_accumulator < 0.0) _accumulator = 0.0;
    _fixedStepsLastFrame = steps;

    // 3-5. Update, the per-frame engine modules, late update.
    for (Phase p : {Phase::Update, Phase::SceneUpdate, Phase::Routines, Phase::Tweens, Phase::Animators,
                    Phase::LateUpdate})
        Hooks(p).Run();

    // 6. Draw and show the frame (nothing headless).
    if (renderer) {
        renderer->BeginFrame(_camera.BackgroundColor);
        _pipeline.Draw(*renderer, _camera);
        Hooks(Phase::Render).Run();
        renderer->EndFrame();
    }

    // 7. Deferred destroys.
    Hooks(Phase::DeferredDestroy).Run();
    // Raised last, so hooks in the first frame see FramesRun() as 0.
    ++_framesRun;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    _config.TargetFrameRate = framesPerSecond > 0 ? framesPerSecond : 0;
    if (_driver) _driver->SetTargetFrameRate(_config.TargetFrameRate);
}

void Application::SetScreenAwake(bool awake) {
    if (_driver) _driver->SetScreenAwake(awake);
}

void Application::NotifyPause(bool paused) {
    if (paused == _paused) return;
    // Stored before the listeners run, so a listener repeating the same state does not start
    // another round.
    _paused = paused;
    _pause.Run(paused);
}

void Application::NotifyQuit() {
    if (_quitTold) return;
    // Set first, so a listener that calls NotifyQuit does not run the list again.
    _quitTold = true;
    _quitListeners.Run();
}

void Application::Close() {
    // A driver that never opened is not closed, and the destructor can call this after Run without
    // closing twice.
    if (_closed || !_opened) return;
    _closed = true;
    _driver->Close();
}

bool LoadEngineContent(Application& app, const std::string& contentFolder, std::string* error) {
    return app.Pipeline().Sprites().LoadFile(contentFolder + "/sprites.json", error);
}

}  // namespace engine
