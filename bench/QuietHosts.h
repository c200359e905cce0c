// Stand-ins for what surrounds a document window's logic when a benchmark drives it without
// widgets: they show nothing, save nothing and ask the user nothing.
#pragma once
#include "ChildDHost.h"
#include "Dialogs.h"
#include "ToolChoice.h"
#include "Vorm.h"

#include <optional>
#include <string>
#include <vector>

class NoHost : public ChildDHost {
public:
  void SetCaption(const std::string&) override {}
  void PlaceScrollBars(const TRect&, const TRect&) override {}
  void SetScrollBars(const ScrollBarState&, const ScrollBarState&) override {}
  void ShowImage() override {}
  void SetHint(const std::string&, bool) override {}
};

// Every message is answered with answer; no file is chosen.
class NoDialogs : public Dialogs {
public:
  explicit NoDialogs(MsgResult answer = MsgResult::Ok) : FAnswer(answer) {}
  MsgResult MessageBox(const std::string&, const std::string&, MsgIcon, MsgButtons) override { return FAnswer; }
  std::vector<std::string> OpenFiles(const OpenFileRequest&) override { return {}; }
  std::optional<SaveFileAnswer> SaveFile(const SaveFileRequest&) override { return std::nullopt; }

private:
  MsgResult FAnswer;
};

class NoServices : public DocumentServices {
public:
  NoDialogs None;
  Dialogs& GetDialogs() override { return None; }
  void SaveDocument(ChildDLogic&) override {}
  void ReportError(const std::string&) override {}
  const ToolChoice& Tools() const override { return Choice; }
  void ClickToolButton(int) override {}
  TVorm& Clipboard() override { return ClipboardDiagram; }
  ToolChoice Choice;
  TVorm ClipboardDiagram;
};
