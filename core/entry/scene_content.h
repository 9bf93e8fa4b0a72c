#pragma once
// The scene content that the start reads after the designer tables, shared with
// tools/content_check so both load it alike: the layer names (layers.json), which the templates
// and the physics settings name; the object templates (templates/); the physics settings
// (physics.json). A missing file or folder leaves its defaults.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "engine/scene/content_loader.h"

namespace Client {

// Registers every component type that the templates and the scene may name (once per process).
void RegisterGameTypes();

// The template folders' files, being read and parsed on helper threads (the start reads the
// designer tables meanwhile).
struct SceneContentRead {
    std::string ContentFolder;
    std::vector<std::unique_ptr<engine::TemplateLibrary::FolderRead>> Templates;  // templates/, templates/ui
};
SceneContentRead StartReadingSceneContent(const std::string& contentFolder);

// Every problem goes to errors, naming the file; false when there is any. The read is kept by
// the caller until the parsed files it held are freed (on its destruction).
bool LoadSceneContent(SceneContentRead& read, engine::TemplateLibrary& templates,
                      engine::PhysicsSettings& physics, std::vector<std::string>& errors);
bool LoadSceneContent(const std::string& contentFolder, engine::TemplateLibrary& templates,
                      engine::PhysicsSettings& physics, std::vector<std::string>& errors);

}  // namespace Client
