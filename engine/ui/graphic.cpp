/*
 * Chooses the material an image draws with and greys colours by its effect amount; images without
 * one of their own share a single instance, so a value set on it reaches them all.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::Rect() const {
    return GetComponent<RectTransform>();
}

void Image::SetFillAmount(float amount) {
    if (!std::isfinite(amount)) return;
    _fillAmount = Mathf::Clamp01(amount);
}

Material& Image::DefaultMaterial() {
    static Material material;
    return material;
}

Material& Image::GetMaterial() const {
    return _material ? *_material : DefaultMaterial();
}

engine::Color Image::DrawColor() const {
    return Greyed(Color);
}

engine::Color Image::Greyed(engine::Color color) const {
    // An unset amount reads as 0 and returns the colour untouched. At 0.5, pure red has grey 0.299
    // and becomes about (0.65, 0.15, 0.15).
    float effect = Mathf::Clamp01(GetMaterial().GetFloat(Material::EffectAmount));
    if (effect <= 0.0f) return color;
    float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return {Mathf::LerpUnclamped(color.r, grey, effect), Mathf::LerpUnclamped(color.g, grey, effect),
            Mathf::LerpUnclamped(color.b, grey, effect), color.a};
}

}  // namespace engine
