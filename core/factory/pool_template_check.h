#pragma once
// Content check of the pooled templates. A pooled copy is reused as it is, so a template must
// not carry what the factory would take away from it on the way: a MonoEntitiesContainer (its
// listed children are destroyed at every despawn, so the reused copy comes back without them)
// or inner objects that serve as spawn parents (a spawn lifts its parent out to the world
// object, stealing it from the copy).
#include <string>
#include <vector>

#include "core/factory/pool_service.h"
#include "engine/scene/content_loader.h"

namespace Client::Factories {

// One message per problem, naming the template, the object and what is wrong; empty when the
// pool list is sound. Unknown templates and negative counts are reported too.
std::vector<std::string> ValidatePoolTemplates(const PoolPrefabList& pools,
                                               const engine::TemplateLibrary& templates);

// The problems of one existing template that make it unfit for pooling (the container and
// spawn-parent rules above), each naming the template and the object; empty when it is fit.
std::vector<std::string> PoolTemplateProblems(const std::string& prefab, const engine::GameObject& root);

}  // namespace Client::Factories
