/*
 * Runs the routine dialog through two interfaces, the window and the editor host. Init loads a
 * unit and records in FOrder which routine each list row stands for; an OK maps the selected rows
 * back through FOrder, has those routines converted and opens the resulting files. Init has to
 * succeed first, since a row outside FOrder is dropped and nothing would be converted.
 */
#include "ListProc.h"

#include "CodePage.h"
#include "Folders.h"
#include "ImportRoutines.h"

#include <algorithm>
#include <exception>

// Lowering each header once beforehand spares the comparison that work. Headers "b", "A" give {1,
// 0}: row 0 shows routine 1.
std::vector<size_t> ListOrder(const RoutineList& routines) {
  StringList keys;
  keys.reserve(routines.size());
  for (const TRoutine& routine : routines) keys.push_back(AsciiLowerCase(routine.Header));
  std::vector<size_t> order(routines.size());
  for (size_t k = 0; k < order.size(); ++k) order[k] = k;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  return order;
}

bool TListProcDialog::Init(const std::string& unitFileName) {
  FView.SetFolderText(FolderOf(unitFileName));
  try {
    FUnit = LoadUnit(unitFileName);
  } catch (const std::exception& e) {
    FView.ShowMessage(e.what(), false);
    return false;
  }
  FOrder = ListOrder(FUnit.Routines);
  StringList headers;
  for (size_t index : FOrder) headers.push_back(FUnit.Routines[index].Header);
  FView.SetItems(headers);
  return true;
}

void TListProcDialog::OkClick() {
  try {
    WriteAndOpen();
  } catch (const std::exception& e) {
    FView.ShowMessage(e.what(), false);
  }
  // Reached after a failure as well, so OK closes the dialog in either case.
  FView.EndDialog(0);
}

void TListProcDialog::WriteAndOpen() {
  std::string targetFolder = AddBackslash(FView.FolderText());
  ForceFolder(targetFolder);
  std::vector<size_t> chosen;
  for (size_t row : FView.SelectedRows())
    if (row < FOrder.size()) chosen.push_back(FOrder[row]);

  TImportResult result = ImportRoutines(FUnit.Routines, chosen, targetFolder);
  FFileList = std::move(result.Files);
  if (!result.Errors.empty()) {
    // One box for all of them; a folder that cannot be written fails every routine alike.
    constexpr size_t shown = 10;
    std::string text;
    for (size_t k = 0; k < result.Errors.size() && k < shown; ++k) text += (k ? "\n" : "") + result.Errors[k];
    if (result.Errors.size() > shown) text += "\n(and " + std::to_string(result.Errors.size() - shown) + " more)";
    FView.ShowMessage(text, false);
  }

  size_t n = FFileList.size();
  if (n > MaxOpened) {
    FView.ShowMessage("Too many files to open. Load only first 40 files", true);
    // The files beyond the limit stay in FFileList; they are just not opened.
    n = MaxOpened;
  }
  for (size_t k = 0; k < n; ++k) {
    // The first refusal ends the loop, as a missing LoadFile would refuse the rest too.
    if (!FHost.LoadFile(FFileList[k])) {
      FView.ShowMessage("The editor cannot open the files written: it has no LoadFile", false);
      return;
    }
  }
}

void TListProcDialog::CancelClick() { FView.EndDialog(0); }

void TListProcDialog::BrowseClick() {
  if (std::optional<std::string> folder = FView.SelectFolder("Select folder for block-diagram files"))
    FView.SetFolderText(*folder);
}
