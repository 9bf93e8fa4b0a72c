/*
 * Places children inside a group's rectangle and keeps a signature of the result, so a repeated
 * check can skip the work. Layout gathers the active children, passes them to the subclass's
 * Arrange and then records the signature; LayoutIfNeeded compares a fresh one with it. Both
 * arrangements measure from the group's top-left corner with y downwards, and PlaceCell turns that
 * into anchors and pivots.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

namespace {

// 0 left, 1 centre, 2 right; 0 upper, 1 middle, 2 lower.
int AlignColumn(ChildAlignment a) {
    // Relies on the enum listing three columns per row: LowerCenter is 7, so 7 % 3 = 1 (centre)
    // and 7 / 3 = 2 (lower).
    return static_cast<int>(a) % 3;
}
int AlignRow(ChildAlignment a) {
    return static_cast<int>(a) / 3;
}

}  // namespace

void LayoutGroup::OnEnable() {
    Layout();
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    const GameObject& o = GetGameObject();
    for (int i = 0; i < o.ChildCount(); ++i) {
        GameObject& child = o.Child(i);
        auto* rect = child.GetComponent<RectTransform>();
        if (rect && child.ActiveSelf()) children.push_back(rect);
    }
    return children;
}

std::vector<float> LayoutGroup::Signature() const {
    std::vector<float> s;
    for (RectTransform* rect : LaidOutChildren()) {
        s.push_back(static_cast<float>(rect->GetGameObject().Id().Index));
        Vector2 size = rect->Size();
        s.push_back(size.x);
        s.push_back(size.y);
    }
    // The group's own size counts because alignment and column count depend on it. Padding,
    // spacing, alignment and cell size are not included, so changing one of those alone needs
    // SetDirty.
    if (auto* self = GetComponent<RectTransform>()) {
        Vector2 size = self->Size();
        s.push_back(size.x);
        s.push_back(size.y);
    }
    return s;
}

void LayoutGroup::LayoutIfNeeded() {
    if (!IsActiveAndEnabled()) return;
    if (_dirty || Signature() != _signature) Layout();
}

void LayoutGroup::Layout() {
    _dirty = false;
    if (auto* self = GetComponent<RectTransform>()) Arrange(*self, LaidOutChildren());
    // Taken after Arrange, which may resize the children and the group; an earlier signature would
    // differ at the next check and cause a second layout.
    _signature = Signature();
}

void LayoutGroup::PlaceCell(RectTransform& child, Vector2 topLeft, Vector2 size) {
    // With both anchors on one point, the size delta is the size. A 100 by 50 cell at (10, 20)
    // with a centred pivot gets position (60, -45).
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);
    const Vector2 pivot = child.Pivot();
    child.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -(topLeft.y + (1.0f - pivot.y) * size.y)});
}

void HorizontalLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    float total = 0.0f;
    for (RectTransform* rect : children) total += rect->Size().x;
    if (!children.empty()) total += Spacing * static_cast<float>(children.size() - 1);
    const UiRect area = self.Rect();
    const float innerW = area.Width - Padding.Left - Padding.Right;
    const float innerH = area.Height - Padding.Top - Padding.Bottom;
    // The factor is 0, 0.5 or 1 of the spare width: with 100 spare, the row starts 0, 50 or 100
    // after the padding.
    float x = Padding.Left + (innerW - total) * 0.5f * static_cast<float>(AlignColumn(Alignment));
    for (RectTransform* rect : children) {
        const Vector2 size = rect->Size();
        const float y = Padding.Top + (innerH - size.y) * 0.5f * static_cast<float>(AlignRow(Alignment));
        PlaceCell(*rect, {x, y}, size);
        x += size.x + Spacing;
    }
}

int GridLayoutGroup::Columns() const {
    if (ConstraintCount > 0) return ConstraintCount;
    const auto* self = GetComponent<RectTransform>();
    const float inner = self ? self->Size().x - Padding.Left - Padding.Right : 0.0f;
    const float step = CellSize.x + Spacing.x;
    if (step <= 0.0f) return 1;
    // The last cell has no gap after it, hence the added spacing: 320 wide with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3 columns, not 2.
    return std::max(1, static_cast<int>(std::floor((inner + Spacing.x) / step)));
}

void GridLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    const int columns = Columns();
    const int count = static_cast<int>(children.size());
    // Rounds up, so 7 children in 3 columns take 3 rows.
    const int rows = (count + columns - 1) / columns;
    const int usedColumns = std::min(columns, count);
    const float blockW = usedColumns > 0 ? CellSize.x * static_cast<float>(usedColumns) +
                                               Spacing.x * static_cast<float>(usedColumns - 1)
                                         : 0.0f;
    const float blockH =
        rows > 0 ? CellSize.y * static_cast<float>(rows) + Spacing.y * static_cast<float>(rows - 1) : 0.0f;
    // Must come before the area is read, so that vertical alignment uses the new height.
    if (FitHeight) self.SetSize({self.Size().x, Padding.Top + blockH + Padding.Bottom});
    const UiRect area = self.Rect();
    const float innerW = area.Width - Padding.Left - Padding.Right;
    const float innerH = area.Height - Padding.Top - Padding.Bottom;
    const float left = Padding.Left + (innerW - blockW) * 0.5f * static_cast<float>(AlignColumn(Alignment));
    const float top = Padding.Top + (innerH - blockH) * 0.5f * static_cast<float>(AlignRow(Alignment));
    for (int i = 0; i < count; ++i) {
        const float x = left + static_cast<float>(i % columns) * (CellSize.x + Spacing.x);
        const float y = top + static_cast<float>(i / columns) * (CellSize.y + Spacing.y);
        PlaceCell(*children[static_cast<std::size_t>(i)], {x, y}, CellSize);
    }
}

}  // namespace engine
