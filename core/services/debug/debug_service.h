#pragma once
// Colour-tagged developer log lines (rich-text tags of the developer console) and the game's
// container of actions in the developer options panel.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ecs/entity.h"

namespace engine {
class GameObject;
}
namespace engine::ecs {
class System;
}
namespace engine::services {
class OptionContainer;
}

namespace Client::Infrastructure::Services {

class DebugService {
public:
    // Creates an empty option container and adds it to the developer options panel.
    DebugService();
    // Takes the container out of the panel, so no option can call into a torn-down game.
    ~DebugService();
    DebugService(const DebugService&) = delete;
    DebugService& operator=(const DebugService&) = delete;

    // An action named `name` in category "Default" with sort priority 0.
    void AddOptionToOptionsPanel(const std::string& name, std::function<void()> callback);
    void RemoveAllOptionsFromOptionsPanel();

    void Log(std::string_view text);
    void LogCurrentDebug(std::string_view text);
    void LogError(std::string_view text);
    void LogMyWarning(std::string_view text);
    void LogWarning(std::string_view text);
    // The system's full type name, namespaces included, with dots.
    void LogSystemWork(const engine::ecs::System& system);
    // Writes nothing.
    void LogSystemWork(const engine::ecs::System& system, std::string_view note);
    void LogSystemInit(const engine::ecs::System& system);
    // The text as is; the object is the line's context (the console shows the text only).
    void LogWithGo(std::string_view text, const engine::GameObject* object);
    // The text and the entity's component list.
    void LogWithEcsInfo(std::string_view text, engine::ecs::Entity entity);
    // The text, the object's name in brackets and the entity's component list.
    void LogWithGoAndEcsInfo(std::string_view text, const engine::GameObject* object,
                             engine::ecs::Entity entity);

    // Each component type's full name followed by ":", in the entity's own order, joined
    // without separators; empty for an entity that is not alive.
    static std::string GetDebugEcsInfo(engine::ecs::Entity entity);

    // A C++ full type name as the traces write it, with dots: "Client.ECS.CurrentGame.Mining.X".
    static std::string DottedName(std::string_view fullTypeName);
    // The line texts, for callers that need them without writing.
    static std::string SystemWorkLine(std::string_view fullTypeName);
    static std::string SystemInitLine(std::string_view fullTypeName);

private:
    std::shared_ptr<engine::services::OptionContainer> _container;
};

}  // namespace Client::Infrastructure::Services
