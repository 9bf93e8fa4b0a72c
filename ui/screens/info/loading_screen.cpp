/*
 * Turns a progress value into a whole number and brings it onto the label through a short text
 * tween.
 */
#include "ui/screens/info/loading_screen.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/ui_tweens.h"

void LoadingScreen::UpdateProgressText(float progress) {
    engine::Text* label = loadingProcessText.Get();
    if (!label) return;
    // NaN and infinity become 0, because casting them to an integer is undefined; 57.9 shows as
    // 57.
    const float whole = std::isfinite(progress) ? std::trunc(progress) : 0.0f;
    engine::ui::TextTo(*label, engine::Str(static_cast<long long>(whole)), TextSeconds, true);
}
