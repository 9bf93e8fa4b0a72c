#pragma once
// Canvases: the roots of interface trees, drawn over the world in screen pixels.
//
// A top-level canvas covers the screen. It scales its content from a portrait reference
// resolution: the scale is the width ratio, the height ratio, or a blend of the two in log space
// (MatchWidthOrHeight 0 = width, 1 = height), so a layout authored for 1080x1920 fits any window.
// Canvases are drawn lowest SortingOrder first (equal orders in scene order). A canvas inside
// another one draws as part of it, unless OverrideSorting gives it its own order.
//
// A world-space canvas instead stands in the world like any object (a health bar over a
// character): its rectangle is its SizeDelta in its own units, its Transform places and scales
// it, and the main camera takes it to the screen. World canvases draw before the screen
// canvases, so the screen's interface stays on top.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// What the interface's kept findings (the canvases above an object, a rect's parent) depend on
// beyond their own fields: components added or removed, objects moved and canvases switched on
// or off, anywhere. Counted from the first object, so a default one never matches.
struct InterfaceShape {
    std::uint64_t Components = 0, Parents = 0, Canvases = 0;
    static InterfaceShape Now();
    bool operator==(const InterfaceShape&) const = default;
};

class Canvas final : public Component {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    engine::RenderMode Mode = engine::RenderMode::ScreenSpaceOverlay;
    Vector2 ReferenceResolution{1080.0f, 1920.0f};
    float MatchWidthOrHeight = 0.0f;
    bool OverrideSorting = false;
    int SortingOrder = 0;

    // No enabled canvas above this one.
    bool IsRootCanvas() const;
    // The top-level canvas this one is part of (itself when it is one).
    const Canvas& RootCanvas() const;
    // Whether the interface tree this canvas is part of stands in the world.
    bool IsWorldSpace() const { return RootCanvas().Mode == engine::RenderMode::WorldSpace; }
    // The canvas this one draws with: itself when it is a root or overrides sorting.
    const Canvas& SortingCanvas() const;
    // The sorting order this canvas draws at.
    int EffectiveSortingOrder() const { return SortingCanvas().SortingOrder; }

    // Pixels per reference unit, for a root screen canvas (1 for nested and world ones).
    float ScaleFactor() const;
    // The root canvas's rectangle size in its own units (the screen divided by the scale).
    Vector2 CanvasSize() const;
    // Places a root canvas over the screen: its centre at the screen's centre, scaled, with its
    // rectangle's pivot at the centre; returns the scale, or 0 for a canvas that is no root screen
    // canvas. Apply also lays out that rectangle; a layout pass, which lays out every rectangle after
    // the canvases, only places them.
    float Place() const;
    void Apply() const;

    // The screen the canvases cover, in pixels; the interface system keeps it equal to the
    // renderer's.
    static Vector2 ScreenSize();
    static void SetScreenSize(Vector2 size);

    void OnEnable() override { ++s_changes; }
    void OnDisable() override { ++s_changes; }

private:
    // Whether the canvas is a root and its scale, kept while nothing they depend on changes
    // (the interface asks several times a frame). A copy starts without them.
    struct Memo {
        Memo() = default;
        Memo(const Memo&) {}
        Memo& operator=(const Memo&) { return *this; }
        InterfaceShape RootShape;
        bool Root = false;
        bool ScaleValid = false;
        Vector2 Screen, Reference;
        float Match = 0.0f;
        float Scale = 1.0f;
        // Where Apply placed a root canvas, and the local poses of the objects above it then: while
        // they hold, the placement is the same and its world-to-local step is left out.
        bool Placed = false;
        std::uint64_t PlacedParents = 0;
        Vector3 Target, Local;
        float PlacedScale = 1.0f;
        std::vector<std::array<float, 10>> Above;
    };
    bool StillPlaced(float scale, Vector3 target) const;
    mutable Memo _memo;
    static inline std::uint64_t s_changes = 0;  // main thread only, like the whole interface
    friend struct InterfaceShape;
};

// Limits drawing and pointer hits of everything below it to its rectangle (scroll viewports).
class RectMask2D : public Component {
public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;
};

}  // namespace engine
