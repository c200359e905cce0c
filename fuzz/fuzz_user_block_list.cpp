// User-block list files from anywhere: never a crash, and what loads saves and loads back the same.
#include "Types.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TUserBlockList list;
  TMemoryStream input(std::vector<uint8_t>(data, data + size));
  list.LoadFromStream(input);
  TMemoryStream once;
  list.SaveToStream(once);
  once.SetPosition(0);
  TUserBlockList again;
  again.LoadFromStream(once);
  TMemoryStream twice;
  again.SaveToStream(twice);
  if (once.Bytes() != twice.Bytes() || again.GetCount() != list.GetCount()) std::abort();
  return 0;
}
