#pragma once
// The scene component on every pooled copy: the template the copy was made from.
#include <string>

#include "engine/scene/component.h"

namespace Client::Factories {

class PoolObject : public engine::Component {
public:
    std::string PrefabRef;  // template id
};

}  // namespace Client::Factories
