#pragma once
// Easing functions: map a normalised time in [0, 1] to a progress value. Every ease returns
// exactly 0 at 0 and exactly 1 at 1; Back and Elastic overshoot in between.
#include <string_view>

namespace engine::tween {

enum class Ease {
    Unset,  // take the global default when the tween is created
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Progress for normalised time t (clamped to [0, 1]). Unset evaluates the current default.
float Evaluate(Ease ease, float t);

// The ease a tween gets when it names none. Starts as OutQuad.
Ease DefaultEase();
void SetDefaultEase(Ease ease);

// Name round trip for content and logs ("OutQuad"); an unknown name gives nothing.
std::string_view EaseName(Ease ease);
bool ParseEase(std::string_view name, Ease& out);

}  // namespace engine::tween
