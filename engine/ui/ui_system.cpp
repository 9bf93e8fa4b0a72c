#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

std::optional<UiRect> Intersect(const std::optional<UiRect>& a, const UiRect& b) {
    if (!a) return b;
    float x0 = std::max(a->X, b.X), y0 = std::max(a->Y, b.Y);
    float x1 = std::min(a->X + a->Width, b.X + b.Width), y1 = std::min(a->Y + a->Height, b.Y + b.Height);
    return UiRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The enabled canvas on an object that starts a drawing batch of its own.
const Canvas* BatchCanvasOn(const GameObject& o) {
    for (Canvas* c : o.GetComponents<Canvas>())
        if (c->Enabled() && (c->OverrideSorting || c->IsRootCanvas())) return c;
    return nullptr;
}

struct Batch {
    const Canvas* Owner;
    bool World;
    std::vector<UiSystem::DrawEntry> Entries;
};

// Gathers the active graphics of a batch: its canvas's object and what lies below, down to the
// objects that start batches of their own (gathered from their own canvases).
void Collect(const UiSystem& ui, const GameObject& o, Batch& batch, std::optional<UiRect> clip) {
    for (Graphic* g : o.GetComponents<Graphic>())
        if (g->Enabled()) batch.Entries.push_back({g, batch.Owner, clip, batch.World});
    auto* mask = o.GetComponent<RectMask2D>();
    auto* rect = o.GetComponent<RectTransform>();
    if (mask && mask->Enabled() && rect) clip = Intersect(clip, ui.ScreenRect(*rect, batch.World));
    for (int i = 0; i < o.ChildCount(); ++i) {
        const GameObject& child = o.Child(i);
        if (child.ActiveSelf() && !BatchCanvasOn(child)) Collect(ui, child, batch, clip);
    }
}

// The clip that the masks above a batch's canvas put on it: the enabled masks on the objects
// between it and the top of its interface tree, each measured as part of its own batch.
std::optional<UiRect> ClipAbove(const UiSystem& ui, const GameObject& top) {
    std::vector<const GameObject*> above;
    for (const GameObject* o = top.Parent(); o; o = o->Parent()) above.push_back(o);
    std::optional<UiRect> clip;
    const Canvas* batch = nullptr;  // the batch canvas of the object being looked at
    for (auto it = above.rbegin(); it != above.rend(); ++it) {
        if (const Canvas* c = BatchCanvasOn(**it)) batch = c;
        if (!batch) continue;  // above every canvas: not part of the interface
        auto* mask = (*it)->GetComponent<RectMask2D>();
        auto* rect = (*it)->GetComponent<RectTransform>();
        if (mask && mask->Enabled() && rect)
            clip = Intersect(clip, ui.ScreenRect(*rect, batch->IsWorldSpace()));
    }
    return clip;
}

template <class I>
bool HasReceiver(const GameObject& o) {
    for (int i = 0; i < o.ComponentCount(); ++i) {
        Component& c = o.ComponentAt(i);
        if (dynamic_cast<I*>(&c) && c.IsActiveAndEnabled()) return true;
    }
    return false;
}

template <class I>
GameObject* FindReceiver(GameObject* o) {
    for (; o; o = o->Parent())
        if (HasReceiver<I>(*o)) return o;
    return nullptr;
}

// Calls f on every active receiver of I on the object; the receivers are taken first, so a
// handler that destroys a component or the object ends the calls safely.
template <class I, class F>
void Execute(const ObjectRef& target, F f) {
    GameObject* o = target.Get();
    if (!o) return;
    std::vector<ObjectId> ids;
    for (int i = 0; i < o->ComponentCount(); ++i)
        if (dynamic_cast<I*>(&o->ComponentAt(i))) ids.push_back(o->ComponentAt(i).Id());
    for (ObjectId id : ids) {
        auto* c = dynamic_cast<Component*>(Object::Find(id));
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<I*>(c)) f(*h);
    }
}

}  // namespace

void UiSystem::Layout() {
    // The root screen canvases size the rectangles on them, by the screen and their scales.
    _rootScales.clear();
    _scene->ForEachEnabled<Canvas>([this](Canvas& c) {
        if (const float scale = c.Place(); scale != 0.0f) _rootScales.emplace_back(&c, scale);
    });
    // Every kind of layout group: the list visits subtypes.
    _scene->ForEachEnabled<LayoutGroup>([](LayoutGroup& g) { g.LayoutIfNeeded(); });
    _scene->ForEachEnabled<Slider>([](Slider& s) { s.UpdateVisuals(); });
    // A pass edits no rect and changes none of the inputs, so they are what it ran on.
    const LayoutInputs inputs = Inputs();
    if (_laidOut == inputs && _rootScales == _laidOutScales) return;
    const std::uint64_t pass = RectTransform::BeginPass();
    _scene->ForEachEnabled<RectTransform>([pass](RectTransform& r) { r.ApplyInPass(pass); });
    _laidOut = inputs;
    _laidOutScales = _rootScales;
}

UiSystem::LayoutInputs UiSystem::Inputs() const {
    return {InterfaceShape::Now(), Canvas::ScreenSize(), RectTransform::Edits(),
            _scene->EnabledChanges<RectTransform>()};
}

