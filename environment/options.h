// The Options menu's dialogs: mouse settings and colours.
#pragma once

/// The mouse dialog on the reversed-buttons setting; its slider sets the double-click interval itself.
void MouseOptionsDialog();

/// The colour dialog on the application's current palette; after anything
/// but Cancel every view is drawn again in the new colours.
void ColorsDialog();
