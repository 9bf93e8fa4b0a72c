#pragma once
// content_check's look at what the battle reads of the object templates and the skeleton data.
#include <string>
#include <vector>

#include "data/static/content_loader.h"

namespace content_check {

struct BattleFindings {
    std::vector<std::string> Errors;    // each names the file, the object and the field
    std::vector<std::string> Warnings;  // templates the tables name that are not authored yet
};

// Loads content/skeletons.json and content/templates as the game's start does, then checks: the
// battle's templates exist; a world's six points, the battle view's handlers, a section's points
// and the background layers are set; the hero and every enemy carry their canvas fields and one
// animator per world type, child t being the body of animator t; the skeletons hold every
// animation the battle plays and every skin the enemy records name; every pooled template that
// exists is fit for its pool. Every other template the tables name and nobody authored yet is a
// warning.
BattleFindings CheckBattleContent(const std::string& contentFolder,
                                  const Client::Data::ContentTables& tables);

// Prints the findings; false when there is an error.
bool ReportBattleContent(const std::string& contentFolder, const Client::Data::ContentTables& tables);

}  // namespace content_check
