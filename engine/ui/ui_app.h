#pragma once
// Plugs an interface system into the Application's frame: pointer events in the Input phase
// (so click handlers run there), scroll views in the late phase, and the canvases drawn after
// the world. Header-only, for the executable and tools that link the Application.
#include "engine/app/application.h"
#include "engine/core/time.h"
#include "engine/ui/ui_system.h"

namespace engine {

struct InterfaceHooks {
    int Input = 0, Late = 0, Drawer = 0;
};

inline InterfaceHooks AttachInterface(Application& app, UiSystem& ui, int drawOrder = 0) {
    InterfaceHooks ids;
    ids.Input = app.Hooks(Phase::Input).Add("interface pointer", [&app, &ui] {
        ui.SetScreenSize(app.GetRenderer().ScreenSize());
        ui.ProcessInput(Input::State());
    });
    ids.Late = app.Hooks(Phase::LateUpdate).Add("interface scroll views", [&ui] {
        ui.Tick(Time::UnscaledDeltaTime());
    });
    ids.Drawer = app.Pipeline().AddInterfaceDrawer(
        "interface", drawOrder, [&app, &ui](Renderer& r) { ui.Draw(r, app.Pipeline().Sprites()); });
    return ids;
}

inline void DetachInterface(Application& app, const InterfaceHooks& ids) {
    app.Hooks(Phase::Input).Remove(ids.Input);
    app.Hooks(Phase::LateUpdate).Remove(ids.Late);
    app.Pipeline().Remove(ids.Drawer);
}

}  // namespace engine
