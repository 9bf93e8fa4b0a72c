#pragma once
// The floating texts' labels over the renderer's world-text component: the label a world-text
// object shows is the WorldText its WorldUiTextProvider points at.
#include "core/services/vfx/world_text_labels.h"

namespace Client {

class SceneWorldTextLabels final : public IWorldTextLabels {
public:
    // A provider without a label logs an error (on text writes and colour reads); its colour
    // reads as transparent black.
    void SetText(engine::GameObject& textObject, const WorldUiTextProvider& label,
                 const std::string& text) override;
    engine::Color GetColor(engine::GameObject& textObject, const WorldUiTextProvider& label) override;
    void SetColor(engine::GameObject& textObject, const WorldUiTextProvider& label, engine::Color color) override;
};

}  // namespace Client
