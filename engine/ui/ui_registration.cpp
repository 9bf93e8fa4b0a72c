/*
 * Gives the type registry the names under which interface enums, records and components are known,
 * and ties each name to a member or to a getter and setter. The enum names and RectOffset come
 * first, then the components whose fields use them. Plain data members are bound directly with
 * Field, while values kept behind accessors go through Property, so a write runs the component's
 * own setter. The names are separate strings, so renaming a C++ member leaves them as they were,
 * and changing a string changes the registered name.
 */
#include "engine/ui/ui_registration.h"

#include "engine/scene/type_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace engine::ui {

void RegisterComponents() {
    // Each pair ties a text name to an enumerator. An enumerator added to the enum gets no name
    // until a pair is added here, and the same holds for the lists below.
    RegisterEnumNames<RenderMode>(
        {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}});
    RegisterEnumNames<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    RegisterEnumNames<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                   {"Vertical", FillMethod::Vertical},
                                   {"Radial360", FillMethod::Radial360}});
    // One list of sides serves every fill method. FillMethod and FillOrigin are registered as
    // independent fields on Image, and nothing here rejects a pairing such as Horizontal with Top.
    RegisterEnumNames<FillOrigin>({{"Left", FillOrigin::Left},
                                   {"Right", FillOrigin::Right},
                                   {"Bottom", FillOrigin::Bottom},
                                   {"Top", FillOrigin::Top}});
    RegisterEnumNames<TextHAlign>(
        {{"Left", TextHAlign::Left}, {"Center", TextHAlign::Center}, {"Right", TextHAlign::Right}});
    RegisterEnumNames<TextVAlignment>({{"Top", TextVAlignment::Top},
                                       {"Middle", TextVAlignment::Middle},
                                       {"Bottom", TextVAlignment::Bottom}});
    RegisterEnumNames<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                                        {"RightToLeft", SliderDirection::RightToLeft},
                                        {"BottomToTop", SliderDirection::BottomToTop},
                                        {"TopToBottom", SliderDirection::TopToBottom}});
    RegisterEnumNames<MovementType>({{"Unrestricted", MovementType::Unrestricted},
                                     {"Elastic", MovementType::Elastic},
                                     {"Clamped", MovementType::Clamped}});
    // Shared by the horizontal and grid layout groups, which both register a ChildAlignment field
    // at the end of this function.
    RegisterEnumNames<ChildAlignment>({{"UpperLeft", ChildAlignment::UpperLeft},
                                       {"UpperCenter", ChildAlignment::UpperCenter},
                                       {"UpperRight", ChildAlignment::UpperRight},
                                       {"MiddleLeft", ChildAlignment::MiddleLeft},
                                       {"MiddleCenter", ChildAlignment::MiddleCenter},
                                       {"MiddleRight", ChildAlignment::MiddleRight},
                                       {"LowerLeft", ChildAlignment::LowerLeft},
                                       {"LowerCenter", ChildAlignment::LowerCenter},
                                       {"LowerRight", ChildAlignment::LowerRight}});
    // A record is a plain value inside a component, not a component itself, so it is described by
    // its parts. The Padding of the layout groups below is set side by side through these four
    // names.
    DescribeRecord<RectOffset>("RectOffset")
        .Field("Left", &RectOffset::Left)
        .Field("Right", &RectOffset::Right)
        .Field("Top", &RectOffset::Top)
        .Field("Bottom", &RectOffset::Bottom);

    auto& registry = ComponentRegistry::Instance();
    // The result of Register is kept here, where the other components chain their calls, because
    // the loop below adds the properties one at a time.
    auto rect = registry.Register<RectTransform>("RectTransform");
    // One row for each RectTransform value: its registered name with the member functions that
    // read and write it. A further Vector2 value with the same accessor shapes needs only another
    // row.
    struct VectorProperty {
        const char* Name;
        Vector2 (RectTransform::*Get)() const;
        void (RectTransform::*Set)(Vector2);
    };
    // Naming the type on the first entry fixes the element type of the whole list, so the others
    // can be bare braces. The lambdas copy the member pointers out of p, since the list is gone
    // once the loop ends and a captured reference would dangle. For the "AnchorMin" row, a read
    // calls r.AnchorMin() and a write calls r.SetAnchorMin(v).
    for (const VectorProperty& p :
         {VectorProperty{"AnchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin},
          {"AnchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax},
          {"Pivot", &RectTransform::Pivot, &RectTransform::SetPivot},
          {"SizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta},
          {"AnchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition}})
        rect.Property<Vector2>(
            p.Name, [get = p.Get](const RectTransform& r) { return (r.*get)(); },
            [set = p.Set](RectTransform& r, const Vector2& v) { (r.*set)(v); });
    // The registered name RenderMode is bound to the member Mode; the other names here match their
    // members.
    registry.Register<Canvas>("Canvas")
        .Field("RenderMode", &Canvas::Mode)
        .Field("ReferenceResolution", &Canvas::ReferenceResolution)
        .Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight)
        .Field("OverrideSorting", &Canvas::OverrideSorting)
        .Field("SortingOrder", &Canvas::SortingOrder);
    // Has no fields to set. Its presence matters: while enabled on an object with a RectTransform,
    // it makes UiSystem clip what lies below that object.
    registry.Register<RectMask2D>("RectMask2D");
    // With RaycastTarget off, a graphic stays in the draw order but UiSystem::Raycast skips it, so
    // the pointer reaches what lies behind.
    registry.Register<Graphic>("Graphic")
        .Field("Color", &Graphic::Color)
        .Field("RaycastTarget", &Graphic::RaycastTarget);
    // Color and RaycastTarget are listed again for each kind of graphic, beside its own fields.
    // FillMethod and FillOrigin are bound to the members Method and Origin, and FillAmount is
    // written through SetFillAmount.
    registry.Register<Image>("Image")
        .Field("Color", &Image::Color)
        .Field("RaycastTarget", &Image::RaycastTarget)
        .Field("Sprite", &Image::Sprite)
        .Field("Type", &Image::Type)
        .Field("FillMethod", &Image::Method)
        .Field("FillOrigin", &Image::Origin)
        .Field("Clockwise", &Image::Clockwise)
        .Property<float>(
            "FillAmount", [](const Image& i) { return i.FillAmount(); },
            [](Image& i, const float& v) { i.SetFillAmount(v); });
    // Described just before RawImage, whose UvRect field holds one.
    DescribeRecord<RawImage::UvRectangle>("UvRectangle")
        .Field("X", &RawImage::UvRectangle::X)
        .Field("Y", &RawImage::UvRectangle::Y)
        .Field("Width", &RawImage::UvRectangle::Width)
        .Field("Height", &RawImage::UvRectangle::Height);
    // The registered name Texture is bound to the member Sprite.
    registry.Register<RawImage>("RawImage")
        .Field("Color", &RawImage::Color)
        .Field("RaycastTarget", &RawImage::RaycastTarget)
        .Field("Texture", &RawImage::Sprite)
        .Field("UvRect", &RawImage::UvRect);
    // The string is read with GetText, not with the PlainText that UiDriver::ReadText uses, so a
    // read here is not the tag-stripped form. Writes go through SetText.
    registry.Register<Text>("Text")
        .Field("Color", &Text::Color)
        .Field("RaycastTarget", &Text::RaycastTarget)
        .Field("FontSize", &Text::FontSize)
        .Field("Bold", &Text::Bold)
        .Field("RichText", &Text::RichText)
        .Field("WordWrap", &Text::WordWrap)
        .Field("HAlign", &Text::HAlign)
        .Field("VAlign", &Text::VAlign)
        .Field("SpriteAsset", &Text::SpriteAsset)
        .Property<std::string>(
            "Text", [](const Text& t) { return t.GetText(); },
            [](Text& t, const std::string& v) { t.SetText(v); });
    // Interactable is the one value here behind accessors; the graphic and the colour are bound
    // directly. Button and Slider repeat these three entries with lambdas typed for their own
    // class.
    registry.Register<Selectable>("Selectable")
        .Field("TargetGraphic", &Selectable::TargetGraphic)
        .Field("DisabledColor", &Selectable::DisabledColor)
        .Property<bool>(
            "Interactable", [](const Selectable& s) { return s.Interactable(); },
            [](Selectable& s, const bool& v) { s.SetInteractable(v); });
    registry.Register<Button>("Button")
        .Field("TargetGraphic", &Button::TargetGraphic)
        .Field("DisabledColor", &Button::DisabledColor)
        .Property<bool>(
            "Interactable", [](const Button& s) { return s.Interactable(); },
            [](Button& s, const bool& v) { s.SetInteractable(v); });
    // Value is written with SetValueWithoutNotify, so setting it from content does not go through
    // the notifying path. It is listed after MinValue, MaxValue and WholeNumbers.
    registry.Register<Slider>("Slider")
        .Field("TargetGraphic", &Slider::TargetGraphic)
        .Field("DisabledColor", &Slider::DisabledColor)
        .Property<bool>(
            "Interactable", [](const Slider& s) { return s.Interactable(); },
            [](Slider& s, const bool& v) { s.SetInteractable(v); })
        .Field("FillRect", &Slider::FillRect)
        .Field("HandleRect", &Slider::HandleRect)
        .Field("Direction", &Slider::Direction)
        .Field("MinValue", &Slider::MinValue)
        .Field("MaxValue", &Slider::MaxValue)
        .Field("WholeNumbers", &Slider::WholeNumbers)
        .Property<float>(
            "Value", [](const Slider& s) { return s.Value(); },
            [](Slider& s, const float& v) { s.SetValueWithoutNotify(v); });
    // The registered name MovementType is bound to the member Movement and takes the enum names
    // given above.
    registry.Register<ScrollRect>("ScrollRect")
        .Field("Content", &ScrollRect::Content)
        .Field("Viewport", &ScrollRect::Viewport)
        .Field("Horizontal", &ScrollRect::Horizontal)
        .Field("Vertical", &ScrollRect::Vertical)
        .Field("MovementType", &ScrollRect::Movement)
        .Field("Elasticity", &ScrollRect::Elasticity)
        .Field("Inertia", &ScrollRect::Inertia)
        .Field("DecelerationRate", &ScrollRect::DecelerationRate);
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .Field("Padding", &HorizontalLayoutGroup::Padding)
        .Field("Spacing", &HorizontalLayoutGroup::Spacing)
        .Field("ChildAlignment", &HorizontalLayoutGroup::Alignment);
    // Like the horizontal group, it binds ChildAlignment to the member Alignment. Each concrete
    // group is registered by itself, while UiSystem::Layout reaches them all through their
    // LayoutGroup base.
    registry.Register<GridLayoutGroup>("GridLayoutGroup")
        .Field("Padding", &GridLayoutGroup::Padding)
        .Field("CellSize", &GridLayoutGroup::CellSize)
        .Field("Spacing", &GridLayoutGroup::Spacing)
        .Field("ConstraintCount", &GridLayoutGroup::ConstraintCount)
        .Field("FitHeight", &GridLayoutGroup::FitHeight)
        .Field("ChildAlignment", &GridLayoutGroup::Alignment);
}

}  // namespace engine::ui
