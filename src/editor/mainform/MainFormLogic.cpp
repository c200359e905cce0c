/*
 * Ties the document windows of the frame to the files on disk, and keeps the recent files, the
 * last folder and the chosen tool that the windows share. An open creates its window first and
 * then loads into it through LoadInto; a failed load discards that window again and shows one
 * common message. A save goes to the document's FFileName, or through Save As while that is empty,
 * and ends by offering the caption to the recent files. Loading can also extend the shared
 * user-block list, in which case the frame is told to rebuild its buttons.
 */
#include "MainFormLogic.h"

#include "AppTitle.h"
#include "PascalKeywords.h"

#include <algorithm>
#include <exception>
#include <filesystem>

// Every kind starts at 80 by 20, the same size the settings reader falls back on for a missing
// value.
std::array<TPoint, 10> StandardSizes = [] {
  std::array<TPoint, 10> sizes;
  sizes.fill({80, 20});
  return sizes;
}();

uint32_t BackgroundColor = 0xC0C0C0;

namespace {

std::string FolderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

}  // namespace

MainFormLogic::MainFormLogic(MainFormHost& host, Dialogs& dialogs)
    : FUserBlockList(std::make_unique<TUserBlockList>()),
      FClipboard(std::make_unique<TVorm>()),
      FHost(host),
      FDialogs(dialogs) {
  // The clipboard diagram borrows the list by raw pointer. FUserBlockList is declared before
  // FClipboard, so it is destroyed after it and the pointer holds for the clipboard's whole life.
  FClipboard->UserBlockList = FUserBlockList.get();
}

MainFormLogic::~MainFormLogic() = default;

void MainFormLogic::LoadUserBlocks(const std::string& fileName) {
  // With an error code passed in, the file check reports failure by returning false and does not
  // throw for a path that cannot be examined.
  std::error_code error;
  // Anything but a regular file counts as no list at all.
  if (!std::filesystem::is_regular_file(fileName, error)) return;
  // The window is still being made: an unreadable file is reported and the program starts
  // with the blocks read so far.
  try {
    FUserBlockList->LoadFromFile(fileName);
  } catch (const std::exception& e) {
    ReportError(e.what());
  }
  FHost.RebuildUserBlockButtons();
}

bool MainFormLogic::LoadInto(ChildDLogic& document, const std::string& path) {
  // Comparing the count before and after the load shows whether the file brought user blocks,
  // without asking the loader.
  const int userBlocksBefore = FUserBlockList->GetCount();
  bool loaded = false;
  try {
    loaded = document.FVorm->LoadFromFile(path);
  } catch (const std::exception&) {
    // An unreadable or broken file leaves no window, whichever way the load ended.
    loaded = false;
  }
  // A file may add user blocks before its load fails; the tool bar shows them either way.
  if (FUserBlockList->GetCount() > userBlocksBefore) FHost.RebuildUserBlockButtons();
  return loaded;
}

void MainFormLogic::OpenFile(const std::string& path) {
  for (ChildDLogic* document : FHost.DocumentWindows()) {
    // The caption doubles as the path of an opened document, so an exact match means the file is
    // already open; its window comes forward and nothing is loaded again.
    if (document->Caption() == path) {
      FHost.BringToFront(*document);
      return;
    }
  }
  ChildDLogic& document = FHost.CreateDocumentWindow();
  document.SetCaption(path);
  if (!LoadInto(document, path)) {
    FHost.DiscardDocument(document);
    ReportFailedLoad();
    return;
  }
  document.PaintDocument();
  document.FModified = false;
  // Set only after a successful load; from here on Save writes to this path without asking.
  document.FFileName = path;
}

void MainFormLogic::ReportFailedLoad() {
  FDialogs.MessageBox("Can not load file", MessageCaption, MsgIcon::Exclamation, MsgButtons::Ok);
}

void MainFormLogic::FileNewItemClick() {
  ChildDLogic& document = FHost.CreateDocumentWindow();
  // The new window is already among those counted, so the first one in an empty frame gets number
  // 1. FFileName stays empty, which sends the first Save to Save As.
  document.SetCaption(FNewCaption + std::to_string(FHost.DocumentWindows().size()));
}

void MainFormLogic::FileOpenItemClick() {
  const std::vector<std::string> files = FDialogs.OpenFiles({FOpenFilter, FLastDir});
  if (files.empty()) return;
  for (const std::string& file : files) OpenFile(file);
  // The folder of the first chosen file becomes the next dialog's starting folder, whether or not
  // that file loaded.
  FLastDir = FolderOf(files.front());
}

