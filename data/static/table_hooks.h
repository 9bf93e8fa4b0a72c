#pragma once
// Connects the shared data object's start-up to the designer tables it points to.
#include "data/shared/shared_data.h"

namespace Client::Data {

// Sets the start money, the in-run upgrade types, the static data's InjectData, the world count
// and the item lookup hooks of the shared data object. The runtime data hooks are left alone.
void InstallTableHooks(Core::SharedData& shared);

}  // namespace Client::Data
