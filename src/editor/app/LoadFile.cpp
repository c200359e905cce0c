#include "LoadFile.h"

#include "Main.h"

#include <string>

extern "C" void LoadFile(const char* fileName) {
  if (MainForm && fileName) MainForm->OpenFile(fileName);
}
