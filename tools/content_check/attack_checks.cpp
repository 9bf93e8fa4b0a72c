/*
 * Moves each problem that the bullet content check finds in the tables and templates into the
 * errors.
 */
#include "battle/attack/bullet.h"
#include "tools/content_check/checks.h"

namespace content_check {

void CheckBullets(const LoadedContent& content, Findings& findings) {
    for (std::string& e : Client::BulletContentProblems(content.Tables.Static, content.Templates))
        findings.Errors.push_back(std::move(e));
}

}  // namespace content_check
