// The routine dialog's logic: the sorted routine list, the target folder, OK, Cancel and
// Browse. The window forwards its events here and is driven back through ListProcView.
#pragma once
#include "Convert.h"

#include <optional>
#include <string>
#include <vector>

// The dialog window as the logic sees it.
class ListProcView {
public:
  virtual ~ListProcView() = default;
  // Headers are code-page bytes, folders UTF-8 paths.
  virtual void SetItems(const StringList& headers) = 0;
  virtual void SetFolderText(const std::string& text) = 0;
  virtual std::string FolderText() const = 0;
  // Rows of the list that are selected, in list order.
  virtual std::vector<size_t> SelectedRows() const = 0;
  // The folder chosen, or nothing when the browser was cancelled.
  virtual std::optional<std::string> SelectFolder(const std::string& title) = 0;
  // A modal message captioned with the plug-in's name; the text is UTF-8.
  virtual void ShowMessage(const std::string& text, bool warning) = 0;
  virtual void EndDialog(int result) = 0;
};

// Where the written files go to be opened: the editor's LoadFile.
class ImportHost {
public:
  virtual ~ImportHost() = default;
  // False when the editor offers no LoadFile.
  virtual bool LoadFile(const std::string& fileName) = 0;
};

// The order in which the list shows the routines: by header, ASCII case ignored, equal headers
// in unit order. Element k is the index of the routine in row k.
std::vector<size_t> ListOrder(const RoutineList& routines);

class TListProcDialog {
public:
  static constexpr size_t MaxOpened = 40;

  TListProcDialog(ListProcView& view, ImportHost& host) : FView(view), FHost(host) {}

  // Reads the unit and fills the list and the folder field. False, with the error shown,
  // when the unit cannot be read.
  bool Init(const std::string& unitFileName);
  void OkClick();
  void CancelClick();
  void BrowseClick();

  // The files the last OK wrote.
  const StringList& FileList() const { return FFileList; }

private:
  void WriteAndOpen();

  ListProcView& FView;
  ImportHost& FHost;
  TPascalUnit FUnit;
  std::vector<size_t> FOrder;
  StringList FFileList;
};
