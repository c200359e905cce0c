// import_unit UNIT.pas FOLDER: converts every routine of the unit into FOLDER, in the order of
// the plug-in's routine list, printing each file written and each error.
#include "Folders.h"
#include "ImportRoutines.h"
#include "ListProc.h"

#include <cstdio>
#include <exception>
#include <numeric>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: import_unit UNIT.pas FOLDER\n");
    return 2;
  }
  TPascalUnit unit;
  try {
    unit = LoadUnit(argv[1]);
  } catch (const std::exception& e) {
    std::printf("error: %s\n", e.what());
    return 1;
  }
  std::string folder = AddBackslash(argv[2]);
  ForceFolder(folder);
  TImportResult result = ImportRoutines(unit.Routines, ListOrder(unit.Routines), folder);
  for (const std::string& file : result.Files) std::printf("%s\n", file.c_str());
  for (const std::string& error : result.Errors) std::printf("error: %s\n", error.c_str());
  return 0;
}
