#pragma once
// An orthographic camera looking down +z at the xy plane. The orthographic size is half the
// visible height in world units; the width follows the screen's aspect. Screen points are in
// pixels, origin at the bottom-left, y up; their z is the distance in front of the camera.
#include "engine/core/math.h"
#include "engine/input/input.h"

namespace engine {

class Camera : public ScreenToWorld {
public:
    Vector3 Position{0.0f, 0.0f, -10.0f};
    float OrthographicSize = 5.0f;
    Color BackgroundColor = Color::FromBytes(40, 44, 52);

    // The screen (or render target) in pixels; the Application keeps it equal to the window.
    void SetScreenSize(float width, float height);
    Vector2 ScreenSize() const { return {_width, _height}; }
    float Aspect() const { return _width / _height; }
    float PixelsPerUnit() const {
        return _height / (2.0f * (OrthographicSize > 1e-4f ? OrthographicSize : 1e-4f));
    }
    // Visible extent in world units.
    Vector2 ViewSize() const { return {2.0f * OrthographicSize * Aspect(), 2.0f * OrthographicSize}; }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const override;
    // Viewport: (0,0) bottom-left to (1,1) top-right of the screen.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const {
        return {screen.x / _width, screen.y / _height, screen.z};
    }
    Vector3 ViewportToScreenPoint(Vector3 v) const { return {v.x * _width, v.y * _height, v.z}; }

    // The camera the game renders with (the Application's); null before one is set.
    static Camera* Main();
    static void SetMain(Camera* camera);

private:
    float _width = 540.0f, _height = 960.0f;
};

}  // namespace engine
