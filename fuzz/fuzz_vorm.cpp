// Diagram files from anywhere: the reader never crashes, and whatever it loads saves and loads
// back to the same bytes.
#include "Types.h"
#include "Vorm.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TUserBlockList list;
  TVorm v;
  v.UserBlockList = &list;
  TMemoryStream input(std::vector<uint8_t>(data, data + size));
  if (!v.LoadFromStream(input)) return 0;
  TMemoryStream once;
  v.SaveToStream(once);
  TVorm again;
  again.UserBlockList = &list;
  if (!again.LoadFromStream(once)) std::abort();
  TMemoryStream twice;
  again.SaveToStream(twice);
  if (once.Bytes() != twice.Bytes()) std::abort();
  return 0;
}
