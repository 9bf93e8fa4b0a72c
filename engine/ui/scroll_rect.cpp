#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/game_object.h"

namespace engine {

namespace {

float& On(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Get(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// A critically damped spring towards target that takes about smoothTime to arrive.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

// How far content dragged past an edge actually moves: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

bool Near(Vector2 a, Vector2 b) {
    return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
}

}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = Viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = ViewRect();
    if (!view) return {};
    UiRect r = view->Rect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = ViewRect();
    RectTransform* content = Content.Get();
    if (!view || !content) return {};
    auto corners = content->WorldCorners();
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (auto& c : corners) {
        Vector2 p = view->LocalPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled the view around its pivot.
    Bounds view2 = ViewBounds();
    Vector2 size = hi - lo, center = (lo + hi) * 0.5f;
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Get(view2.Size(), axis) - Get(size, axis);
        if (excess > 0.0f) {
            On(center, axis) -= excess * (Get(content->Pivot(), axis) - 0.5f);
            On(size, axis) = Get(view2.Size(), axis);
        }
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

float ScrollRect::NormalizedOn(int axis) const {
    Bounds view = ViewBounds(), content = ContentBounds();
    float hidden = Get(content.Size(), axis) - Get(view.Size(), axis);
    if (hidden <= 1e-4f) return Get(view.Min, axis) > Get(content.Min, axis) + 1e-4f ? 1.0f : 0.0f;
    return (Get(view.Min, axis) - Get(content.Min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
    RectTransform* content = Content.Get();
    if (!content || !std::isfinite(value)) return;
    Bounds view = ViewBounds(), bounds = ContentBounds();
    float hidden = Get(bounds.Size(), axis) - Get(view.Size(), axis);
    float wantedMin = Get(view.Min, axis) - value * hidden;
    float offset = wantedMin - Get(bounds.Min, axis);
    if (std::fabs(offset) <= 0.01f) return;
    Vector2 p = content->AnchoredPosition();
    On(p, axis) += offset;
    content->SetAnchoredPosition(p);
    On(_velocity, axis) = 0.0f;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (Movement == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), content = ContentBounds();
    Vector2 lo = content.Min + delta, hi = content.Max + delta;
    if (Horizontal) {
        if (lo.x > view.Min.x)
            offset.x = view.Min.x - lo.x;
        else if (hi.x < view.Max.x)
            offset.x = view.Max.x - hi.x;
    }
    if (Vertical) {
        if (hi.y < view.Max.y)
            offset.y = view.Max.y - hi.y;
        else if (lo.y > view.Min.y)
            offset.y = view.Min.y - lo.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = Content.Get();
    if (!content) return;
    Vector2 now = content->AnchoredPosition();
    if (!Horizontal) position.x = now.x;
    if (!Vertical) position.y = now.y;
    if (position != now) content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::ViewLocal(Vector2 screen) const {
    RectTransform* view = ViewRect();
    return view ? view->LocalPoint({screen.x, screen.y, 0.0f}) : screen;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !Content) return;
    _velocity = {};
    _dragging = true;
    _pointerStart = ViewLocal(data.Position);
    _contentStart = Content->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || !IsActiveAndEnabled() || !Content) return;
    Vector2 pointerDelta = ViewLocal(data.Position) - _pointerStart;
    Vector2 position = _contentStart + pointerDelta;
    Vector2 offset = CalculateOffset(position - Content->AnchoredPosition());
    position += offset;
    if (Movement == MovementType::Elastic) {
        Vector2 viewSize = ViewBounds().Size();
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::Tick(float dt) {
    RectTransform* content = Content.Get();
    if (!content || !IsActiveAndEnabled()) return;
    if (dt > 0.0f) {
        Vector2 offset = CalculateOffset({});
        if (!_dragging && (offset != Vector2{} || _velocity != Vector2{})) {
            Vector2 position = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (Movement == MovementType::Elastic && Get(offset, axis) != 0.0f) {
                    float speed = Get(_velocity, axis);
                    float p = Get(position, axis);
                    On(position, axis) = SmoothDamp(p, p + Get(offset, axis), speed, Elasticity, dt);
                    if (std::fabs(speed) < 1.0f) speed = 0.0f;
                    On(_velocity, axis) = speed;
                } else if (Inertia) {
                    float v = Get(_velocity, axis) * std::pow(DecelerationRate, dt);
                    if (std::fabs(v) < 1.0f) v = 0.0f;
                    On(_velocity, axis) = v;
                    On(position, axis) += v * dt;
                } else {
                    On(_velocity, axis) = 0.0f;
                }
            }
            if (Movement == MovementType::Clamped)
                position += CalculateOffset(position - content->AnchoredPosition());
            SetContentPosition(position);
        }
        if (_dragging && Inertia && _hasPrevious) {
            Vector2 fresh = (content->AnchoredPosition() - _previousPosition) / dt;
            _velocity = Vector2::Lerp(_velocity, fresh, dt * 10.0f);
        }
    }
    Bounds view = ViewBounds(), bounds = ContentBounds();
    Vector2 position = content->AnchoredPosition();
    bool changed = !_hasPrevious || !Near(view.Min, _previousView.Min) ||
                   !Near(view.Max, _previousView.Max) || !Near(bounds.Min, _previousContent.Min) ||
                   !Near(bounds.Max, _previousContent.Max) || !Near(position, _previousPosition);
    bool first = !_hasPrevious;
    _hasPrevious = true;
    _previousView = view;
    _previousContent = bounds;
    _previousPosition = position;
    if (changed && !first) OnValueChanged.Invoke(NormalizedPosition());
}

}  // namespace engine
