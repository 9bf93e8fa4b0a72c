/*
 * Plays a scale punch, equal on all three axes, on a transform or on a label's transform; an empty
 * label reference is skipped silently.
 */
#include "ui/kit/ui_punches.h"

#include "engine/tween/scene_tweens.h"

namespace Client::Infrastructure::UI::BaseUI {

void PunchScale(engine::Transform& target, float amount, float duration, int vibrato, float elasticity) {
    engine::tween::Rewind(target);
    engine::tween::PunchScale(target, {amount, amount, amount}, duration, vibrato, elasticity);
}

void PunchLabel(const engine::Ref<engine::Text>& label) {
    if (engine::Text* t = label.Get()) PunchScale(t->GetTransform(), 0.5f, 0.15f, 2, 0.5f);
}

}  // namespace Client::Infrastructure::UI::BaseUI
