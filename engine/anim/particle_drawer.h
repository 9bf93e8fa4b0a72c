#pragma once
// The world drawer of the scene's particle effects: each live effect is drawn as the soft visual
// it reports (ParticleEffect::Visual), one sprite of the sprite table tinted with the fading
// colour, sized and drifted as the visual says.
#include <string>

#include "engine/render/render_pipeline.h"

namespace engine {
class Scene;
}

namespace engine::anim {

RenderPipeline::WorldDrawer SceneParticleDrawer(const Scene& scene, std::string spriteId = "circle",
                                                int sortingOrder = 20);

}  // namespace engine::anim
