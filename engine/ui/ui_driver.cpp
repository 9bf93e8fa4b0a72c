/*
 * Turns element paths into screen points and plays taps and drags there through the UiSystem's
 * pointer calls. A path is looked up in the scene again by each method that takes one, so no
 * object pointer is kept between calls. Click and Drag go through TapPoint first and press nothing
 * if it refuses, while TapAt and DragScreen press at the given point without such a check.
 */
#include "engine/ui/ui_driver.h"

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"

namespace engine {

GameObject* UiDriver::Find(std::string_view path) const {
    return _ui->GetScene().Find(path);
}

bool UiDriver::ScreenPoint(std::string_view path, Vector2& out) const {
    GameObject* o = Find(path);
    auto* rect = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    // Brings the rectangles up to date before one is measured, so an edit made just before the
    // call counts.
    _ui->Layout();
    out = _ui->ScreenRect(*rect).Center();
    return true;
}

bool UiDriver::TapPoint(std::string_view path, Vector2& point, std::string* why) const {
    auto fail = [&](const std::string& reason) {
        std::string message = "interface element '" + std::string(path) + "' " + reason;
        Log::Warning(message);
        if (why) *why = message;
        return false;
    };
    GameObject* o = Find(path);
    if (!o) return fail("not found");
    if (!ScreenPoint(path, point)) return fail("has no rectangle");
    VisibleState v = Visibility(path);
    if (!v.Visible())
        return fail(!v.ActiveInHierarchy ? "is not active"
                    : !v.HasAlpha        ? "is fully transparent"
                                         : "is off screen");
    // Raycast walks the draw order backwards, so the first hit is the graphic drawn on top.
    auto hits = _ui->Raycast(point);
    if (hits.empty()) return fail("takes no pointer hit at its centre");
    GameObject& top = hits.front()->GetGameObject();
    // A hit on the element or on anything below it counts, such as the label inside a button. A
    // hit on its parent does not.
    for (const GameObject* p = &top; p; p = p->Parent())
        if (p == o) return true;
    return fail("is covered by '" + top.Path() + "'");
}

bool UiDriver::Click(std::string_view path, std::string* why) {
    Vector2 point;
    if (!TapPoint(path, point, why)) return false;
    TapAt(point);
    return true;
}

void UiDriver::TapAt(Vector2 screen) {
    _ui->PointerDown(screen);
    Step();
    _ui->PointerUp(screen);
    Step();
}

bool UiDriver::Drag(std::string_view path, Vector2 delta, int steps, std::string* why) {
    Vector2 point;
    if (!TapPoint(path, point, why)) return false;
    DragScreen(point, point + delta, steps);
    return true;
}

void UiDriver::DragScreen(Vector2 from, Vector2 to, int steps) {
    if (steps < 1) steps = 1;
    _ui->PointerDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        // Each point is measured from the start, so rounding does not add up: 5 steps give 0.2,
        // 0.4, 0.6, 0.8 and 1.0 of the way.
        _ui->PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Step();
    }
    _ui->PointerUp(to);
    Step();
}

Text* UiDriver::FindText(std::string_view path) const {
    GameObject* o = Find(path);
    if (!o) return nullptr;
    if (Text* t = o->GetComponent<Text>()) return t;
    return o->GetComponentInChildren<Text>(true);
}

std::string UiDriver::ReadText(std::string_view path) const {
    Text* t = FindText(path);
    return t ? t->PlainText() : std::string();
}

VisibleState UiDriver::Visibility(std::string_view path) const {
    VisibleState v;
    GameObject* o = Find(path);
    if (!o) return v;
    v.Found = true;
    v.ActiveInHierarchy = o->ActiveInHierarchy();
    auto own = o->GetComponents<Graphic>();
    // Graphics below the object count only when it has none itself, so a transparent graphic of
    // its own hides a visible child from this test.
    auto graphics = own.empty() ? o->GetComponentsInChildren<Graphic>() : own;
    for (Graphic* g : graphics) v.HasAlpha = v.HasAlpha || (g->Enabled() && g->Color.a > 0.0f);
    if (auto* rect = o->GetComponent<RectTransform>()) {
        _ui->Layout();
        UiRect r = _ui->ScreenRect(*rect);
        Vector2 screen = Canvas::ScreenSize();
        // Touching an edge is not enough: X = -50 with Width = 50 ends at 0 and is off screen.
        v.OnScreen = r.X < screen.x && r.X + r.Width > 0.0f && r.Y < screen.y && r.Y + r.Height > 0.0f;
    }
    return v;
}

}  // namespace engine