void MainFormLogic::FileCloseItemClick() {
  if (ChildDLogic* document = FHost.ActiveDocument()) FHost.CloseDocument(*document);
}

void MainFormLogic::FileSaveItemClick() {
  if (ChildDLogic* document = FHost.ActiveDocument()) SaveDocument(*document);
}

void MainFormLogic::FileSaveAsItemClick() {
  if (ChildDLogic* document = FHost.ActiveDocument()) SaveDocumentAs(*document);
}

void MainFormLogic::FileExitItemClick() { FHost.CloseMainWindow(); }

void MainFormLogic::SaveDocument(ChildDLogic& document) {
  document.Memo1Exit();
  if (document.FFileName.empty()) {
    SaveDocumentAs(document);
    return;
  }
  // If SaveToFile throws, the lines below are skipped: the document stays modified and the recent
  // files stay as they were.
  document.FVorm->SaveToFile(document.FFileName);
  document.FModified = false;
  AddRecentFile(document.Caption());
}

void MainFormLogic::SaveDocumentAs(ChildDLogic& document) {
  document.Memo1Exit();
  const std::optional<SaveFileAnswer> answer =
      FDialogs.SaveFile({DiagramFilter, document.Caption(), FLastDir, ".qvd"});
  if (!answer) return;
  const std::string& fileName = answer->FileName;
  document.FVorm->SaveToFile(fileName);
  // Caption and file name change only after the write has returned, so a save that throws leaves
  // the document under its old name.
  document.SetCaption(fileName);
  document.FFileName = fileName;
  document.FModified = false;
  AddRecentFile(document.Caption());
  FLastDir = FolderOf(fileName);
}

void MainFormLogic::AddRecentFile(const std::string& path) {
  // A path already listed, compared without regard to ASCII case, keeps its place and is not moved
  // to the front.
  for (const std::string& entry : FRecentFiles)
    if (SameTextAscii(entry, path)) return;
  FRecentFiles.insert(FRecentFiles.begin(), path);
}

std::vector<std::string> MainFormLogic::RecentFileCaptions() const {
  std::vector<std::string> captions;
  const size_t n = std::min<size_t>(RecentFilesShown, FRecentFiles.size());
  // The ampersand makes the digit the item's menu shortcut. The second entry "/d/my plan.qvd"
  // becomes "&2: /d/my plan.qvd".
  for (size_t k = 1; k <= n; ++k) captions.push_back("&" + std::to_string(k) + ": " + FRecentFiles[k - 1]);
  return captions;
}

void MainFormLogic::QuickOpenClick(const std::string& caption) {
  const size_t blank = caption.find(' ');
  // Undoes the caption built by RecentFileCaptions: the path is all that follows the first blank,
  // so "&2: /d/my plan.qvd" gives "/d/my plan.qvd" and blanks inside the path survive. A change to
  // the caption's form must be made in both places.
  const std::string path = blank == std::string::npos ? std::string() : caption.substr(blank + 1);
  ChildDLogic& document = FHost.CreateDocumentWindow();
  document.SetCaption(path);
  document.FFileName = path;
  std::error_code error;
  if (std::filesystem::exists(path, error) && LoadInto(document, path)) {
    document.PaintDocument();
    document.FModified = false;
    return;
  }
  FHost.DiscardDocument(document);
  ReportFailedLoad();
  const auto it = std::find_if(FRecentFiles.begin(), FRecentFiles.end(),
                               [&](const std::string& entry) { return SameTextAscii(entry, path); });
  // An entry that can no longer be opened leaves the list, so the menu does not offer it again.
  if (it != FRecentFiles.end()) FRecentFiles.erase(it);
}

bool MainFormLogic::FormCloseQuery() {
  for (ChildDLogic* document : FHost.DocumentWindows())
    if (!document->FormCloseQuery()) return false;
  return true;
}

void MainFormLogic::ToolButton9Click(int tag) {
  FTools.FBlockKind = static_cast<uint8_t>(tag - 5);
  // Tags below 5 are the tool itself; from 5 up they all mean etBlock, with the kind counted from
  // 5. Tag 7 gives etBlock with kind 2.
  FTools.FTool = tag < 5 ? static_cast<uint8_t>(tag) : static_cast<uint8_t>(etBlock);
  // Exactly one button of the Special and the user-block tool bars stays down: this one.
  FHost.ShowToolButtonDown(tag);
}

void MainFormLogic::ClickToolButton(int tag) { ToolButton9Click(tag); }

void MainFormLogic::ReportError(const std::string& text) {
  FDialogs.MessageBox(text, ApplicationTitle, MsgIcon::Error, MsgButtons::Ok);
}
