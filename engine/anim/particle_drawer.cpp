/*
 * Builds a callback that walks the scene on each call and queues one sprite for every enabled,
 * visible particle effect it meets.
 */
#include "engine/anim/particle_drawer.h"

#include "engine/anim/particle_effect.h"
#include "engine/scene/scene.h"

namespace engine::anim {

RenderPipeline::WorldDrawer SceneParticleDrawer(const Scene& scene, std::string spriteId, int sortingOrder) {
    // The scene is captured by reference and must outlive the returned drawer, while the sprite id
    // is owned by it. Effects are read afresh on each call, so none need registering.
    return [&scene, spriteId = std::move(spriteId), sortingOrder](WorldQueue& queue, const Camera&) {
        scene.Visit(false, [&](const GameObject& object) {
            for (const ParticleEffect* effect : object.GetComponents<ParticleEffect>()) {
                if (!effect->Enabled()) continue;
                const ParticleVisual visual = effect->Visual();
                if (!visual.Visible) continue;
                SpriteDraw draw;
                draw.SpriteId = spriteId;
                draw.Position = object.GetTransform().Position() + Vector3(visual.Drift);
                draw.Scale = {visual.Size, visual.Size};
                draw.Tint = visual.Tint;
                draw.SortingOrder = sortingOrder;
                queue.Add(std::move(draw));
            }
        });
    };
}

}  // namespace engine::anim
