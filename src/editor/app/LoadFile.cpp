#include "LoadFile.h"

#include "CommandErrors.h"
#include "Main.h"

#include <string>

extern "C" void LoadFile(const char* fileName) {
  // A plug-in's C call: nothing may escape into it.
  if (MainForm && fileName) RunGuarded([&] { MainForm->OpenFile(fileName); });
}
