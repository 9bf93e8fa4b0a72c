#pragma once
// The loading screen's progress number: a plain scene component (not a screen) that nothing in
// the game drives yet; the loading service would count it up.
#include "engine/scene/component.h"
#include "engine/ui/text.h"

class LoadingScreen : public engine::Component {
public:
    static constexpr float TextSeconds = 0.1f;

    engine::Ref<engine::Text> loadingProcessText;

    LoadingScreen() = default;
    LoadingScreen(const LoadingScreen&) = default;

    // Types the progress, truncated to a whole number, over the label.
    void UpdateProgressText(float progress);
};
