/*
 * Fills the engine's layer names, skeleton data, object templates and physics settings from one
 * content folder. Reading is split from loading: the start function hands back the pending folder
 * reads, and the load function adds their templates to the library. The layer table and the
 * skeleton library are process-wide, so a second load acts on the same ones. Component types are
 * registered before the first file is loaded.
 */
#include "core/entry/scene_content.h"

#include <filesystem>

#include "core/bridge/contact_providers.h"
#include "core/bridge/providers.h"
#include "core/entry/entry_point.h"
#include "core/services/camera/scene_data.h"
#include "core/services/time/internet_access_state_service.h"
#include "core/visual/screen_tools.h"
#include "core/visual/visual_tools.h"
#include "data/shared/shared_data.h"
#include "data/static/records.h"
#include "engine/anim/anim_registration.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/json.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/layers.h"
#include "engine/ui/ui_registration.h"
#include "ui/registry/ui_types.h"
#include "ui/screens/screen_types.h"

namespace Client {

// The flag is raised ahead of the registrations, so a later or nested call returns at once and
// nothing is registered twice.
void RegisterGameTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::render::RegisterComponents();
    engine::ui::RegisterComponents();
    engine::anim::RegisterComponents();
    Data::Core::RegisterSharedDataType();
    ::Data::RegisterShootingLevelPriceCalculateType();
    engine::RegisterPhysicsComponents();
    RegisterBridgeTypes();
    RegisterContactProviders();
    Infrastructure::Services::InternetAccessStateService::RegisterType();
    RegisterVisualTypes();
    RegisterVisualToolTypes();
    Data::RegisterSceneDataType();
    RegisterInterfaceKitTypes();
    RegisterScreenTypes();
    RegisterEntryTypes();
}

// A folder that does not exist adds no entry, so Templates holds zero, one or two reads, with
// templates/ ahead of templates/ui when both exist.
SceneContentRead StartReadingSceneContent(const std::string& contentFolder) {
    SceneContentRead read;
    read.ContentFolder = contentFolder;
    // The object templates, then the screens' (one per screen in templates/ui).
    for (const std::string& folder : {contentFolder + "/templates", contentFolder + "/templates/ui"})
        if (std::filesystem::is_directory(folder))
            read.Templates.push_back(engine::TemplateLibrary::ReadFolder(folder));
    return read;
}

bool LoadSceneContent(SceneContentRead& read, engine::TemplateLibrary& templates,
                      engine::PhysicsSettings& physics, std::vector<std::string>& errors) {
    RegisterGameTypes();
    // The list may arrive with messages from earlier steps, so success is judged by growth: two on
    // entry and two at the end gives true, three gives false.
    const std::size_t before = errors.size();
    // Names of an earlier content folder must not linger.
    engine::Layers::Reset();
    const std::string layers = read.ContentFolder + "/layers.json";
    if (std::filesystem::exists(layers))
        if (auto json = engine::ReadJsonFile(layers, errors)) engine::Layers::Load(*json, layers, errors);
    // Templates and settings that name a layer would only add follow-up errors.
    if (errors.size() != before) return false;

    const std::string skeletons = read.ContentFolder + "/skeletons.json";
    if (std::filesystem::exists(skeletons))
        engine::anim::SkeletonDataLibrary::Instance().LoadFile(skeletons, errors);
    for (auto& folder : read.Templates) templates.AddFolder(*folder, errors);
    const std::string settings = read.ContentFolder + "/physics.json";
    if (std::filesystem::exists(settings)) engine::PhysicsSettings::LoadFile(settings, physics, errors);
    return errors.size() == before;
}

// The read is local here, so it is destroyed before the call returns; the other overload leaves
// that moment to the caller.
bool LoadSceneContent(const std::string& contentFolder, engine::TemplateLibrary& templates,
                      engine::PhysicsSettings& physics, std::vector<std::string>& errors) {
    SceneContentRead read = StartReadingSceneContent(contentFolder);
    return LoadSceneContent(read, templates, physics, errors);
}

}  // namespace Client
