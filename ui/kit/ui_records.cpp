/*
 * Recolours, greys out, restyles and moves parts that screens hold by reference. The colour
 * records go through the Paint overloads, which pass over an empty reference, so a partly filled
 * record still works. The two looks of a menu button share Restyle, and the panel's moves also
 * record the point they head for.
 */
#include "ui/kit/ui_records.h"

#include "engine/core/log.h"
#include "engine/tween/scene_tweens.h"
#include "ui/kit/action_button.h"
#include "ui/kit/widgets.h"

namespace Client::Infrastructure::UI::BaseUI {

namespace {
void Paint(const engine::Ref<engine::Image>& image, const engine::Color& color) {
    if (auto* i = image.Get()) i->Color = color;
}
void Paint(const engine::Ref<engine::Text>& text, const engine::Color& color) {
    if (auto* t = text.Get()) t->Color = color;
}
}  // namespace

void ColorImageUiElement::SetColorToEnable() {
    Paint(image, enabledColor);
}
void ColorImageUiElement::SetColorToDisable() {
    Paint(image, disabledColor);
}

void ColorImageUiElementWithText::SetColorToEnable() {
    ColorImageUiElement::SetColorToEnable();
    Paint(text, textEnabledColor);
}
void ColorImageUiElementWithText::SetColorToDisable() {
    ColorImageUiElement::SetColorToDisable();
    Paint(text, textDisabledColor);
}

void ColorTextUiElement::SetColorToEnable() {
    Paint(text, enabledColor);
}
void ColorTextUiElement::SetColorToDisable() {
    Paint(text, disabledColor);
}

void GrayscaleColorImageUiElement::Init() {
    auto* i = image.Get();
    if (!i) {
        engine::Log::Warning("GrayscaleColorImageUiElement: no image");
        return;
    }
    // Until this has run, _mat is empty and both grayscale switches do nothing.
    _mat = std::make_shared<engine::Material>(i->GetMaterial());
    i->SetMaterial(_mat);
}

void GrayscaleColorImageUiElement::EnableGrayscale() {
    if (_mat) _mat->SetFloat(EffectAmount, 1.0f);
}

void GrayscaleColorImageUiElement::DisableGrayscale() {
    if (_mat) _mat->SetFloat(EffectAmount, 0.0f);
}

ActionButton* MainMenuButton::Button() const {
    return button.Get();
}

void MainMenuButton::SetColorToEnable() {
    Restyle(enabledColor, enabledScale, iconScale, 40.0f, 40.0f, 5, true);
}

void MainMenuButton::SetColorToDisable() {
    // enabledScale and iconScale belong to the picked look only; here button and icon both go back
    // to 1.
    Restyle(disabledColor, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, 80.0f, -40.0f, 1, false);
}

void MainMenuButton::Restyle(const engine::Color& color, engine::Vector3 buttonScale, engine::Vector3 iconTo,
                             float iconLocalY, float iconRise, int sortingOrder, bool chosen) {
    Paint(image, color);
    if (auto* b = button.Get()) engine::tween::ScaleTo(b->GetTransform(), buttonScale, 0.5f);
    if (auto* icon = iconImage.Get()) {
        auto& t = icon->GetTransform();
        engine::tween::ScaleTo(t, iconTo, 0.5f);
        // The icon is put at a fixed start before the slide, because the target is computed from
        // its position at that moment; the end therefore does not depend on where an earlier slide
        // left it. Under an unscaled, unrotated parent a picked icon goes from 40 up to 80, and an
        // unpicked one from 80 down to 40.
        t.SetLocalPosition({0.0f, iconLocalY, 0.0f});
        engine::tween::MoveTo(t, t.Position() + engine::Vector3{0.0f, iconRise, 0.0f}, 0.5f);
    }
    if (auto* c = canvas.Get()) c->SortingOrder = sortingOrder;
    if (auto* chosenMark = chooseImage.Get()) chosenMark->SetActive(chosen);
}

void MovablePanel::MoveToEnd() {
    MoveTo(EndPoint);
}
void MovablePanel::MoveToStart() {
    MoveTo(StartPoint);
}

void MovablePanel::MoveTo(const engine::Ref<engine::Transform>& point) {
    auto* panel = Panel.Get();
    auto* target = point.Get();
    // Returning before the destination is recorded means a failed move leaves Destination() and
    // IsSentToEnd() as they were.
    if (!panel || !target) {
        engine::Log::Warning("MovablePanel: panel or point not set");
        return;
    }
    engine::tween::Rewind(*panel);
    engine::tween::MoveTo(*panel, LaidOutPosition(*target), _time);
    _destination = point;
}

void MovablePanel::InstantMoveToStart() {
    auto* panel = Panel.Get();
    auto* start = StartPoint.Get();
    if (!panel || !start) {
        engine::Log::Warning("MovablePanel: panel or start point not set");
        return;
    }
    panel->SetPosition(LaidOutPosition(*start));
    // Recorded here as well, so that after an earlier MoveToEnd the panel no longer counts as sent
    // to the end, provided the two points are different transforms.
    _destination = StartPoint;
}

}  // namespace Client::Infrastructure::UI::BaseUI
