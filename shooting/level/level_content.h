#pragma once
// What the shooting level needs of its object templates. A view without its gun or exit would
// leave a level waiting for ever, and a projectile without its body or contact providers would
// never leave the field, so the start refuses such content and content_check lists it.
#include <string>
#include <vector>

#include "engine/scene/content_loader.h"

namespace Client::Data {
class StaticData;
}

namespace Client {

// One message per problem, naming the template file, the object and what is missing or wrong:
// the level view (its three points, its dotted gun and its exit, listed by its container), the
// projectile (its dynamic body, its collider, its contact providers and its picture) and every
// world template whose ShootingLevelPoint is off the world's origin. Missing templates of the
// view and the projectile are problems; a missing world template is left to the world's checks.
std::vector<std::string> ShootingLevelContentProblems(const Data::StaticData& tables,
                                                      const engine::TemplateLibrary& templates);

}  // namespace Client
