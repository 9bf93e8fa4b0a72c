/*
 * Finds the root and sorting canvas of an interface tree, derives the screen scale, and centres
 * root screen canvases on the screen. Apply goes through Place, which asks IsRootCanvas and
 * ScaleFactor before it touches the transform. Root state, scale and placement are kept in _memo
 * next to the inputs they came from, and are worked out again once those differ. All canvases
 * share g_screen, so a new screen size takes effect the next time a canvas is asked.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
Vector2 g_screen{540.0f, 960.0f};
}

Vector2 Canvas::ScreenSize() {
    return g_screen;
}

void Canvas::SetScreenSize(Vector2 size) {
    // A size that is not positive is ignored and the last one kept, so the ratios and logarithms
    // in ScaleFactor stay defined.
    if (size.x > 0.0f && size.y > 0.0f) g_screen = size;
}

InterfaceShape InterfaceShape::Now() {
    return {GameObject::ComponentChanges(), GameObject::ParentChanges(), Canvas::s_changes};
}

bool Canvas::IsRootCanvas() const {
    const InterfaceShape now = InterfaceShape::Now();
    if (_memo.RootShape == now) return _memo.Root;
    bool root = true;
    // Starts at the parent, so a second canvas on the same object does not count as being above.
    // Clearing root ends both loops.
    for (GameObject* o = GetGameObject().Parent(); o && root; o = o->Parent())
        for (int i = 0; i < o->ComponentCount() && root; ++i)
            if (const auto* c = ComponentAs<const Canvas>(&o->ComponentAt(i)); c && c->Enabled())
                root = false;
    _memo.RootShape = now;
    _memo.Root = root;
    return root;
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->Enabled()) {
                // The break leaves only this object's components; the climb goes on, so the
                // topmost enabled canvas wins.
                root = c;
                break;
            }
    return *root;
}

const Canvas& Canvas::SortingCanvas() const {
    const Canvas* c = this;
    // Climbs one enabled canvas at a time until one overrides sorting or none is above. With A
    // over B over C and only B overriding, C sorts with B.
    while (!c->OverrideSorting) {
        GameObject* parent = c->GetGameObject().Parent();
        const Canvas* above = nullptr;
        for (GameObject* o = parent; o && !above; o = o->Parent())
            for (Canvas* candidate : o->GetComponents<Canvas>())
                if (candidate->Enabled()) {
                    above = candidate;
                    break;
                }
        if (!above) break;
        c = above;
    }
    return *c;
}

float Canvas::ScaleFactor() const {
    if (!IsRootCanvas() || Mode == RenderMode::WorldSpace) return 1.0f;
    Vector2 ref = ReferenceResolution;
    if (ref.x <= 0.0f || ref.y <= 0.0f) return 1.0f;
    // Root state and mode are not part of this key, which is why they are tested above on every
    // call.
    if (_memo.ScaleValid && _memo.Screen == g_screen && _memo.Reference == ref &&
        _memo.Match == MatchWidthOrHeight)
        return _memo.Scale;
    float logW = std::log2(g_screen.x / ref.x);
    float logH = std::log2(g_screen.y / ref.y);
    // Blending logarithms lets opposite ratios cancel out: a width ratio of 2 and a height ratio
    // of 0.5 give 1 and -1, so a match of 0.5 yields scale 1, where a plain average would give
    // 1.25.
    float blend = Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(MatchWidthOrHeight));
    _memo.ScaleValid = true;
    _memo.Screen = g_screen;
    _memo.Reference = ref;
    _memo.Match = MatchWidthOrHeight;
    _memo.Scale = std::pow(2.0f, blend);
    return _memo.Scale;
}

Vector2 Canvas::CanvasSize() const {
    float s = ScaleFactor();
    // A 540x960 screen with a 1080x1920 reference has scale 0.5, which gives back 1080x1920 units.
    return {g_screen.x / s, g_screen.y / s};
}

namespace {

std::array<float, 10> LocalPose(const Transform& t) {
    const Vector3 p = t.LocalPosition(), s = t.LocalScale();
    const Quaternion q = t.LocalRotation();
    return {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z};
}

}  // namespace

bool Canvas::StillPlaced(float scale, Vector3 target) const {
    const Transform& t = GetTransform();
    // Besides the inputs, the canvas's own local pose is compared, so a transform changed from
    // elsewhere leads to a new placement.
    if (!_memo.Placed || _memo.PlacedParents != GameObject::ParentChanges() || _memo.PlacedScale != scale ||
        !(_memo.Target == target) || !(t.LocalPosition() == _memo.Local) ||
        !(t.LocalScale() == Vector3{scale, scale, 1.0f}) || !(t.LocalRotation() == Quaternion::Identity()))
        return false;
    std::size_t i = 0;
    // Any ancestor that moved, turned or scaled changes what local position puts the canvas at the
    // target, so each pose is compared in order.
    for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent(), ++i)
        if (i >= _memo.Above.size() || LocalPose(o->GetTransform()) != _memo.Above[i]) return false;
    // Also fails when the chain above has become shorter than the recorded one.
    return i == _memo.Above.size();
}

void Canvas::Apply() const {
    // Comes first, because it sets the scale and pivot the rectangle is then laid out with.
    Place();
    if (!IsRootCanvas() || Mode == RenderMode::WorldSpace) return;
    if (auto* rect = GetComponent<RectTransform>()) rect->Apply();
}

float Canvas::Place() const {
    if (!IsRootCanvas() || Mode == RenderMode::WorldSpace) return 0.0f;
    float s = ScaleFactor();
    Transform& t = GetTransform();
    const Vector3 target{g_screen.x * 0.5f, g_screen.y * 0.5f, 0.0f};
    if (!StillPlaced(s, target)) {
        t.SetLocalScale({s, s, 1.0f});
        t.SetLocalRotation(Quaternion::Identity());
        // A world position, unlike the local scale and rotation above, so it depends on the
        // objects above the canvas.
        t.SetPosition(target);
        _memo.Placed = true;
        _memo.PlacedParents = GameObject::ParentChanges();
        _memo.PlacedScale = s;
        _memo.Target = target;
        // Read back after SetPosition, since under a moved parent the local position differs from
        // target.
        _memo.Local = t.LocalPosition();
        _memo.Above.clear();
        for (const GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
            _memo.Above.push_back(LocalPose(o->GetTransform()));
    }
    // Done on every call, even when the placement is kept, because StillPlaced does not look at
    // the pivot.
    if (auto* rect = GetComponent<RectTransform>()) rect->SetPivot({0.5f, 0.5f});
    return s;
}

}  // namespace engine
