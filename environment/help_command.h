// Help: finding the help file, and the help window for the current help
// context (F1) or for one of the Help menu's topics, run modally on the
// application itself.
#pragma once

#include <cstdint>
#include <string>

#include "framework/events.h"

/// True while the help window is being opened or shown, so that F1 inside
/// it opens no second one.
extern bool HelpActive;

inline constexpr const char* kHelpFileName = "Quorvex.HLP";

/// The directory searched after the current one; empty means the one the
/// running program lies in. Tests point it elsewhere.
extern std::string HelpProgramDirectory;
/// The directory searched last: the installed program's data folder.
extern std::string HelpDataDirectory;

/// The help file as a bare name when the current directory has it, else
/// beside the program, else in the installed data folder; only a regular
/// file counts. Empty when there is none.
std::string FindHelpFile();

/// Answers cmHelp: the help window for the application's help context.
/// The event is cleared unless the help file could not be opened.
void ShowHelp(TEvent& event);

/// The help window at `context` (the Help menu's topics); false, after
/// telling the user, when the help file could not be opened.
bool ShowHelpTopic(std::uint16_t context);
