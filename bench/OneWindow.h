// A main window's logic with one document window of 1280 by 1024 pixels, the active one, for
// commands that the main window routes to its document.
#pragma once
#include "ChildDLogic.h"
#include "MainFormLogic.h"
#include "QuietHosts.h"

#include <memory>
#include <vector>

class OneWindow : public MainFormHost {
public:
  explicit OneWindow(ObjectListView* list) : Logic(*this, None) {
    Window = std::make_unique<ChildDLogic>(Host, Logic, DocumentSetup{nullptr, list, "Courier New", 0xC0C0C0});
    Window->FormShow(1280, 1024);
  }
  ChildDLogic& CreateDocumentWindow() override { return *Window; }
  std::vector<ChildDLogic*> DocumentWindows() const override { return {Window.get()}; }
  ChildDLogic* ActiveDocument() const override { return Window.get(); }
  void BringToFront(ChildDLogic&) override {}
  void CloseDocument(ChildDLogic&) override {}
  void DiscardDocument(ChildDLogic&) override {}
  void CloseMainWindow() override {}
  void RebuildUserBlockButtons() override {}
  void ShowToolButtonDown(int) override {}

  NoDialogs None;
  NoHost Host;
  MainFormLogic Logic;
  std::unique_ptr<ChildDLogic> Window;
};
