#pragma once
// The rectangle of an interface element, placed inside its parent's rectangle by anchors.
//
// The anchors (0..1 fractions of the parent's rectangle) mark a reference area in the parent; the
// element's size is the anchors' span times the parent's size plus SizeDelta, and its pivot
// (0..1 inside its own rectangle) sits at the anchors' reference point plus AnchoredPosition.
// The element's Transform carries the result as its local position (the parent's pivot is the
// origin of the parent's local space), so world positions, scale tweens and moves work on
// interface elements as on any object. A move made through the Transform is taken back into
// AnchoredPosition the next time the rectangle is read or laid out.
#include <array>
#include <bit>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"

namespace engine {

struct UiRect {
    float X = 0, Y = 0, Width = 0, Height = 0;  // the bottom-left corner and the size
    Vector2 Min() const { return {X, Y}; }
    Vector2 Max() const { return {X + Width, Y + Height}; }
    Vector2 Size() const { return {Width, Height}; }
    Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= X && p.x <= X + Width && p.y >= Y && p.y <= Y + Height; }
    bool operator==(const UiRect&) const = default;
};

class RectTransform final : public Component {
public:
    RectTransform() = default;
    RectTransform(const RectTransform&) = default;

    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetAnchorMin(Vector2 v) { Edit(_anchorMin, v); }
    void SetAnchorMax(Vector2 v) { Edit(_anchorMax, v); }
    void SetAnchors(Vector2 min, Vector2 max) {
        Edit(_anchorMin, min);
        Edit(_anchorMax, max);
    }
    void SetPivot(Vector2 v) { Edit(_pivot, v); }
    void SetSizeDelta(Vector2 v) { Edit(_sizeDelta, v); }

    // Moves whenever a rect's fields or anchored position are set to new values, anywhere: while
    // it, the interface's shape and the screen stand, a layout pass would find every rect laid
    // out already.
    static std::uint64_t Edits() { return _edits; }

    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // The rectangle in the element's own local space (its pivot at the origin).
    UiRect Rect() const;
    Vector2 Size() const { return Rect().Size(); }
    // Changes SizeDelta so that the rectangle gets this size.
    void SetSize(Vector2 size);

    // The parent element's rectangle, or null at the top of an interface tree.
    RectTransform* ParentRect() const;

    // Points between the element's local space and the world (for a screen canvas the world is
    // the screen in pixels).
    Vector3 WorldPoint(Vector2 local) const;
    Vector2 LocalPoint(Vector3 world) const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners() const;
    // The axis-aligned bounds of the corners in world space.
    UiRect WorldRect() const;

    // Writes the laid-out local position to the Transform (after taking back a move made
    // through it). Parents first, so the parent's size is current.
    void Apply() const;
    // A layout pass applies each rect once: a parent applied for one child is not applied again
    // for the next (what a rect's Apply writes changes no other rect).
    static std::uint64_t BeginPass();
    void ApplyInPass(std::uint64_t pass) const;

private:
    // Bit for bit, which is cheaper than comparing the floats and never calls a change unchanged
    // (a zero of the other sign only costs a recomputation).
    static bool SameBits(Vector2 a, Vector2 b) {
        static_assert(sizeof(Vector2) == sizeof(std::uint64_t));
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
    }
    void Edit(Vector2& field, Vector2 value) {
        if (SameBits(field, value)) return;
        field = value;
        ++_edits;
    }
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    static inline std::uint64_t _edits = 0;  // main thread only, like the whole interface

    // Pass 0 computes afresh; in a layout pass each rect's rectangle is computed once (sizes do
    // not change while a pass writes positions).
    UiRect RectIn(std::uint64_t pass) const;
    Vector2 AnchorPoint(
        std::uint64_t pass = 0) const;  // the anchors' reference point in the parent's local space
    void Adopt(std::uint64_t pass = 0) const;

    // The enabled root canvas on this object, if any: its rectangle is the canvas's.
    const Canvas* RootCanvasHere() const;

    // What was found among this object's and the parent's components, kept while their
    // components stay the same (a layout visits every rect each frame).
    mutable std::uint64_t _ownVersion = 0;
    mutable bool _canvasHere = false;
    mutable const GameObject* _parentObject = nullptr;
    mutable std::uint64_t _parentVersion = 0;
    mutable RectTransform* _parentRect = nullptr;

    // What the last full apply saw, so that a layout pass passes over a rect none of whose inputs
    // changed since: its own fields, its parent's rectangle (told by the parent's stamp) or the
    // screen, and no component added or removed, no object moved and no canvas switched on or
    // off anywhere (so the parent and canvases found still hold). A move through the Transform
    // needs no pass: the pass would only write the moved place back. A copy starts without one.
    struct LayoutMemo {
        LayoutMemo() = default;
        LayoutMemo(const LayoutMemo&) {}
        LayoutMemo& operator=(const LayoutMemo&) { return *this; }
        bool Valid = false;
        InterfaceShape Shape;
        Vector2 AnchorMin, AnchorMax, Pivot, SizeDelta, Screen;
        const RectTransform* Parent = nullptr;
        std::uint64_t ParentStamp = 0;
        const Canvas* RootCanvas = nullptr;  // the root canvas on this object, which sizes it
        bool WorldCanvas = false;
        Vector2 CanvasSize;
        UiRect Rect;              // the rectangle last laid out
        std::uint64_t Stamp = 0;  // moves whenever Rect changes
    };
    bool Unchanged(std::uint64_t pass) const;
    void Remember(std::uint64_t pass, const Canvas* rootCanvas) const;
    void Restamp(const UiRect& rect) const;
    mutable LayoutMemo _memo;

    mutable Vector2 _anchoredPosition;
    mutable Vector2 _written;  // the local position last written to the Transform
    mutable bool _hasWritten = false;
    mutable std::uint64_t _appliedInPass = 0;
    mutable std::uint64_t _rectPass = 0;
    mutable UiRect _passRect;
    static inline std::uint64_t _passes = 0;  // main thread only, like the whole interface
    // What the rects of the current pass depend on beyond their own fields; nothing in a pass
    // changes them.
    static inline InterfaceShape _passShape;
    static inline Vector2 _passScreen;
};

}  // namespace engine
