#pragma once
// Layout groups: place their active children inside their rectangle, side by side (horizontal)
// or in rows of cells (grid). A group lays out when it is enabled and whenever the interface
// system finds its children changed (added, removed, switched on or off, resized); a child moved
// away by code stays there until then, or until SetDirty.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct RectOffset {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// What every layout group shares: padding, alignment and the test for changed children.
class LayoutGroup : public Component {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup&) = default;

    RectOffset Padding;
    ChildAlignment Alignment = ChildAlignment::UpperLeft;

    void OnEnable() override;
    // Lays out at the next LayoutIfNeeded.
    void SetDirty() { _dirty = true; }
    // Lays out when dirty or when the children changed; the interface system calls it each frame.
    void LayoutIfNeeded();
    // Places the children now.
    void Layout();

protected:
    // The active children with a rectangle, in child order.
    std::vector<RectTransform*> LaidOutChildren() const;
    // Places the children inside the group's own rectangle.
    virtual void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) = 0;
    // Places a child as a fixed-size cell whose top-left corner is `topLeft`, measured from the
    // group's top-left corner (y downwards).
    static void PlaceCell(RectTransform& child, Vector2 topLeft, Vector2 size);

private:
    std::vector<float> Signature() const;

    bool _dirty = true;
    std::vector<float> _signature;
};

// Children side by side from the left, each keeping its size.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;

    float Spacing = 0.0f;

protected:
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;
};

// Children as equal cells in rows, left to right and top to bottom. With FitHeight the group
// sets its own height to hold every row (the content of a vertical scroll view grows with it).
class GridLayoutGroup : public LayoutGroup {
public:
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    Vector2 CellSize{100.0f, 100.0f};
    Vector2 Spacing;
    // Cells per row; 0 or less: as many as the width holds (at least one).
    int ConstraintCount = 0;
    bool FitHeight = false;

    // The cells per row for the group's current width.
    int Columns() const;

protected:
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
