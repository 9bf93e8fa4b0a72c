#pragma once
#include <string>

#include "engine/app/application.h"
#include "engine/app/command_line.h"

// The one place where the game plugs into the Application: it creates the game's entry object,
// which hooks its systems into the frame phases and its save into the pause and quit listeners.
// Runs after the window (or the headless driver) is open and before the first frame.
// The developer options (--show, --tap) of the command line act on the running game.
// Returns false, with a message, when the game cannot start.
bool GameBoot(engine::Application& app, const engine::CommandLine& options, std::string* error);
// Starts reading the content folder's files on helper threads, for a GameBoot of the same folder
// later on; the executable calls it as soon as it knows the folder.
void StartReadingGameContent(const std::string& contentFolder);
// Whether a developer option failed (a missing or hidden element); the run then exits non-zero.
bool GameOptionsFailed();
