// Import plug-ins: libraries below the program's "plugin/" folder, each bound by its four
// functions and offered as one item under File, Import.
#pragma once
#include "Libraries.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class TPlugIn {
public:
  std::string Name;  // the menu caption
  std::string Hint;  // the menu hint
  std::unique_ptr<TLibrary> Handle;
  int (*ImportProc)() = nullptr;
};

// The index of a plug-in in the list is the tag of its menu item.
using TPlugInList = std::vector<TPlugIn>;

// Loads every library below folder whose name holds ".so", in the order they are found: each
// gets the program's module in Init, then gives its name and hint. A library that cannot be
// loaded or lacks one of the four functions is left out with a line on errors.
TPlugInList LoadPlugins(const std::string& folder, TLibraryLoader& loader, std::ostream& errors);

// Runs the import of the plug-in of that tag; the plug-in opens what it wrote through LoadFile
// before it returns.
void PluginItemClick(const TPlugInList& list, int tag);

// Unloads the libraries in list order and empties the list.
void FreePlugins(TPlugInList& list);
