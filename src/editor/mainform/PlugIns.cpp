/*
 * Turns the libraries found in a folder into a list of import commands, each run later by its
 * index. A list entry owns its library, which must stay loaded as long as the entry's function can
 * be called.
 */
#include "PlugIns.h"

#include "FindFiles.h"

#include <ostream>

namespace {

template <typename Function>
Function Bind(const TLibrary& library, const char* name) {
  return reinterpret_cast<Function>(library.Symbol(name));
}

}  // namespace

TPlugInList LoadPlugins(const std::string& folder, TLibraryLoader& loader, std::ostream& errors) {
  std::vector<std::string> files;
  FindFilesByExt(folder, ".so", files);
  TPlugInList list;
  for (const std::string& path : files) {
    std::string reason;
    std::unique_ptr<TLibrary> library = loader.Load(path, reason);
    if (!library) {
      errors << "Plug-in " << path << " left out: " << reason << '\n';
      continue;
    }
    auto init = Bind<void (*)(void*)>(*library, "Init");
    auto getName = Bind<const char* (*)()>(*library, "GetName");
    auto getHint = Bind<const char* (*)()>(*library, "GetHint");
    auto importFiles = Bind<int (*)()>(*library, "ImportFiles");
    // Checked before any of the four is called; on leaving this pass, the library handle is
    // released with its unique_ptr.
    if (!init || !getName || !getHint || !importFiles) {
      errors << "Plug-in " << path << " left out: it lacks Init, GetName, GetHint or ImportFiles\n";
      continue;
    }
    init(loader.ProgramHandle());
    TPlugIn plugIn;
    const char* name = getName();
    const char* hint = getHint();
    // The texts are copied into strings of the program's own, and a null from the plug-in becomes
    // an empty text.
    plugIn.Name = name ? name : "";
    plugIn.Hint = hint ? hint : "";
    plugIn.ImportProc = importFiles;
    plugIn.Handle = std::move(library);
    list.push_back(std::move(plugIn));
  }
  return list;
}

void PluginItemClick(const TPlugInList& list, int tag) {
  if (tag < 0 || tag >= static_cast<int>(list.size())) return;
  list[tag].ImportProc();
}

void FreePlugins(TPlugInList& list) {
  // The explicit loop fixes the unloading order, which clearing a vector does not promise.
  for (TPlugIn& plugIn : list) plugIn.Handle.reset();
  list.clear();
}
