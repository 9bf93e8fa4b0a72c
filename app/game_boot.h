#pragma once
#include <string>

#include "engine/app/application.h"

// The one place where the game plugs into the Application: it creates the game's entry object,
// which hooks its systems into the frame phases and its save into the pause and quit listeners.
// Runs after the window (or the headless driver) is open and before the first frame.
// Returns false, with a message, when the game cannot start.
bool GameBoot(engine::Application& app, std::string* error);
