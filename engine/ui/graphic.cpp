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
    float effect = Mathf::Clamp01(GetMaterial().GetFloat(Material::EffectAmount));
    if (effect <= 0.0f) return Color;
    float grey = 0.299f * Color.r + 0.587f * Color.g + 0.114f * Color.b;
    return {Mathf::LerpUnclamped(Color.r, grey, effect), Mathf::LerpUnclamped(Color.g, grey, effect),
            Mathf::LerpUnclamped(Color.b, grey, effect), Color.a};
}

}  // namespace engine
