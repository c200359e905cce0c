#include "ImportRoutines.h"

#include "CodePage.h"
#include "FileBatch.h"
#include "RoutineDiagram.h"
#include "RoutineLayout.h"

namespace {

// Headers can be as long as a whole parameter list; a message names only their start. Messages
// are UTF-8, like the paths they also name.
std::string ShortHeader(const std::string& header) {
  constexpr size_t shown = 80;
  return Cp1251ToUtf8(header.size() <= shown ? header : header.substr(0, shown) + "...");
}

}  // namespace

TImportResult ImportRoutines(const RoutineList& routines, const std::vector<size_t>& chosen,
                             const std::string& targetFolder) {
  TImportResult result;
  TFileNames written;
  TFileBatch files;
  for (size_t index : chosen) {
    if (index >= routines.size()) continue;
    const TRoutine& routine = routines[index];
    try {
      std::string name = MakeRoutineDiagram(routine.Header, routine.Body, targetFolder, written, files);
      if (!name.empty()) result.Files.push_back(std::move(name));
    } catch (const EConvertError& e) {
      result.Errors.push_back("Cannot convert \"" + ShortHeader(routine.Header) + "\": " + e.what());
    } catch (const EPlatformError& e) {
      result.Errors.push_back(e.what());
    }
  }
  for (const std::string& failed : files.Commit()) {
    std::erase(result.Files, failed);
    result.Errors.push_back(EFCreateError(failed).what());
  }
  return result;
}
