/*
 * Checks engine::Camera's conversions between screen pixels, viewport fractions and world units,
 * with the screen origin at the bottom left and z measured as distance in front of the camera.
 * Screen size, orthographic size and position are set first, then the results are compared with
 * values worked out by hand.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

namespace {

using engine::Camera;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST(Camera, ConvertsBetweenScreenAndWorld) {
    // 540x960 pixels, orthographic size 5: 10 world units tall, 96 pixels per unit.
    Camera cam;
    cam.SetScreenSize(540, 960);
    cam.OrthographicSize = 5;
    cam.Position = {2, -1, -10};
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 96.0f);
    EXPECT_NEAR(cam.ViewSize().x, 5.625f, 1e-5f);
    struct Case {
        const char* Name;
        Vector3 Screen, World;
    } cases[] = {
        {"screen centre is the camera", {270, 480, 10}, {2, -1, 0}},
        {"bottom-left corner", {0, 0, 10}, {2 - 2.8125f, -6, 0}},
        {"top-right corner", {540, 960, 10}, {2 + 2.8125f, 4, 0}},
        {"one unit right and up", {366, 576, 10}, {3, 0, 0}},
        {"z is the distance in front of the camera", {270, 480, 0}, {2, -1, -10}},
    };
    for (const Case& c : cases) {
        // Every row is checked both ways, so the two conversions must undo each other. For (366,
        // 576) the offset from the centre is 96 pixels on each axis, one world unit from (2, -1).
        ExpectNear(cam.ScreenToWorldPoint(c.Screen), c.World, c.Name);
        ExpectNear(cam.WorldToScreenPoint(c.World), c.Screen, c.Name);
    }
    ExpectNear(cam.WorldToViewportPoint({2, -1, 0}), {0.5f, 0.5f, 10}, "viewport centre");
    ExpectNear(cam.ViewportToWorldPoint({1, 0, 10}), {2 + 2.8125f, -6, 0}, "viewport corner");
}

TEST(Camera, FollowsTheScreenSizeAndSize) {
    Camera cam;
    cam.Position = {0, 0, -10};
    cam.SetScreenSize(1080, 1920);
    cam.OrthographicSize = 10;
    // 1920 pixels over 20 world units is again 96 per unit, so half the width is 540 / 96 = 5.625.
    ExpectNear(cam.ScreenToWorldPoint({1080, 1920, 10}), {5.625f, 10, 0}, "bigger screen, bigger size");
    // A drag of 30 pixels at 96 pixels per unit is 0.3125 world units.
    cam.SetScreenSize(540, 960);
    cam.OrthographicSize = 5;
    // Taking the difference cancels the camera position and leaves the scale alone.
    Vector3 a = cam.ScreenToWorldPoint({100, 100, 0}), b = cam.ScreenToWorldPoint({130, 100, 0});
    EXPECT_NEAR(b.x - a.x, 0.3125f, 1e-5f);
    // Degenerate sizes never divide by zero.
    cam.OrthographicSize = 0;
    cam.SetScreenSize(0, 0);
    Vector3 p = cam.ScreenToWorldPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
