// Developer program: loads the designer tables of a content folder exactly as the game does.
// Exit 0 with a summary of record counts; non-zero with every error found (file, record,
// field, problem), one a line.
#include <iostream>
#include <string>

#include "data/static/content_loader.h"

int main(int argc, char** argv) {
    std::string folder = GAME_CONTENT_DIR;
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::cerr << "usage: content_check [content folder]\n";
        return 2;
    }
    if (argc == 2) folder = argv[1];

    Client::Data::ContentTables tables;
    const Client::Data::ContentReport report = Client::Data::LoadContentTables(folder, tables);
    if (!report.Ok()) {
        std::cerr << report.ErrorText();
        std::cerr << report.Errors.size() << " error(s) in " << folder << "\n";
        return 1;
    }
    std::cout << "content " << folder << " is valid\n" << report.Summary();
    return 0;
}
