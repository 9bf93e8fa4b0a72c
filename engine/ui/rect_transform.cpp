/*
 * Turns anchors, pivot and size delta into a rectangle and a local position, and takes back moves
 * made through the Transform. Sizes are found by recursion up the parents to a root canvas or the
 * screen, while positions are written parents first. A pass number keeps a rect from being
 * computed or applied twice in one pass, and the memo lets later passes skip rects whose inputs
 * stayed the same. BeginPass must come before ApplyInPass, since it captures the shape and screen
 * size the memo is compared with.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

const Canvas* RectTransform::RootCanvasHere() const {
    const GameObject& o = GetGameObject();
    // Only the presence of a Canvas is cached; whether it is enabled and a root is asked on each
    // call.
    if (_ownVersion != o.ComponentsVersion()) {
        _ownVersion = o.ComponentsVersion();
        _canvasHere = o.GetComponent<Canvas>() != nullptr;
    }
    if (!_canvasHere) return nullptr;
    for (int i = 0; i < o.ComponentCount(); ++i)
        if (const auto* c = ComponentAs<const Canvas>(&o.ComponentAt(i));
            c && c->Enabled() && c->IsRootCanvas())
            return c;
    return nullptr;
}

RectTransform* RectTransform::ParentRect() const {
    GameObject* parent = GetGameObject().Parent();
    if (!parent) return nullptr;
    if (parent != _parentObject || parent->ComponentsVersion() != _parentVersion) {
        _parentObject = parent;
        _parentVersion = parent->ComponentsVersion();
        _parentRect = parent->GetComponent<RectTransform>();
    }
    return _parentRect;
}

UiRect RectTransform::Rect() const {
    return RectIn(0);
}

UiRect RectTransform::RectIn(std::uint64_t pass) const {
    // Real passes start at 1, so pass 0 neither reads nor fills the cache.
    if (pass != 0 && _rectPass == pass) return _passRect;
    Vector2 size;
    if (const Canvas* canvas = RootCanvasHere()) {
        size = canvas->Mode == RenderMode::WorldSpace ? _sizeDelta : canvas->CanvasSize();
    } else {
        RectTransform* parent = ParentRect();
        Vector2 parentSize = parent ? parent->RectIn(pass).Size() : Canvas::ScreenSize();
        // With anchors 0 and 1, a parent 800 wide and a delta of -20, the width is 780; with equal
        // anchors it is the delta itself.
        size = {(_anchorMax.x - _anchorMin.x) * parentSize.x + _sizeDelta.x,
                (_anchorMax.y - _anchorMin.y) * parentSize.y + _sizeDelta.y};
    }
    const UiRect rect{-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    if (pass != 0) {
        _rectPass = pass;
        _passRect = rect;
    }
    return rect;
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 current = Size();
    // The anchors' share stays constant, so the difference goes into the delta: from 780 to 700, a
    // delta of -20 becomes -100. A root canvas outside world space ignores the delta and keeps its
    // canvas size.
    SetSizeDelta(_sizeDelta + (size - current));
}

Vector2 RectTransform::AnchorPoint(std::uint64_t pass) const {
    RectTransform* parent = ParentRect();
    UiRect p = parent ? parent->RectIn(pass) : UiRect{0, 0, Canvas::ScreenSize().x, Canvas::ScreenSize().y};
    Vector2 amin{p.X + _anchorMin.x * p.Width, p.Y + _anchorMin.y * p.Height};
    Vector2 amax{p.X + _anchorMax.x * p.Width, p.Y + _anchorMax.y * p.Height};
    return {Mathf::LerpUnclamped(amin.x, amax.x, _pivot.x), Mathf::LerpUnclamped(amin.y, amax.y, _pivot.y)};
}

void RectTransform::Adopt(std::uint64_t pass) const {
    // Before the first write there is no laid-out position to compare with, so the Transform's
    // place is not taken for a move.
    if (!_hasWritten) return;
    Vector3 local = GetTransform().LocalPosition();
    Vector2 now{local.x, local.y};
    if (now == _written) return;
    // Moved through the Transform (a tween, a world move): keep that place.
    _anchoredPosition = now - AnchorPoint(pass);
    _written = now;
}

Vector2 RectTransform::AnchoredPosition() const {
    Adopt();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Settles any pending Transform move first; otherwise the Adopt inside Apply would find it and
    // overwrite the new position.
    Adopt();
    _anchoredPosition = position;
    // The memo does not hold the anchored position, so without this Apply could find nothing
    // changed and skip the write.
    _memo.Valid = false;
    ++_edits;
    Apply();
}

void RectTransform::Apply() const {
    ApplyInPass(BeginPass());
}

std::uint64_t RectTransform::BeginPass() {
    _passShape = InterfaceShape::Now();
    _passScreen = Canvas::ScreenSize();
    return ++_passes;
}

void RectTransform::ApplyInPass(std::uint64_t pass) const {
    if (_appliedInPass == pass) return;
    _appliedInPass = pass;
    if (Unchanged(pass)) return;
    if (const Canvas* canvas = RootCanvasHere()) {
        Remember(pass, canvas);
        return;
    }
    // The parent goes first so that its stamp is current when Remember stores it.
    if (RectTransform* parent = ParentRect()) parent->ApplyInPass(pass);
    Adopt(pass);
    Vector2 local = AnchorPoint(pass) + _anchoredPosition;
    Transform& t = GetTransform();
    Vector3 p = t.LocalPosition();
    t.SetLocalPosition({local.x, local.y, p.z});
    _written = local;
    _hasWritten = true;
    Remember(pass, nullptr);
}

bool RectTransform::Unchanged(std::uint64_t pass) const {
    const LayoutMemo& m = _memo;
    // The shape first: while it holds, the root canvas and the parent rect kept are still there.
    if (!m.Valid || !(m.Shape == _passShape)) return false;
    if (!SameBits(_anchorMin, m.AnchorMin) || !SameBits(_anchorMax, m.AnchorMax) ||
        !SameBits(_pivot, m.Pivot) || !SameBits(_sizeDelta, m.SizeDelta))
        return false;
    if (m.RootCanvas) {
        const bool world = m.RootCanvas->Mode == RenderMode::WorldSpace;
        return world == m.WorldCanvas && (world || m.RootCanvas->CanvasSize() == m.CanvasSize);
    }
    if (!m.Parent) return _passScreen == m.Screen;
    // The parent's stamp can only be compared once the parent has been brought up to date in this
    // pass. A parent that moved without resizing keeps its stamp, and this rect is skipped.
    if (m.Parent->_appliedInPass != pass) m.Parent->ApplyInPass(pass);
    return m.Parent->_memo.Stamp == m.ParentStamp;
}

void RectTransform::Remember(std::uint64_t pass, const Canvas* rootCanvas) const {
    LayoutMemo& m = _memo;
    m.Valid = true;
    m.Shape = _passShape;
    m.AnchorMin = _anchorMin;
    m.AnchorMax = _anchorMax;
    m.Pivot = _pivot;
    m.SizeDelta = _sizeDelta;
    m.RootCanvas = rootCanvas;
    m.WorldCanvas = rootCanvas && rootCanvas->Mode == RenderMode::WorldSpace;
    m.CanvasSize = rootCanvas && !m.WorldCanvas ? rootCanvas->CanvasSize() : Vector2{};
    m.Parent = rootCanvas ? nullptr : ParentRect();
    m.ParentStamp = m.Parent ? m.Parent->_memo.Stamp : 0;
    m.Screen = _passScreen;
    Restamp(RectIn(pass));
}

void RectTransform::Restamp(const UiRect& rect) const {
    // An equal rectangle keeps its stamp, which stops a recomputation from spreading to the
    // children. A changed one moves it, say from 3 to 4, and children that remembered 3 lay out
    // again.
    if (rect == _memo.Rect) return;
    _memo.Rect = rect;
    ++_memo.Stamp;
}

Vector3 RectTransform::WorldPoint(Vector2 local) const {
    // Brings this rect and its parents up to date first, so the conversion does not use an old
    // local position.
    Apply();
    return GetTransform().TransformPoint({local.x, local.y, 0.0f});
}

Vector2 RectTransform::LocalPoint(Vector3 world) const {
    Apply();
    Vector3 l = GetTransform().InverseTransformPoint(world);
    return {l.x, l.y};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    UiRect r = Rect();
    return {WorldPoint({r.X, r.Y}), WorldPoint({r.X, r.Y + r.Height}),
            WorldPoint({r.X + r.Width, r.Y + r.Height}), WorldPoint({r.X + r.Width, r.Y})};
}

UiRect RectTransform::WorldRect() const {
    auto c = WorldCorners();
    // Takes the extremes of all four corners because rotation can make any of them outermost: a
    // 100 by 100 square turned 45 degrees gives bounds about 141 wide.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& p : c) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