std::vector<UiSystem::DrawEntry> UiSystem::DrawOrder() {
    // One batch per canvas that starts one, from the scene's list of canvases: the objects
    // outside every canvas are never visited.
    std::vector<Batch> batches;
    _scene->ForEachEnabled<Canvas>([&](Canvas& c) {
        const GameObject& o = c.GetGameObject();
        if (BatchCanvasOn(o) != &c) return;
        batches.push_back({&c, c.IsWorldSpace(), {}});
        Collect(*this, o, batches.back(), ClipAbove(*this, o));
    });
    // World canvases first, then the screen's; each by sorting order.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        if (a.World != b.World) return a.World;
        return a.Owner->EffectiveSortingOrder() < b.Owner->EffectiveSortingOrder();
    });
    std::vector<DrawEntry> out;
    for (auto& b : batches) out.insert(out.end(), b.Entries.begin(), b.Entries.end());
    return out;
}

std::vector<Graphic*> UiSystem::Raycast(Vector2 screen) {
    Layout();
    auto order = DrawOrder();
    std::vector<Graphic*> hits;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = it->Element;
        if (!g->RaycastTarget) continue;
        if (it->Clip && !it->Clip->Contains(screen)) continue;
        RectTransform* rect = g->Rect();
        if (!rect) continue;
        auto local = LocalPointAt(*rect, screen, it->World);
        if (local && rect->Rect().Contains(*local)) hits.push_back(g);
    }
    return hits;
}

bool UiSystem::InWorldCanvas(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        for (Canvas* c : o->GetComponents<Canvas>())
            if (c->Enabled()) return c->IsWorldSpace();
    return false;
}

UiRect UiSystem::ScreenRect(const RectTransform& rect) const {
    return ScreenRect(rect, InWorldCanvas(rect.GetGameObject()));
}

UiRect UiSystem::ScreenRect(const RectTransform& rect, bool world) const {
    if (!world) return rect.WorldRect();
    const Camera* camera = WorldCamera();
    if (!camera) return {};
    auto corners = rect.WorldCorners();
    Vector3 first = camera->WorldToScreenPoint(corners[0]);
    float x0 = first.x, x1 = first.x, y0 = first.y, y1 = first.y;
    for (auto& c : corners) {
        Vector3 p = camera->WorldToScreenPoint(c);
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::optional<Vector2> UiSystem::LocalPointAt(const RectTransform& rect, Vector2 screen, bool world) const {
    if (!world) return rect.LocalPoint({screen.x, screen.y, 0.0f});
    const Camera* camera = WorldCamera();
    if (!camera) return std::nullopt;
    Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    p.z = rect.GetTransform().Position().z;
    return rect.LocalPoint(p);
}

float UiSystem::PixelScale(const Transform& transform, bool world) const {
    float scale = std::fabs(transform.LossyScale().y);
    if (!world) return scale;
    const Camera* camera = WorldCamera();
    return camera ? scale * camera->PixelsPerUnit() : 0.0f;
}

GameObject* UiSystem::TopObjectAt(Vector2 screen) {
    auto hits = Raycast(screen);
    return hits.empty() ? nullptr : &hits.front()->GetGameObject();
}

void UiSystem::PointerDown(Vector2 screen) {
    if (_pressed) PointerUp(_data.Position);
    GameObject* over = TopObjectAt(screen);
    _data = {};
    _data.Position = _data.PressPosition = screen;
    _data.EligibleForClick = true;
    _pressed = true;
    GameObject* press = FindReceiver<IPointerDownHandler>(over);
    if (!press) press = FindReceiver<IPointerClickHandler>(over);
    _data.PointerPress = press;
    _data.PointerDrag = FindReceiver<IDragHandler>(over);
    Execute<IPointerDownHandler>(_data.PointerPress, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
}

void UiSystem::PointerMove(Vector2 screen) {
    if (!_pressed) return;
    _data.Delta = screen - _data.Position;
    _data.Position = screen;
    if (_data.Delta == Vector2{}) return;
    if (!_data.Dragging && _data.PointerDrag) {
        bool atOnce = false;
        Execute<IDragHandler>(_data.PointerDrag,
                              [&](IDragHandler& h) { atOnce = atOnce || h.DragsAtOnce(); });
        if (atOnce || Vector2::Distance(screen, _data.PressPosition) >= DragThreshold) {
            _data.Dragging = true;
            Execute<IBeginDragHandler>(_data.PointerDrag,
                                       [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
            // A drag taken by another object ends the press: no click follows.
            if (_data.PointerPress.Id() != _data.PointerDrag.Id()) {
                Execute<IPointerUpHandler>(_data.PointerPress,
                                           [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
                _data.EligibleForClick = false;
                _data.PointerPress = nullptr;
            }
        }
    }
    if (_data.Dragging) Execute<IDragHandler>(_data.PointerDrag, [&](IDragHandler& h) { h.OnDrag(_data); });
}

void UiSystem::PointerUp(Vector2 screen) {
    if (!_pressed) return;
    PointerMove(screen);
    _pressed = false;
    GameObject* over = TopObjectAt(screen);
    Execute<IPointerUpHandler>(_data.PointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
    GameObject* clickReceiver = FindReceiver<IPointerClickHandler>(over);
    if (_data.EligibleForClick && clickReceiver && _data.PointerPress.Get() == clickReceiver)
        Execute<IPointerClickHandler>(_data.PointerPress,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
    if (_data.Dragging)
        Execute<IEndDragHandler>(_data.PointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
    _data = {};
}

void UiSystem::ProcessInput(const InputState& input) {
    Vector2 p = input.PointerPosition();
    if (input.PointerDown()) PointerDown(p);
    if (input.PointerHeld() && _pressed) PointerMove(p);
    if (input.PointerUp()) PointerUp(p);
}

void UiSystem::Tick(float unscaledDt) {
    Layout();
    _scene->ForEachEnabled<ScrollRect>([&](ScrollRect& scroll) { scroll.Tick(unscaledDt); });
}

}  // namespace engine
