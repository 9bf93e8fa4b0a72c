// Developer program: loads the designer tables of a content folder exactly as the game does.
// Exit 0 with a summary of record counts; non-zero with every error found (file, record,
// field, problem), one a line. With --ids it also lists the sprite and template ids the tables
// name, for checking them against the sprite table and the templates.
#include <iostream>
#include <string>

#include "data/static/content_ids.h"
#include "data/static/content_loader.h"
#include "tools/content_check/battle_checks.h"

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
    if (!content_check::ReportBattleContent(folder, tables)) return 1;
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
