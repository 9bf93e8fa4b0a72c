// Developer program: loads the designer tables, the layers, the object templates and the physics
// settings of a content folder exactly as the game does, then checks what the game reads of the
// templates. Exit 0 with a summary of record counts and any warnings; non-zero with every error
// found (file, record or object, field, problem), one a line. With --ids it also lists the sprite
// and template ids the tables name, for checking them against the sprite table and the templates.
#include <iostream>
#include <string>

#include "core/entry/scene_content.h"
#include "data/static/content_ids.h"
#include "data/static/content_loader.h"
#include "tools/content_check/checks.h"

int main(int argc, char** argv) {
    std::string folder = GAME_CONTENT_DIR;
    bool listIds = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ids") {
            listIds = true;
        } else if (arg == "-h" || arg == "--help" || (!arg.empty() && arg[0] == '-')) {
            std::cerr << "usage: content_check [--ids] [content folder]\n";
            return 2;
        } else {
            folder = arg;
        }
    }

    Client::Data::ContentTables tables;
    const Client::Data::ContentReport report = Client::Data::LoadContentTables(folder, tables);
    if (!report.Ok()) {
        std::cerr << report.ErrorText();
        std::cerr << report.Errors.size() << " error(s) in " << folder << "\n";
        return 1;
    }
    content_check::Findings findings;
    engine::TemplateLibrary templates;
    engine::PhysicsSettings physics;
    if (Client::LoadSceneContent(folder, templates, physics, findings.Errors)) {
        const content_check::LoadedContent content{tables, templates};
        content_check::CheckTemplates(content, findings);
        content_check::CheckShootingLevel(content, findings);
        content_check::CheckBullets(content, findings);
        content_check::CheckBlockFields(content, findings);
        content_check::CheckLoot(content, findings);
        content_check::CheckBattle(content, findings);
        content_check::CheckStory(content, findings);
    }
    for (const auto& w : findings.Warnings) std::cout << "warning: " << w << "\n";
    if (!findings.Errors.empty()) {
        for (const auto& e : findings.Errors) std::cerr << e << "\n";
        std::cerr << findings.Errors.size() << " error(s) in " << folder << "\n";
        return 1;
    }
    std::cout << "content " << folder << " is valid\n" << report.Summary();
    if (listIds) {
        const auto ids = Client::Data::CollectReferencedIds(tables);
        std::cout << "sprites:";
        for (const auto& id : ids.Sprites) std::cout << ' ' << id;
        std::cout << "\ntemplates:";
        for (const auto& id : ids.Templates) std::cout << ' ' << id;
        std::cout << '\n';
    }
    return 0;
}
