#include "app/game_boot.h"

#include <memory>

#include "core/entry/game_session.h"
#include "engine/core/paths.h"
#include "engine/render/sprite_renderer.h"

namespace {
std::unique_ptr<Client::GameSession> g_session;
}

bool GameBoot(engine::Application& app, std::string* error) {
    g_session = Client::GameSession::Boot(app, engine::Paths::ContentPath(), error);
    if (!g_session) return false;
    int drawer = app.Pipeline().AddWorldDrawer(
        "game scene sprites", engine::SceneSpriteDrawer(g_session->GetScene(), app.Pipeline()));
    // The scene ends with the run, after the quit listeners before this one have saved.
    app.QuitListeners().Add("game scene end", [&app, drawer] {
        app.Pipeline().Remove(drawer);
        g_session.reset();
    });
    return true;
}
