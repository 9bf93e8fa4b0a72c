/*
 * Converts points between world, screen and viewport space, with the viewport conversions routed
 * through the screen ones, and holds the pointer to the main camera without owning it.
 */
#include "engine/render/camera.h"

#include <algorithm>

namespace engine {
namespace {
Camera* g_main = nullptr;
}

void Camera::SetScreenSize(float width, float height) {
    // The minimum of one pixel keeps the divisions by width and height finite.
    _width = std::max(1.0f, width);
    _height = std::max(1.0f, height);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    float ppu = PixelsPerUnit();
    // With size 5 and height 960 a unit is 96 pixels, so on a 540 wide screen x one unit right of
    // the camera lands at 366.
    return {(world.x - Position.x) * ppu + _width * 0.5f, (world.y - Position.y) * ppu + _height * 0.5f,
            world.z - Position.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float ppu = PixelsPerUnit();
    return {(screen.x - _width * 0.5f) / ppu + Position.x, (screen.y - _height * 0.5f) / ppu + Position.y,
            Position.z + screen.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Camera* Camera::Main() {
    return g_main;
}
void Camera::SetMain(Camera* camera) {
    g_main = camera;
}

}  // namespace engine
