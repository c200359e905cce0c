// What a document window's logic asks of its widget and of the main window.
#pragma once
#include "Dialogs.h"
#include "Geometry.h"
#include "ToolChoice.h"

#include <cstdint>
#include <string>

class ChildDLogic;
class TVorm;

struct ScrollBarState {
  int Min = 0;
  int Max = 0;
  int Position = 0;
};

class ChildDHost {
public:
  virtual ~ChildDHost() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  // Client rectangles of the horizontal and the vertical scroll bar.
  virtual void PlaceScrollBars(const TRect& horizontal, const TRect& vertical) = 0;
  virtual void SetScrollBars(const ScrollBarState& horizontal, const ScrollBarState& vertical) = 0;
  // The persistent image changed; copy it to the screen.
  virtual void ShowImage() = 0;
  // The tool tip over the window: the text (Windows-1251), and whether tips show at all.
  virtual void SetHint(const std::string& text, bool enabled) = 0;

  // The in-place editor Memo1. Texts are Windows-1251 with CR LF line breaks; r is in client
  // pixels; align 0 centre, 1 left, 2 right, any other value keeps the alignment it has.
  // A host without an editor (a benchmark's) keeps these defaults.
  virtual void ShowMemo(const TRect& /*r*/, const std::string& /*text*/, uint8_t /*align*/,
                        const std::string& /*fontName*/, int /*fontSize*/) {}
  virtual void HideMemoControl() {}
  virtual std::string MemoText() const { return {}; }
  virtual void SetMemoAlignment(uint8_t /*align*/) {}
  virtual void FocusMemo() {}

  // Mouse editing: the cursor over the window (ScreenCursors.h), and the main window's status
  // bar: ShowStatusPanels leaves its simple text for the two panels, panel 0 or 1 shows text.
  virtual void SetCursor(int /*id*/) {}
  virtual void ShowStatusPanels() {}
  virtual void SetStatusPanel(int /*panel*/, const std::string& /*text*/) {}
  // The window takes the keyboard focus, from the object list for example.
  virtual void TakeFocus() {}
};

// The main window's side: its dialogs and its Save command, which the close question uses.
class DocumentServices {
public:
  virtual ~DocumentServices() = default;
  virtual Dialogs& GetDialogs() = 0;
  // Saves the window as the Save command does; raises when the file cannot be written.
  virtual void SaveDocument(ChildDLogic& document) = 0;
  // Shows the text of an error that ended a command.
  virtual void ReportError(const std::string& text) = 0;
  // The editing tool the main window's tool bars chose.
  virtual const ToolChoice& Tools() const = 0;
  // Clicks a tool button of the Special tool bar by its tag, as the user would.
  virtual void ClickToolButton(int tag) = 0;
  // The program-wide internal clipboard diagram.
  virtual TVorm& Clipboard() = 0;
};
