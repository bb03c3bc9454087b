// The Options menu's dialogs: mouse settings and colours.
#pragma once

/// The mouse dialog on MouseReverse; its slider sets DoubleDelay itself.
void MouseOptionsDialog();

/// The colour dialog on the application's current palette; after anything
/// but Cancel every view is drawn again in the new colours.
void ColorsDialog();
