// A plug-in for the editor's tests: its name comes from the build, and its import opens the
// diagram file named by FLORIVANT_TEST_IMPORT through the program's LoadFile.
#include <dlfcn.h>

#include <cstdlib>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

void* Program = nullptr;

}  // namespace

EXPORT void Init(void* program) { Program = program; }

EXPORT const char* GetName() { return PLUGIN_NAME; }

#ifndef PLUGIN_INCOMPLETE
EXPORT const char* GetHint() { return "Imports for " PLUGIN_NAME; }

EXPORT int ImportFiles() {
  using LoadFileProc = void (*)(const char*);
  auto loadFile = Program ? reinterpret_cast<LoadFileProc>(dlsym(Program, "LoadFile")) : nullptr;
  const char* file = std::getenv("FLORIVANT_TEST_IMPORT");
  if (loadFile && file) loadFile(file);
  return 0;
}
#endif
