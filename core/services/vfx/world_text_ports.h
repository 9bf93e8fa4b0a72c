#pragma once
// What the floating texts need from modules that come later: the label a world-text object
// shows, and the screen registry's list of world-interface objects.
#include <string>

#include "core/bridge/providers.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace Client {

// Reads and writes the label of a world-text object (its WorldUiTextProvider.Text).
class IWorldTextLabels {
public:
    virtual ~IWorldTextLabels() = default;
    virtual void SetText(engine::GameObject& textObject, const WorldUiTextProvider& label,
                         const std::string& text) = 0;
    virtual engine::Color GetColor(engine::GameObject& textObject, const WorldUiTextProvider& label) = 0;
    virtual void SetColor(engine::GameObject& textObject, const WorldUiTextProvider& label,
                          engine::Color color) = 0;
};

// The screen registry's list of world-interface objects.
class IWorldUiScreens {
public:
    virtual ~IWorldUiScreens() = default;
    virtual void AddScreenToWorldUiScreens(engine::GameObject& screen) = 0;
};

}  // namespace Client
