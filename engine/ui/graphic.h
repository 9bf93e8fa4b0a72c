#pragma once
// Drawn interface elements: the Graphic base (colour, pointer target), images and materials.
#include <map>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/type_registry.h"

namespace engine {

class RectTransform;

// Named float values of a drawing material. Images share the default material until they are
// given one of their own, so a change to a copied material affects that image alone.
class Material {
public:
    // "_EffectAmount": 1 draws the image grey, 0 in its own colours.
    static constexpr const char* EffectAmount = "_EffectAmount";

    Material() = default;
    explicit Material(std::string name) : Name(std::move(name)) {}

    std::string Name = "Default UI Material";
    void SetFloat(const std::string& property, float value) { _floats[property] = value; }
    float GetFloat(const std::string& property) const {
        auto it = _floats.find(property);
        return it == _floats.end() ? 0.0f : it->second;
    }
    bool HasFloat(const std::string& property) const { return _floats.count(property) != 0; }

private:
    std::map<std::string, float> _floats;
};

class Graphic : public Component {
public:
    Graphic() = default;
    Graphic(const Graphic&) = default;

    engine::Color Color = engine::Color::White();
    // Whether pointer hits stop at this element.
    bool RaycastTarget = true;

    float Alpha() const { return Color.a; }
    void SetAlpha(float alpha) { Color.a = alpha; }
    RectTransform* Rect() const;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal Left/Right, Vertical Bottom/Top, Radial360 Bottom/Right/Top/Left
// (the angle the sweep starts from).
enum class FillOrigin { Left = 0, Right = 1, Bottom = 2, Top = 3 };

class Image : public Graphic {
public:
    Image() = default;
    Image(const Image&) = default;

    AssetId Sprite;  // an id in the sprite table; empty draws a plain rectangle of Color
    ImageType Type = ImageType::Simple;
    engine::FillMethod Method = engine::FillMethod::Horizontal;
    FillOrigin Origin = FillOrigin::Left;
    bool Clockwise = true;  // radial fills

    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1; a non-finite value leaves the fill unchanged.
    void SetFillAmount(float amount);

    // The image's material: its own when given one, else the shared default.
    Material& GetMaterial() const;
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    bool HasOwnMaterial() const { return _material != nullptr; }
    // The colour it draws with: Color, greyed by the material's "_EffectAmount".
    engine::Color DrawColor() const;
    // Any colour greyed as this image's material greys: its sprite's shape is drawn so too.
    engine::Color Greyed(engine::Color color) const;

    static Material& DefaultMaterial();

private:
    float _fillAmount = 1.0f;
    std::shared_ptr<Material> _material;
};

// An image of a whole texture with a texture rectangle (x, y, width, height in texture units) that
// can repeat or scroll it. Our textures are sprite-table shapes, so it draws like a simple image of
// its texture; the rectangle is kept for the code that scrolls it.
class RawImage : public Image {
public:
    RawImage() = default;
    RawImage(const RawImage&) = default;

    struct UvRectangle {
        float X = 0.0f, Y = 0.0f, Width = 1.0f, Height = 1.0f;
        bool operator==(const UvRectangle&) const = default;
    };
    UvRectangle UvRect;
};

}  // namespace engine
