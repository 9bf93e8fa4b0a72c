#include "app/game_boot.h"

#include <memory>

#include "core/entry/game_session.h"
#include "engine/core/paths.h"

namespace {
std::unique_ptr<Client::GameSession> g_session;
}

bool GameBoot(engine::Application& app, std::string* error) {
    g_session = Client::GameSession::Boot(app, engine::Paths::ContentPath(), error);
    if (!g_session) return false;
    // The scene ends with the run, after the quit listeners before this one have saved.
    app.QuitListeners().Add("game scene end", [] { g_session.reset(); });
    return true;
}
