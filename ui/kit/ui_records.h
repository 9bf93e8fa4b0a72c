#pragma once
// Plain records held as fields of screens and panels: recolouring images and texts, greying an
// image out, the main-menu tab buttons and a panel that slides between two points.
#include <memory>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Client::Infrastructure::UI::BaseUI {

class ActionButton;

class ColorImageUiElement {
public:
    engine::Ref<engine::Image> image;
    engine::Color enabledColor = engine::Color::White();
    engine::Color disabledColor = engine::Color::White();

    virtual ~ColorImageUiElement() = default;
    virtual void SetColorToEnable();
    virtual void SetColorToDisable();
};

class ColorImageUiElementWithText : public ColorImageUiElement {
public:
    engine::Ref<engine::Text> text;
    engine::Color textEnabledColor = engine::Color::White();
    engine::Color textDisabledColor = engine::Color::White();

    void SetColorToEnable() override;
    void SetColorToDisable() override;
};

class ColorTextUiElement {
public:
    engine::Ref<engine::Text> text;
    engine::Color enabledColor = engine::Color::White();
    engine::Color disabledColor = engine::Color::White();

    void SetColorToEnable();
    void SetColorToDisable();
};

class GrayscaleColorImageUiElement {
public:
    static inline const std::string EffectAmount = engine::Material::EffectAmount;

    engine::Ref<engine::Image> image;

    // Gives the image a copy of its current material, so greying affects this image alone.
    void Init();
    void EnableGrayscale();
    void DisableGrayscale();

private:
    std::shared_ptr<engine::Material> _mat;
};

class MainMenuButton {
public:
    engine::Ref<ActionButton> button;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Canvas> canvas;
    engine::Color enabledColor = engine::Color::White();
    engine::Color disabledColor = engine::Color::White();
    engine::Vector3 enabledScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 iconScale{1.0f, 1.0f, 1.0f};
    engine::ObjectRef chooseImage;  // may be empty

    ActionButton* Button() const;
    engine::Image* IconImage() const { return iconImage.Get(); }
    // The picked tab: grown, its icon raised, drawn over the others.
    void SetColorToEnable();
    // A tab not picked: normal size, icon lowered.
    void SetColorToDisable();

private:
    void Restyle(const engine::Color& color, engine::Vector3 buttonScale, engine::Vector3 iconTo,
                 float iconLocalY, float iconRise, int sortingOrder, bool chosen);
};

class MovablePanel {
public:
    engine::Ref<engine::Transform> Panel;
    engine::Ref<engine::Transform> StartPoint;
    engine::Ref<engine::Transform> EndPoint;
    float _time = 0.0f;  // seconds; screens may set it directly

    void SetTime(float time) { _time = time; }
    // Rewinds the panel's running tweens, then slides it to the end (or start) point.
    void MoveToEnd();
    void MoveToStart();
    void InstantMoveToStart();

    // The point the panel was last sent to, from the moment it is sent (null before any move).
    const engine::Transform* Destination() const { return _destination.Get(); }
    bool IsSentToEnd() const { return Destination() && Destination() == EndPoint.Get(); }

private:
    void MoveTo(const engine::Ref<engine::Transform>& point);

    engine::Ref<engine::Transform> _destination;
};

}  // namespace Client::Infrastructure::UI::BaseUI
