// Pascal units from anywhere: reading and converting never crash, and every diagram made is one
// the model reads back whole.
#include "Convert.h"
#include "RoutineDiagram.h"
#include "RoutineLayout.h"
#include "Vorm.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TPascalUnit unit = ReadUnit(std::string(reinterpret_cast<const char*>(data), size));
  for (const TRoutine& routine : unit.Routines) {
    TVorm vorm;
    try {
      if (!BuildRoutineDiagram(routine.Header, routine.Body, vorm)) continue;
    } catch (const EConvertError&) {
      continue;
    }
    TMemoryStream file;
    vorm.SaveToStream(file);
    TVorm loaded;
    if (!loaded.LoadFromStream(file) || loaded.GetCount() != vorm.GetCount()) std::abort();
  }
  return 0;
}
