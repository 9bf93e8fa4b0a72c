/*
 * Runs the game in an SDL window. Open starts SDL's video and event subsystems, then makes the
 * window and the renderer on it; every failure on the way goes through Close, which undoes only
 * what was started. After that, Poll feeds device input into the frame's state and turns window
 * and system events into quit or pause calls on the Application, while FrameDelta paces the loop
 * and measures it. Poll needs the window that Open made.
 */
#include "engine/app/drivers.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

WindowDriver::~WindowDriver() {
    Close();
}

bool WindowDriver::Open(Application& app, std::string* error) {
    const AppConfig& config = app.Config();
    // The message is built before Close runs, so the SDL error text in it is already copied when
    // the subsystems shut down.
    auto fail = [&](const std::string& what) {
        if (error) *error = Str(what, ". Without a display, run the game with --headless.");
        Close();
        return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(Str("cannot open a window: ", SDL_GetError()));
    // Set only once the subsystems have started: Close uses it to decide whether to quit them, and
    // SetScreenAwake does nothing before it.
    _sdlStarted = true;
    if (SDL_GetNumVideoDisplays() < 1)
        return fail(Str("cannot open a window: no display (", SDL_GetError(), ")"));
    // SDL falls back to a driver without a screen when no display is reachable; that is only
    // wanted when asked for by name (SDL_VIDEODRIVER=offscreen, as the tests do).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") &&
        !(asked && SDL_strcasecmp(asked, driver.c_str()) == 0))
        return fail(
            "cannot open a window: no display is reachable (DISPLAY and WAYLAND_DISPLAY reach no screen)");
    SetScreenAwake(true);
    // Phones hold the game upright.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");

    // Portrait size, shrunk with its aspect kept when the display is smaller.
    int w = std::max(1, config.WindowWidth), h = std::max(1, config.WindowHeight);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (w > usable.w || h > usable.h)) {
        // The tighter side decides: a 1000x2000 window on a usable area of 1920x1000 gets
        // min(1.92, 0.5) = 0.5 and opens at 500x1000.
        double scale = std::min(static_cast<double>(usable.w) / w, static_cast<double>(usable.h) / h);
        w = std::max(1, static_cast<int>(w * scale));
        h = std::max(1, static_cast<int>(h * scale));
    }
    _window = SDL_CreateWindow(config.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!_window) return fail(Str("cannot open a window: ", SDL_GetError()));
    std::string rendererError;
    _renderer = SdlRenderer::Create(_window, &rendererError);
    if (!_renderer) return fail(rendererError);

    SetTargetFrameRate(config.TargetFrameRate);
    _maxDelta = config.MaxFrameDelta > 0.0f ? config.MaxFrameDelta : 0.25f;
    // Zero marks that no frame has been timed, so the time spent opening is not counted as the
    // first delta.
    _lastFrame = 0;
    Log::Info(Str("window ", w, "x", h, " on the ", SDL_GetCurrentVideoDriver(), " video driver"));
    return true;
}

void WindowDriver::Poll(Application& app, InputState& state) {
    int w = 1, h = 1;
    // Asked for on each poll because the window can be resized while the game runs.
    SDL_GetWindowSize(_window, &w, &h);
    _input.SetScreenSize(w, h);
    _input.SetOtherEvents([this, &app](const SDL_Event& e) { HandleEvent(app, e); });
    _input.Poll(state);
}

void WindowDriver::HandleEvent(Application& app, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            app.Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            app.NotifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            app.NotifyPause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    app.Quit();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    app.NotifyPause(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    app.NotifyPause(false);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// Waits out the rest of the target frame time, then returns the seconds since the previous call.
// The first call has nothing to measure and returns the target, or 1/60 when the rate is uncapped.
// An uncapped rate has a target of 0, so the wait below is never entered.
float WindowDriver::FrameDelta() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 now = SDL_GetPerformanceCounter();
    if (_lastFrame == 0) {
        _lastFrame = now;
        return static_cast<float>(_targetSeconds > 0.0 ? _targetSeconds : 1.0 / 60.0);
    }
    double elapsed = static_cast<double>(now - _lastFrame) / frequency;
    if (elapsed < _targetSeconds) {
        // SDL_Delay takes whole milliseconds, so the rest is rounded down: at 60 frames per second
        // with 10 ms elapsed, 6.67 ms remain and 6 are asked for. The clock is read again
        // afterwards because the real wait may be longer.
        SDL_Delay(static_cast<Uint32>(std::floor((_targetSeconds - elapsed) * 1000.0)));
        now = SDL_GetPerformanceCounter();
        elapsed = static_cast<double>(now - _lastFrame) / frequency;
    }
    _lastFrame = now;
    // A stall is cut to _maxDelta and the excess is dropped, not carried over, since _lastFrame
    // already holds the new time.
    return std::min(static_cast<float>(elapsed), _maxDelta);
}

void WindowDriver::SetScreenAwake(bool awake) {
    if (!_sdlStarted) return;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

// May be called at any stage and more than once: each part is released only if present. The order
// matters, since the renderer draws into the window and the window needs the video subsystem.
void WindowDriver::Close() {
    _renderer.reset();
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_sdlStarted) {
        SDL_EnableScreenSaver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        _sdlStarted = false;
    }
}

}  // namespace engine
