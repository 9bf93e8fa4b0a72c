#pragma once
// The interface system of one scene: lays out the canvases, finds what is under the pointer,
// routes pointer events to elements, advances scroll views and draws the canvases.
//
// Order: canvases lowest sorting order first (equal orders in scene order), and inside a canvas
// the scene order (depth first), so later elements are drawn over earlier ones; hits are taken
// top-most first, the reverse of that order.
#include <optional>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_table.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class UiSystem {
public:
    // The drag threshold in screen pixels: a press that moves less is still a tap.
    static constexpr float DragThreshold = 10.0f;

    explicit UiSystem(Scene& scene) : _scene(&scene) {}

    Scene& GetScene() const { return *_scene; }
    // The screen the canvases cover (the renderer's size); applies to every canvas.
    void SetScreenSize(Vector2 size) { Canvas::SetScreenSize(size); }

    // The camera that takes world-space canvases to the screen; unset: the main camera.
    void SetCamera(const Camera* camera) { _camera = camera; }
    const Camera* WorldCamera() const { return _camera ? _camera : Camera::Main(); }

    // Places root canvases over the screen, runs layout groups and writes every rectangle.
    void Layout();

    struct DrawEntry {
        Graphic* Element = nullptr;
        const engine::Canvas* Owner = nullptr;
        std::optional<UiRect> Clip;  // from the masks above it, screen pixels
        bool World = false;          // on a world-space canvas
    };
    // Every active graphic in drawing order.
    std::vector<DrawEntry> DrawOrder();
    // The graphics that take pointer hits at a screen point, top-most first.
    std::vector<Graphic*> Raycast(Vector2 screen);

    // Where an element is on the screen, in pixels (axis-aligned bounds of its corners).
    UiRect ScreenRect(const RectTransform& rect) const;
    UiRect ScreenRect(const RectTransform& rect, bool world) const;
    // The element-local point under a screen point; none when no camera shows its world canvas.
    std::optional<Vector2> LocalPointAt(const RectTransform& rect, Vector2 screen, bool world) const;
    // Screen pixels per unit of the element's own space (its font sizes are in those units).
    float PixelScale(const Transform& transform, bool world) const;
    // Whether the object's interface tree stands in the world.
    static bool InWorldCanvas(const GameObject& object);

    // Pointer events in screen pixels.
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    bool PointerPressed() const { return _pressed; }
    // Feeds one frame of input: the press, movement while held, the release.
    void ProcessInput(const InputState& input);

    // Once per frame with the real frame time: scroll views move.
    void Tick(float unscaledDt);

    // Draws every canvas through the renderer; sprites come from the table.
    void Draw(Renderer& renderer, const SpriteTable& sprites);

private:
    GameObject* TopObjectAt(Vector2 screen);

    // What the last pass over the rectangles ran on, with the root screen canvases and their
    // scales: while all of it holds, every rectangle is laid out already and the pass is left out
    // (nothing a rectangle's layout reads can change without moving one of these).
    struct LayoutInputs {
        InterfaceShape Shape;
        Vector2 Screen;
        std::uint64_t Edits = 0, EnabledRects = 0;
        bool operator==(const LayoutInputs&) const = default;
    };
    LayoutInputs Inputs() const;
    Scene* _scene;
    const Camera* _camera = nullptr;
    std::optional<LayoutInputs> _laidOut;
    std::vector<std::pair<const Canvas*, float>> _rootScales, _laidOutScales;
    bool _pressed = false;
    PointerEventData _data;
};

}  // namespace engine
