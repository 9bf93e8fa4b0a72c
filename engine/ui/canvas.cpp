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
    if (size.x > 0.0f && size.y > 0.0f) g_screen = size;
}

bool Canvas::IsRootCanvas() const {
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
        for (int i = 0; i < o->ComponentCount(); ++i)
            if (const auto* c = ComponentAs<const Canvas>(&o->ComponentAt(i)); c && c->Enabled()) return false;
    return true;
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (GameObject* o = GetGameObject().Parent(); o; o = o->Parent())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->Enabled()) {
                root = c;
                break;
            }
    return *root;
}

const Canvas& Canvas::SortingCanvas() const {
    const Canvas* c = this;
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
    float logW = std::log2(g_screen.x / ref.x);
    float logH = std::log2(g_screen.y / ref.y);
    float blend = Mathf::LerpUnclamped(logW, logH, Mathf::Clamp01(MatchWidthOrHeight));
    return std::pow(2.0f, blend);
}

Vector2 Canvas::CanvasSize() const {
    float s = ScaleFactor();
    return {g_screen.x / s, g_screen.y / s};
}

void Canvas::Apply() const {
    if (!IsRootCanvas() || Mode == RenderMode::WorldSpace) return;
    float s = ScaleFactor();
    Transform& t = GetTransform();
    t.SetLocalScale({s, s, 1.0f});
    t.SetLocalRotation(Quaternion::Identity());
    t.SetPosition({g_screen.x * 0.5f, g_screen.y * 0.5f, 0.0f});
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->Pivot = {0.5f, 0.5f};
        rect->Apply();
    }
}

}  // namespace engine
