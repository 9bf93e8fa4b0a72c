#include "app/game_boot.h"

#include <memory>

#include "core/entry/developer_options.h"
#include "core/entry/entry_point.h"
#include "core/entry/game_session.h"
#include "core/visual/infinite_parallax.h"
#include "engine/anim/particle_drawer.h"
#include "engine/core/paths.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/ui_app.h"
#include "ui/registry/game_ui.h"

namespace {

// The running game and what shows it: the scene's sprites, its world texts and its interface.
struct Game {
    std::unique_ptr<Client::GameSession> Session;
    std::unique_ptr<engine::UiSystem> Interface;
    std::unique_ptr<Client::DeveloperOptions> Options;
    engine::InterfaceHooks InterfaceHooks;
    int SpriteDrawer = 0;
    int WorldTextDrawer = 0;
    int ParticleDrawer = 0;
};
std::unique_ptr<Game> g_game;
// The game once its run has ended. The process exits right after, and returning the memory
// with it is far quicker than tearing the scene and the templates down object by object.
Game* g_endedGame = nullptr;
bool g_optionsFailed = false;
// The files being read ahead for GameBoot, and their folder.
std::unique_ptr<Client::GameSession::ContentRead> g_read;
std::string g_readFolder;

}  // namespace

bool GameBoot(engine::Application& app, const engine::CommandLine& options, std::string* error) {
    // The background layers' sprites are drawn like every other sprite of the scene.
    InfiniteParallax::SetSpriteRendererFactory([](engine::GameObject& object, const engine::AssetId& sprite,
                                                  int sortingOrder, const std::string& sortingLayer) {
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.Sprite = sprite;
        renderer.SortingOrder = sortingOrder;
        renderer.SortingLayer = sortingLayer.empty() ? "Default" : sortingLayer;
        return static_cast<engine::Component*>(&renderer);
    });
    auto game = std::make_unique<Game>();
    const std::string content = engine::Paths::ContentPath();
    if (g_readFolder != content) g_read.reset();
    game->Session = Client::GameSession::Boot(app, content, std::move(g_read), error);
    if (!game->Session) return false;
    engine::Scene& scene = game->Session->GetScene();
    game->SpriteDrawer =
        app.Pipeline().AddWorldDrawer("game scene sprites", engine::SceneSpriteDrawer(scene, app.Pipeline()));
    game->WorldTextDrawer = app.Pipeline().AddWorldDrawer(
        "game scene world texts", engine::SceneWorldTextDrawer(scene, app.Pipeline()));
    game->ParticleDrawer =
        app.Pipeline().AddWorldDrawer("game scene particles", engine::anim::SceneParticleDrawer(scene));
    game->Interface = std::make_unique<engine::UiSystem>(scene);
    game->Interface->SetCamera(&app.MainCamera());
    game->InterfaceHooks = engine::AttachInterface(app, *game->Interface);
    if (!options.Show.empty() || !options.Taps.empty() || !options.Raise.empty()) {
        Client::GameUI* ui = game->Session->Entry()._ui.Get();
        if (!ui) {
            *error = "--show, --tap and --raise need the scene's GameUI";
            return false;
        }
        game->Options = std::make_unique<Client::DeveloperOptions>(app, *ui, *game->Interface,
                                                                   *game->Session->Entry().World(),
                                                                   options.Show, options.Taps, options.Raise);
    }
    g_game = std::move(game);
    // The game stops showing with the run, after the quit listeners before this one have saved.
    app.QuitListeners().Add("game scene end", [&app] {
        g_optionsFailed = g_game->Options && g_game->Options->Failed();
        g_game->Options.reset();
        engine::DetachInterface(app, g_game->InterfaceHooks);
        app.Pipeline().Remove(g_game->SpriteDrawer);
        app.Pipeline().Remove(g_game->WorldTextDrawer);
        app.Pipeline().Remove(g_game->ParticleDrawer);
        g_endedGame = g_game.release();
    });
    return true;
}

void StartReadingGameContent(const std::string& contentFolder) {
    g_read = Client::GameSession::StartReading(contentFolder);
    g_readFolder = contentFolder;
}

bool GameOptionsFailed() {
    return g_optionsFailed || (g_game && g_game->Options && g_game->Options->Failed());
}
