// Fixtures of the editor tests: an offscreen application, dialogs that answer as told, and
// diagram files in a temporary folder.
#pragma once
#include "ChildDHost.h"
#include "ChildDLogic.h"
#include "Dialogs.h"
#include "MainFormLogic.h"
#include "ObjectListView.h"
#include "ModelFixture.h"
#include "TempFolder.h"
#include "Vorm.h"

#include <QApplication>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

QApplication& TestApplication();
// Lets the frame settle: posted events, timers and the deletion of closed windows.
void Settle();

class TChildD;
class TMainForm;
// Shows form at 900 by 700 pixels with a new document window of 500 by 400, settled, and gives
// that window's widget (null when the new window is not one).
TChildD* ShowNewDocumentWindow(TMainForm& form);

class FakeDialogs : public Dialogs {
public:
  struct Message {
    std::string Text, Caption;
    MsgIcon Icon;
    MsgButtons Buttons;
  };
  std::vector<Message> Messages;
  std::deque<MsgResult> Answers;  // for YesNoCancel questions, in order; Cancel when none left
  std::vector<OpenFileRequest> OpenRequests;
  std::deque<std::vector<std::string>> OpenAnswers;
  std::vector<SaveFileRequest> SaveRequests;
  std::deque<std::optional<SaveFileAnswer>> SaveAnswers;  // nullopt: cancelled

  MsgResult MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                       MsgButtons buttons) override {
    Messages.push_back({text, caption, icon, buttons});
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    if (Answers.empty()) return MsgResult::Cancel;
    const MsgResult r = Answers.front();
    Answers.pop_front();
    return r;
  }
  std::vector<std::string> OpenFiles(const OpenFileRequest& request) override {
    OpenRequests.push_back(request);
    if (OpenAnswers.empty()) return {};
    auto r = OpenAnswers.front();
    OpenAnswers.pop_front();
    return r;
  }
  // The Align and Size dialogs answer these; nullopt: cancelled.
  std::optional<AlignChoice> AlignAnswer;
  std::optional<SizeChoice> SizeAnswer;
  std::optional<AlignChoice> ShowAlign() override { return AlignAnswer; }
  std::optional<SizeChoice> ShowSize() override { return SizeAnswer; }
  std::optional<SaveFileAnswer> SaveFile(const SaveFileRequest& request) override {
    SaveRequests.push_back(request);
    if (SaveAnswers.empty()) return std::nullopt;
    auto r = SaveAnswers.front();
    SaveAnswers.pop_front();
    return r;
  }
};

// A fresh folder below the system's temporary folder, removed at the end.
// Writes a diagram of the given block texts, one Square each, stacked downwards.
void WriteDiagram(const std::string& path, const std::vector<std::string>& texts);
void WriteBytes(const std::string& path, const std::string& bytes);
std::vector<std::string> BlockTexts(const TVorm& vorm);


// A document window's host that only records what it is told.
class FakeChildDHost : public ChildDHost {
public:
  std::string Caption;
  TRect Horizontal{}, Vertical{};
  ScrollBarState HBar, VBar;
  int Shown = 0;
  std::string Hint;
  bool HintOn = false;

  void SetCaption(const std::string& caption) override { Caption = caption; }
  void PlaceScrollBars(const TRect& h, const TRect& v) override { Horizontal = h, Vertical = v; }
  void SetScrollBars(const ScrollBarState& h, const ScrollBarState& v) override { HBar = h, VBar = v; }
  void ShowImage() override { ++Shown; }
  void SetHint(const std::string& text, bool enabled) override { Hint = text, HintOn = enabled; }

  // The in-place editor: what it was last shown with, and what the user typed into it.
  bool MemoShown = false;
  TRect MemoRect{};
  std::string MemoText_;
  int MemoAlign = 0;
  std::string MemoFont;
  int MemoFontSize = 0;
  int MemoFocused = 0;
  void ShowMemo(const TRect& r, const std::string& text, uint8_t align, const std::string& fontName,
                int fontSize) override {
    MemoShown = true, MemoRect = r, MemoText_ = text, MemoFont = fontName, MemoFontSize = fontSize;
    SetMemoAlignment(align);
  }
  void HideMemoControl() override { MemoShown = false; }
  std::string MemoText() const override { return MemoText_; }
  void SetMemoAlignment(uint8_t align) override {
    if (align <= 2) MemoAlign = align;
  }
  void FocusMemo() override { ++MemoFocused; }

  // Mouse editing: the cursor, the status bar's panels, and whether it shows them.
  int Cursor = 0;
  std::string Panel[2];
  bool PanelsShown = false;
  void SetCursor(int id) override { Cursor = id; }
  void ShowStatusPanels() override { PanelsShown = true; }
  void SetStatusPanel(int panel, const std::string& text) override { Panel[panel] = text; }

  // How often the window took the keyboard focus.
  int Focused = 0;
  void TakeFocus() override { ++Focused; }
};

// The main window's side of a lone document window: Save writes to the file name, or fails.
class FakeServices : public DocumentServices {
public:
  FakeDialogs Dialogs_;
  int Saves = 0;
  bool SaveFails = false;
  std::vector<std::string> Errors;

  Dialogs& GetDialogs() override { return Dialogs_; }
  void SaveDocument(ChildDLogic& document) override;
  void ReportError(const std::string& text) override { Errors.push_back(text); }
  const ToolChoice& Tools() const override { return Tools_; }
  void ClickToolButton(int tag) override { Clicked.push_back(tag); }
  TVorm& Clipboard() override { return Clipboard_; }

  ToolChoice Tools_;
  std::vector<int> Clicked;
  TVorm Clipboard_;
};

// A document window of the given client size without a widget.
struct LoneDocument {
  FakeChildDHost Host;
  FakeServices Services;
  ChildDLogic Doc;
  explicit LoneDocument(int width = 400, int height = 300);
};

// Every pixel of the window's image, row by row.
std::vector<uint32_t> Pixels(const ChildDLogic& doc);

// An object list that keeps its rows' entries.
class FakeObjectList : public ObjectListView {
public:
  std::vector<TVormObj*> Rows;
  bool IsVisible() const override { return true; }
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void ClearRows() override { Rows.clear(); }
  void AddRow(ObjectListRow row) override { Rows.push_back(row.Entry); }
};

// The main window's logic over one document window without widgets; the window is active
// unless told otherwise.
class LoneMainForm : public MainFormHost {
public:
  LoneMainForm();
  FakeDialogs Dialogs_;
  FakeChildDHost Host;
  FakeObjectList Rows;
  MainFormLogic Logic{*this, Dialogs_};
  std::unique_ptr<ChildDLogic> Doc;
  bool Active = true;

  ChildDLogic& CreateDocumentWindow() override { return *Doc; }
  std::vector<ChildDLogic*> DocumentWindows() const override { return {Doc.get()}; }
  ChildDLogic* ActiveDocument() const override { return Active ? Doc.get() : nullptr; }
  void BringToFront(ChildDLogic&) override {}
  void CloseDocument(ChildDLogic&) override {}
  void DiscardDocument(ChildDLogic&) override {}
  void CloseMainWindow() override {}
  void RebuildUserBlockButtons() override {}
  void ShowToolButtonDown(int) override {}
};
