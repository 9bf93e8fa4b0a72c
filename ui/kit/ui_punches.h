#pragma once
// The punch a counter plays when its number changes. Its running tweens are rewound first, so
// every punch starts and ends at rest however quickly the next one follows.
#include "engine/scene/transform.h"
#include "engine/ui/text.h"

namespace Client::Infrastructure::UI::BaseUI {

void PunchScale(engine::Transform& target, float amount, float duration, int vibrato, float elasticity);
// A money or count label: 0.5 over 0.15 s, vibrato 2, elasticity 0.5.
void PunchLabel(const engine::Ref<engine::Text>& label);

}  // namespace Client::Infrastructure::UI::BaseUI
