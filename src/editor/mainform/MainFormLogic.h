// The main window's program-wide state and its file commands without a widget: opening, New,
// Save, Save As, the recent files and the shutdown question.
#pragma once
#include "ChildDHost.h"
#include "ChildDLogic.h"
#include "Dialogs.h"
#include "GraphicExportLibrary.h"
#include "Types.h"
#include "Vorm.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

// What the main window's logic asks of its multiple-document frame.
class MainFormHost {
public:
  virtual ~MainFormHost() = default;
  // A new document window, shown and active.
  virtual ChildDLogic& CreateDocumentWindow() = 0;
  // Most recently active first.
  virtual std::vector<ChildDLogic*> DocumentWindows() const = 0;
  virtual ChildDLogic* ActiveDocument() const = 0;
  virtual void BringToFront(ChildDLogic& document) = 0;
  // Closes through the window's close question.
  virtual void CloseDocument(ChildDLogic& document) = 0;
  // Closes at once, asking nothing.
  virtual void DiscardDocument(ChildDLogic& document) = 0;
  virtual void CloseMainWindow() = 0;
  virtual void RebuildUserBlockButtons() = 0;
  // Shows the tool button of that tag down and the other tool buttons up.
  virtual void ShowToolButtonDown(int tag) = 0;
};

// The size of a block the context menu inserts, by kind 0..9 (X width, Y height).
extern std::array<TPoint, 10> StandardSizes;
// The background of every document window, 0xRRGGBB.
extern uint32_t BackgroundColor;

class MainFormLogic : public DocumentServices {
public:
  MainFormLogic(MainFormHost& host, Dialogs& dialogs);
  ~MainFormLogic() override;

  static constexpr int RecentFilesShown = 5;
  static constexpr const char* DiagramFilter = "Block-diagrams files  (*.qvd)|*.qvd|All files (*.*)|*.*";

  // Makes the user-block list and loads it from the file, when there is one.
  void LoadUserBlocks(const std::string& fileName);

  void OpenFile(const std::string& path);
  void FileNewItemClick();
  void FileOpenItemClick();
  void FileCloseItemClick();
  void FileSaveItemClick();
  void FileSaveAsItemClick();
  void FileExitItemClick();
  // The captions of the recent-file items the File menu shows, in order.
  std::vector<std::string> RecentFileCaptions() const;
  void QuickOpenClick(const std::string& caption);
  // Asks every document window, most recently active first; false at the first refusal.
  bool FormCloseQuery();
  void ToolButton9Click(int tag);
  // Find Next and Replace / Replace All on the active document window (texts in code page 1251).
  void FindDialog1Find(const std::string& s, bool matchCase);
  void ReplaceDialog1Replace(const std::string& s, const std::string& replacement, bool matchCase, bool replaceAll);

  // DocumentServices
  Dialogs& GetDialogs() override { return FDialogs; }
  void SaveDocument(ChildDLogic& document) override;
  void ReportError(const std::string& text) override;
  const ToolChoice& Tools() const override { return FTools; }
  void ClickToolButton(int tag) override;
  TVorm& Clipboard() override { return *FClipboard; }

  // The Edit menu's commands on the active document window, where the in-place editor does not
  // take them; align: 0 centre, 1 left, 2 right.
  void Undo1Click();
  void Redo1Click();
  void DeleteItemClick();
  void CutItemClick();
  void CopyItemClick();
  void PasteItemClick();
  void SelectAllItemClick();
  void JoinSquare1Click();
  void DuplicateItemClick();
  void TextAlignClick(uint8_t align);
  // Arranging the selected blocks of the active document window.
  void AlignSelection(uint8_t h, uint8_t v);
  void MenuItem1Click();
  void MenuItem2Click();
  // picture: the alignment button's picture index, 0 to 7.
  void AlignButtonClick(int picture);
  void AligntoGrid1Click();

  // Saves the window under a name the user chooses; nothing changes when the user cancels.
  void SaveDocumentAs(ChildDLogic& document);

  std::unique_ptr<TUserBlockList> FUserBlockList;
  ToolChoice FTools;
  std::unique_ptr<TVorm> FClipboard;
  std::vector<std::string> FRecentFiles;
  std::string FLastDir;
  std::string FNewCaption = "Block-diagram №";
  // The open dialog's filter, which the interface texts replace; Save As keeps DiagramFilter.
  std::string FOpenFilter = DiagramFilter;
  // The graphic-export library once bound; null without it.
  std::unique_ptr<GraphicExportLibrary> FGraphicExport;

private:
  void AddRecentFile(const std::string& path);
  bool LoadInto(ChildDLogic& document, const std::string& path);
  // The one message of every open that failed, whatever the cause.
  void ReportFailedLoad();

  MainFormHost& FHost;
  Dialogs& FDialogs;
};
