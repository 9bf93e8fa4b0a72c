/*
 * Reads and writes the text and colour of a world-text object by following its provider's
 * reference to the WorldText at each call, so no label is kept between calls and a missing one is
 * skipped. The game object serves only to name the object in the error log.
 */
#include "core/services/vfx/scene_world_text_labels.h"

#include "engine/core/log.h"
#include "engine/render/world_text.h"

namespace Client {
namespace {

// The fade writes the colour every frame, so only reads and text writes report a missing label.
engine::WorldText* Label(const engine::GameObject& textObject, const WorldUiTextProvider& label, bool report) {
    engine::WorldText* text = label.Text.Get();
    if (!text && report)
        engine::Log::Error(engine::Str("SceneWorldTextLabels: '", textObject.Name(),
                                       "' has no WorldText in its WorldUiTextProvider"));
    return text;
}

}  // namespace

void SceneWorldTextLabels::SetText(engine::GameObject& textObject, const WorldUiTextProvider& label,
                                   const std::string& text) {
    if (engine::WorldText* t = Label(textObject, label, true)) t->Text = text;
}

engine::Color SceneWorldTextLabels::GetColor(engine::GameObject& textObject, const WorldUiTextProvider& label) {
    engine::WorldText* t = Label(textObject, label, true);
    // The caller cannot tell a missing label from one whose colour really is transparent black;
    // only the log shows the difference.
    return t ? t->Color : engine::Color::Clear();
}

void SceneWorldTextLabels::SetColor(engine::GameObject& textObject, const WorldUiTextProvider& label,
                                    engine::Color color) {
    if (engine::WorldText* t = Label(textObject, label, false)) t->Color = color;
}

}  // namespace Client
