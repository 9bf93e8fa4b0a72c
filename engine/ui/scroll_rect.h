#pragma once
// A scroll view: content moved inside a viewport by dragging, with inertia and an elastic or
// clamped edge, read and set as normalized positions (0..1 per axis: 0 at the left or bottom
// end of the content, 1 at the right or top end).
#include "engine/scene/component.h"
#include "engine/ui/event.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ScrollRect() = default;
    ScrollRect(const ScrollRect&) = default;

    Ref<RectTransform> Content;
    Ref<RectTransform> Viewport;  // unset: this object's own rectangle
    bool Horizontal = true;
    bool Vertical = true;
    engine::MovementType Movement = engine::MovementType::Elastic;
    float Elasticity = 0.1f;  // seconds the content takes to spring back
    bool Inertia = true;
    float DecelerationRate = 0.135f;  // the share of speed kept after one second

    // Raised with the normalized position whenever the content moved (checked once per frame).
    Event<Vector2> OnValueChanged;

    Vector2 NormalizedPosition() const {
        return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 p) {
        SetHorizontalNormalizedPosition(p.x);
        SetVerticalNormalizedPosition(p.y);
    }
    float HorizontalNormalizedPosition() const { return NormalizedOn(0); }
    float VerticalNormalizedPosition() const { return NormalizedOn(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedOn(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedOn(1, value); }

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    bool IsDragging() const { return _dragging; }
    void StopMovement() { _velocity = {}; }

    RectTransform* ViewRect() const;

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    // Once per frame (real time): inertia, the spring back at the edges, the change notification.
    void Tick(float dt);

private:
    struct Bounds {
        Vector2 Min, Max;
        Vector2 Size() const { return Max - Min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // in the viewport's local space, widened to the view when smaller
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float value);
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);
    Vector2 ViewLocal(Vector2 screen) const;

    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStart, _contentStart;
    bool _hasPrevious = false;
    Vector2 _previousPosition;
    Bounds _previousView, _previousContent;
};

}  // namespace engine
