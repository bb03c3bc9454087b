// Help: finding the help file, and the help window for the current help
// context (F1) or for one of the Help menu's topics, run modally on the
// application itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/events.h"

inline constexpr const char* kHelpFileName = "Quorvex.HLP";

/// Where the help file is looked for, in order: the bare name in the
/// current directory, beside the program (a build tree or a copy), and in
/// ../share/quorvex from the program's directory (any install prefix).
std::vector<std::string> HelpFilePlaces();

/// The first of HelpFilePlaces that is a regular file whose index reads
/// whole; empty when none is.
std::string FindHelpFile();

/// Answers cmHelp: the help window for the application's help context.
/// The event is cleared unless the help file could not be opened.
void ShowHelp(TEvent& event);

/// The help window at `context` (the Help menu's topics); false, after
/// telling the user, when the help file could not be opened.
bool ShowHelpTopic(std::uint16_t context);
