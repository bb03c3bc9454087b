// The views' cached screen images. Views here keep no images of their own:
// the program repaints the whole tree from its palette before it waits for
// input, so flushing the cache means asking for that repaint in full.
#pragma once

/// Drops every cached image so the next paint draws each view anew and
/// resends every cell (after the application palette changed in place).
void DoneMemory();
