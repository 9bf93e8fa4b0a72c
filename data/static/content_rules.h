#pragma once
// Checks across the loaded tables: unique keys of the keyed lists, and the entries that the
// game's readers look up (every stat a character uses, every safe rarity, every slot type...).
#include "data/static/content_loader.h"

namespace Client::Data {

// Appends an error for every broken rule and the record counts of the tables.
void CheckContentRules(const ContentTables& tables, ContentReport& report);

}  // namespace Client::Data
