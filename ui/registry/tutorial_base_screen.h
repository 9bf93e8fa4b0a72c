#pragma once
// The screen of one tutorial step: shown and hidden only through the registry's tutorial calls.
#include "ui/kit/base_screen.h"

class TutorialBaseScreen : public Client::Infrastructure::UI::BaseUI::BaseScreen {
public:
    TutorialBaseScreen() = default;
    TutorialBaseScreen(const TutorialBaseScreen& other) : BaseScreen(other) {}
    void ManualStart() override {}
};
