#pragma once
// A horizontal layout group: places its active children side by side inside its rectangle.
// It lays out when it is enabled and whenever the interface system finds its children changed
// (added, removed, switched on or off, resized); a child moved away by code stays there until
// then, or until SetDirty.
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

class HorizontalLayoutGroup : public Component {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;

    RectOffset Padding;
    float Spacing = 0.0f;
    ChildAlignment Alignment = ChildAlignment::UpperLeft;

    void OnEnable() override;
    // Lays out at the next LayoutIfNeeded.
    void SetDirty() { _dirty = true; }
    // Lays out when dirty or when the children changed; the interface system calls it each frame.
    void LayoutIfNeeded();
    // Places the children now.
    void Layout();

private:
    std::vector<float> Signature() const;

    bool _dirty = true;
    std::vector<float> _signature;
};

}  // namespace engine
