/*
 * Turns a scene's text components into draw requests for the pipeline's world queue, with any rich
 * text tags removed first. The components are read afresh at each call, and the pipeline supplies
 * the sorting layer's index.
 */
#include "engine/render/world_text.h"

#include "engine/render/rich_text.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_registry.h"

namespace engine {

namespace {
// Most world texts (damage numbers) carry no tag and are drawn as they are.
std::string PlainWorldText(const std::string& text) {
    if (text.find('<') == std::string::npos) return text;
    std::string plain = StripRichText(text);
    // Removing a tag can leave its spaces behind: "<sprite=3> 25" strips to " 25" and is trimmed
    // to "25". Text without '<' returned earlier and keeps its spaces.
    const auto first = plain.find_first_not_of(' ');
    // Must come before the substr, which would throw for a start of npos.
    if (first == std::string::npos) return {};
    return plain.substr(first, plain.find_last_not_of(' ') - first + 1);
}
}  // namespace

// The scene and the pipeline are captured by reference and must outlive the drawer.
RenderPipeline::WorldDrawer SceneWorldTextDrawer(const Scene& scene, const RenderPipeline& pipeline) {
    return [&scene, &pipeline](WorldQueue& queue, const Camera&) {
        scene.ForEachEnabled<WorldText>([&](WorldText& label) {
            if (label.Text.empty()) return;
            const Transform& t = label.GetTransform();
            WorldTextDraw draw;
            // World texts draw no inline sprites or styles: a tagged text shows its words alone.
            draw.Text = PlainWorldText(label.Text);
            draw.Position = t.Position();
            draw.Rotation = t.EulerZ();
            // Text has one size, so the vertical scale alone counts: FontSize 2 at y scale 1.5
            // gives 3.
            draw.Size = label.FontSize * t.LossyScale().y;
            draw.Color = label.Color;
            draw.SortingLayer = pipeline.SortingLayerIndex(label.SortingLayer);
            draw.SortingOrder = label.SortingOrder;
            queue.Add(std::move(draw));
        });
    };
}

namespace render {

void RegisterWorldText() {
    ComponentRegistry::Instance()
        .Register<WorldText>("WorldText")
        .Field("Text", &WorldText::Text)
        .Field("Color", &WorldText::Color)
        .Field("FontSize", &WorldText::FontSize)
        .Field("SortingLayer", &WorldText::SortingLayer)
        .Field("SortingOrder", &WorldText::SortingOrder);
}

}  // namespace render

}  // namespace engine
