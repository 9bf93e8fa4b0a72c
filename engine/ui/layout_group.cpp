#include "engine/ui/layout_group.h"

#include "engine/scene/game_object.h"

namespace engine {

void HorizontalLayoutGroup::OnEnable() {
    Layout();
}

std::vector<float> HorizontalLayoutGroup::Signature() const {
    std::vector<float> s;
    const GameObject& o = GetGameObject();
    for (int i = 0; i < o.ChildCount(); ++i) {
        const GameObject& child = o.Child(i);
        auto* rect = child.GetComponent<RectTransform>();
        if (!rect || !child.ActiveSelf()) continue;
        s.push_back(static_cast<float>(child.Id().Index));
        Vector2 size = rect->Size();
        s.push_back(size.x);
        s.push_back(size.y);
    }
    if (auto* self = GetComponent<RectTransform>()) {
        Vector2 size = self->Size();
        s.push_back(size.x);
        s.push_back(size.y);
    }
    return s;
}

void HorizontalLayoutGroup::LayoutIfNeeded() {
    if (!IsActiveAndEnabled()) return;
    if (_dirty || Signature() != _signature) Layout();
}

void HorizontalLayoutGroup::Layout() {
    _dirty = false;
    _signature = Signature();
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    GameObject& o = GetGameObject();
    std::vector<RectTransform*> children;
    float total = 0.0f;
    for (int i = 0; i < o.ChildCount(); ++i) {
        GameObject& child = o.Child(i);
        auto* rect = child.GetComponent<RectTransform>();
        if (!rect || !child.ActiveSelf()) continue;
        if (!children.empty()) total += Spacing;
        total += rect->Size().x;
        children.push_back(rect);
    }
    UiRect area = self->Rect();
    float innerW = area.Width - Padding.Left - Padding.Right;
    float innerH = area.Height - Padding.Top - Padding.Bottom;
    int column = static_cast<int>(Alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(Alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float x = area.X + Padding.Left + (innerW - total) * 0.5f * static_cast<float>(column);
    for (RectTransform* rect : children) {
        Vector2 size = rect->Size();
        // Children are placed from the parent's top-left corner, as fixed-size cells.
        rect->AnchorMin = {0.0f, 1.0f};
        rect->AnchorMax = {0.0f, 1.0f};
        rect->SizeDelta = size;
        float yFromTop = Padding.Top + (innerH - size.y) * 0.5f * static_cast<float>(row);
        Vector2 pivotPoint{x - area.X + rect->Pivot.x * size.x,
                           -(yFromTop + (1.0f - rect->Pivot.y) * size.y)};
        rect->SetAnchoredPosition(pivotPoint);
        x += size.x + Spacing;
    }
}

}  // namespace engine
