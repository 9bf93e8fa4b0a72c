/*
 * Formats developer log lines with colour tags and keeps one option container registered with the
 * developer panel for the service's lifetime. The logging methods build their text through Tagged,
 * DottedName or GetDebugEcsInfo, or pass it on as is, and hand it to the engine log. They share no
 * state with the option methods, which work on the container alone.
 */
#include "core/services/debug/debug_service.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "engine/scene/game_object.h"
#include "engine/services/developer_panel.h"

namespace Client::Infrastructure::Services {

namespace {

// Tagged("red", "x") gives <color=red><b>x</b></color>.
std::string Tagged(std::string_view color, std::string_view text) {
    return engine::Str("<color=", color, "><b>", text, "</b></color>");
}

}  // namespace

// The container is shared with the panel, and the pointer is kept so that the same container can
// be removed later.
DebugService::DebugService() : _container(std::make_shared<engine::services::OptionContainer>()) {
    engine::services::DeveloperPanel::Instance().AddContainer(_container);
}

DebugService::~DebugService() {
    RemoveAllOptionsFromOptionsPanel();
}

void DebugService::AddOptionToOptionsPanel(const std::string& name, std::function<void()> callback) {
    _container->AddOption({name, "Default", 0, std::move(callback)});
}

// Detaches the container as a whole instead of removing its options one by one; the destructor
// relies on this too.
void DebugService::RemoveAllOptionsFromOptionsPanel() {
    engine::services::DeveloperPanel::Instance().RemoveContainer(_container);
}

void DebugService::Log(std::string_view text) {
    engine::Log::Info(Tagged("white", text));
}

void DebugService::LogCurrentDebug(std::string_view text) {
    std::string line = Tagged("purple", text);
    // The whole line is converted, tags included. The lambda takes unsigned char because toupper
    // is undefined for negative values other than EOF, which plain char can produce for non-ASCII
    // text.
    std::transform(line.begin(), line.end(), line.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    engine::Log::Info(line);
}

void DebugService::LogError(std::string_view text) {
    engine::Log::Error(Tagged("red", text));
}

void DebugService::LogMyWarning(std::string_view text) {
    engine::Log::Info(engine::Str("MyError: ", Tagged("yellow", text)));
}

void DebugService::LogWarning(std::string_view text) {
    engine::Log::Warning(Tagged("warning", text));
}

std::string DebugService::DottedName(std::string_view fullTypeName) {
    std::string out;
    out.reserve(fullTypeName.size());
    for (std::size_t i = 0; i < fullTypeName.size(); ++i) {
        // Only a pair of colons becomes a dot, and the extra increment skips the second one:
        // "A::B" gives "A.B". The length check keeps the look-ahead inside the text, so a single
        // colon at the end is copied unchanged.
        if (fullTypeName[i] == ':' && i + 1 < fullTypeName.size() && fullTypeName[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += fullTypeName[i];
        }
    }
    return out;
}

std::string DebugService::SystemWorkLine(std::string_view fullTypeName) {
    return Tagged("blue", DottedName(fullTypeName));
}

std::string DebugService::SystemInitLine(std::string_view fullTypeName) {
    return Tagged("green", DottedName(fullTypeName));
}

void DebugService::LogSystemWork(const engine::ecs::System& system) {
    engine::Log::Info(SystemWorkLine(system.FullName()));
}

void DebugService::LogSystemWork(const engine::ecs::System&, std::string_view) {}

void DebugService::LogSystemInit(const engine::ecs::System& system) {
    engine::Log::Info(SystemInitLine(system.FullName()));
}

void DebugService::LogWithGo(std::string_view text, const engine::GameObject*) {
    engine::Log::Info(text);
}

void DebugService::LogWithEcsInfo(std::string_view text, engine::ecs::Entity entity) {
    engine::Log::Info(engine::Str(text, " ", GetDebugEcsInfo(entity)));
}

void DebugService::LogWithGoAndEcsInfo(std::string_view text, const engine::GameObject* object,
                                       engine::ecs::Entity entity) {
    // A null object is allowed and appears as [null] in the line.
    const std::string name = object ? object->Name() : std::string("null");
    engine::Log::Info(engine::Str(text, " [", name, "] ", GetDebugEcsInfo(entity)));
}

std::string DebugService::GetDebugEcsInfo(engine::ecs::Entity entity) {
    std::string out;
    engine::ecs::World* world = entity.GetWorld();
    if (!world) return out;
    // The colon follows each name, the last included: components A::X and A::Y give "A.X:A.Y:".
    for (const std::string& name : world->ComponentNames(entity)) out += DottedName(name) + ":";
    return out;
}

}  // namespace Client::Infrastructure::Services
