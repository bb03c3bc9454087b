// The desktop file Quorvex.DSK in the current directory: the open windows,
// the application palette, the colour dialog's selections and the
// input-line histories, saved and brought back on the user's command.
#pragma once

#include <string_view>

class TStream;

inline constexpr char DesktopFileName[] = "Quorvex.DSK";
/// The first 32 bytes of every desktop file, with no length byte before.
inline constexpr std::string_view DesktopSignature{"Mirrowtane Schemes Desktop File\x1A", 32};

/// Registers the framework's views and TSchemeEditWindow (RSchemeEditWindow)
/// for the stream, as the desktop file needs them.
void RegisterDesktopTypes();

/// Writes the desktop file; a failure is reported and leaves no file.
void SaveDesktop();
/// Reads the desktop file back; every failure is reported.
void RetrieveDesktop();

/// Writes every desktop view but the background, front to back, the empty
/// object and the application palette.
void StoreDesktopViews(TStream& stream);
/// Closes the desktop's windows (the clipboard's only hides), reads the
/// stored ones back in their order behind whatever is left, and takes the
/// stored palette. False, with nothing read, when a window refused to
/// close, and with the rest left unread when memory ran low (the one
/// out-of-memory box has been shown).
bool LoadDesktopViews(TStream& stream);
