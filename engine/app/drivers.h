#pragma once
// The two drivers: a headless one (fixed frame delta, no window, no devices) and an SDL window.
#include <SDL2/SDL.h>

#include <memory>

#include "engine/app/application.h"
#include "engine/input/sdl_input.h"
#include "engine/render/sdl_renderer.h"

namespace engine {

class HeadlessDriver : public AppDriver {
public:
    explicit HeadlessDriver(float frameDelta) : _delta(frameDelta > 0.0f ? frameDelta : 1.0f / 60.0f) {}
    bool Open(Application&, std::string*) override { return true; }
    void Poll(Application&, InputState&) override {}
    float FrameDelta() override { return _delta; }
    Renderer* FrameRenderer() override { return nullptr; }

private:
    float _delta;
};

class WindowDriver : public AppDriver {
public:
    ~WindowDriver() override;
    // Fails with a message that names --headless when there is no display.
    bool Open(Application& app, std::string* error) override;
    void Poll(Application& app, InputState& state) override;
    float FrameDelta() override;
    Renderer* FrameRenderer() override { return _renderer.get(); }
    void Close() override;
    void SetTargetFrameRate(int framesPerSecond) override {
        _targetSeconds = framesPerSecond > 0 ? 1.0 / framesPerSecond : 0.0;
    }
    void SetScreenAwake(bool awake) override;

private:
    void HandleEvent(Application& app, const SDL_Event& event);

    SDL_Window* _window = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    SdlInput _input;
    bool _sdlStarted = false;
    Uint64 _lastFrame = 0;
    double _targetSeconds = 1.0 / 60.0;
    float _maxDelta = 0.25f;
};

}  // namespace engine
