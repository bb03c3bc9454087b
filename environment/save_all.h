// File, "Save all": every editor window with unsaved changes is saved.
#pragma once

/// Saves each modified editor window of the desktop, front to back; an
/// untitled one asks for a name first (Cancel leaves that window unsaved).
/// The clipboard is not a document and is skipped.
void SaveAllWindows();
