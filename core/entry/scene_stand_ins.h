#pragma once
// A stand-in for the screens that are not built yet: the screen registry prepares it like any
// screen, and the screens port's recording stand-ins carry out its operations.
#include "ui/kit/base_screen.h"

namespace Client {

// A screen with nothing on it yet.
class PlaceholderScreen final : public Infrastructure::UI::BaseUI::BaseScreen {
public:
    void ManualStart() override {}
};

// Registers the stand-in screen for scene content.
void RegisterSceneStandInTypes();

}  // namespace Client
