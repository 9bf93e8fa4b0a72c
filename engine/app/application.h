#pragma once
// The Application: a window or headless driver and the frame loop.
//
// Each frame, in order: poll input (then the Input hooks, where the interface takes pointer and
// button events); zero or more fixed steps over the scaled frame time, each running the
// FixedUpdate then the PhysicsStep hooks; Update; SceneUpdate, Routines, Tweens, Animators;
// LateUpdate; in a window, drawing (the render pipeline, then the Render hooks) and showing the
// frame; DeferredDestroy. Modules plug in with app.Hooks(Phase::X).Add(name, callback).
//
// Pause listeners hear `true` when the application goes to the background or its window loses
// focus, and `false` when it comes back (only changes are told). Quit listeners hear the end of
// the run once, whatever ended it: the window closed, the system quit, Quit(), a termination
// signal caught by QuitSignals (engine/app/quit_signals.h), or the last frame of a run with a
// frame limit.
//
// The Application itself advances the current tween manager in the Tweens phase (scaled and
// unscaled frame time) and registers the render components (SpriteRenderer) for content. The
// running scene and its routines belong to the game, which hooks them into SceneUpdate,
// Routines and DeferredDestroy, and shows the scene's sprites with a SceneSpriteDrawer.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/app/hooks.h"
#include "engine/app/phase.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/renderer.h"

namespace engine {

struct AppConfig {
    bool Headless = false;
    int Frames = -1;                          // frames to run; below 0 runs until quit
    float HeadlessFrameDelta = 1.0f / 60.0f;  // real seconds each headless frame counts
    float FixedDeltaTime = 0.02f;
    int MaxFixedStepsPerFrame = 8;  // catch-up cap; time beyond it is dropped
    float MaxFrameDelta = 0.25f;    // a longer real frame (a stall) counts as this
    int TargetFrameRate = 60;
    int WindowWidth = 540, WindowHeight = 960;  // portrait; shrunk to fit a smaller display
    std::string Title = "Ride and Shoot";
    std::string ScreenshotPath;  // window: a PNG of the last frame when the run ends
};

class Application;

// Where frames come from: a window, nothing (headless), or a test's own.
class AppDriver {
public:
    virtual ~AppDriver() = default;
    virtual bool Open(Application& app, std::string* error) = 0;
    // Feeds this frame's input into the state; tells the app of pause and quit events.
    virtual void Poll(Application& app, InputState& state) = 0;
    // Real seconds this frame counts; a window waits here for its target frame rate.
    virtual float FrameDelta() = 0;
    // What frames are drawn with; null when nothing is drawn.
    virtual Renderer* FrameRenderer() = 0;
    virtual void Close() {}
    // Frames per second a window paces itself to (0: as fast as it can).
    virtual void SetTargetFrameRate(int) {}
    // Keeps the display from dimming or sleeping while the game runs.
    virtual void SetScreenAwake(bool) {}
};

class Application {
public:
    // A window or a headless driver as the config says.
    explicit Application(AppConfig config = {});
    Application(AppConfig config, std::unique_ptr<AppDriver> driver);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const AppConfig& Config() const { return _config; }
    bool IsHeadless() const { return _config.Headless; }

    HookList& Hooks(Phase phase) { return _hooks[static_cast<int>(phase)]; }
    CallbackList<bool>& PauseListeners() { return _pause; }
    CallbackList<>& QuitListeners() { return _quitListeners; }

    Camera& MainCamera() { return _camera; }
    RenderPipeline& Pipeline() { return _pipeline; }
    // The window's renderer, or a null renderer of the configured size.
    Renderer& GetRenderer();
    // Scripted events, polled every frame after the driver's own input.
    ScriptedInput& Script() { return _script; }

    bool Open(std::string* error);
    // Opens if needed, runs frames until the frame limit or a quit, tells the quit listeners,
    // saves the screenshot if asked, closes. 0 on success, otherwise the status a quit listener
    // set with FailExit, or 1 when the screenshot could not be saved.
    int Run();
    // Frames with the driver's delta, stopping early on a quit (tests and tools).
    void RunFrames(int count);
    // One frame counting `unscaledDelta` real seconds.
    void RunFrame(float unscaledDelta);

    // The game's frame rate and screen sleep settings (a window starts at the configured rate,
    // with the screen kept awake).
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return _config.TargetFrameRate; }
    void SetScreenAwake(bool awake);

    // Ends the run after the current frame.
    void Quit() { _quitRequested = true; }
    // Makes Run return a failure status (above 0): what ended the run could not be done, such as
    // writing the save at quit.
    void FailExit(int status) { _exitStatus = status > 0 ? status : 1; }
    bool QuitRequested() const { return _quitRequested; }
    void NotifyPause(bool paused);
    // Tells the quit listeners (once per Application).
    void NotifyQuit();
    bool Paused() const { return _paused; }

    std::uint64_t FramesRun() const { return _framesRun; }
    int FixedStepsLastFrame() const { return _fixedStepsLastFrame; }
    double FixedTimeCarried() const { return _accumulator; }

private:
    void Close();
    // A quit was asked for, by Quit() or by a termination signal.
    bool StopRequested();

    AppConfig _config;
    std::unique_ptr<AppDriver> _driver;
    HookList _hooks[PhaseCount];
    CallbackList<bool> _pause;
    CallbackList<> _quitListeners;
    Camera _camera;
    RenderPipeline _pipeline;
    NullRenderer _nullRenderer;
    ScriptedInput _script;
    bool _opened = false, _closed = false, _quitRequested = false, _quitTold = false, _paused = false;
    double _accumulator = 0.0;
    int _fixedStepsLastFrame = 0;
    int _exitStatus = 0;
    std::uint64_t _framesRun = 0;
};

// Loads what the engine itself reads from the content folder (the sprite table, sprites.json)
// into the Application; the executable and end-to-end tests call it before booting the game.
bool LoadEngineContent(Application& app, const std::string& contentFolder, std::string* error);

}  // namespace engine
