// Flushing the cached images is a full repaint of the application.
#include "view_cache.h"

#include "program.h"

void DoneMemory() {
  if (TProgram::application != nullptr) TProgram::application->RedrawAll();
}
