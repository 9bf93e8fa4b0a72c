#pragma once
// What the block field needs of its object templates and tables. A generated field spawns
// AllBlocksData.Prefabs by level, and a premade field must carry the price that chose it, so the
// start refuses such content and content_check lists it.
#include <string>
#include <vector>

#include "engine/scene/content_loader.h"

namespace Client::Data {
class StaticData;
}

namespace Client {

// One message per problem, naming the file, the object and what is wrong:
// - a block template of AllBlocksData.Prefabs that is missing, lacks its entity, its block
//   provider and its five parts, has a trigger collider, or whose Level is not its index + 1;
// - a premade field (StaticData.AllShootingLevels) that is missing, whose root lacks its entity,
//   its MonoEntitiesContainer or its ShootingLevelPriceCalculate, whose listed price or
//   difficulty differs from what the template gives (Calculate(), _difficultyLevel), that holds
//   an object with an entity its container does not list, a block level outside 1 to 9, or a
//   bonus object without ModifiedBlockTagMonoProvider (or a heal or extra-shot bonus with a
//   block provider, which would take its hits).
std::vector<std::string> BlockFieldContentProblems(const Data::StaticData& tables,
                                                   const engine::TemplateLibrary& templates);

}  // namespace Client
