// Flushing the cached images is a full repaint of the application.
#include "framework/core/view_cache.h"

#include "framework/core/program.h"

void DoneMemory() {
  if (TProgram::Application() != nullptr) TProgram::Application()->RedrawAll();
}
