#pragma once
// The sprite and object-template ids that the designer tables name, for checking them against
// the sprite table and the templates.
#include <set>
#include <string>

#include "data/static/content_loader.h"

namespace Client::Data {

struct ReferencedIds {
    std::set<std::string> Sprites;
    std::set<std::string> Templates;
};

ReferencedIds CollectReferencedIds(const ContentTables& tables);

}  // namespace Client::Data
