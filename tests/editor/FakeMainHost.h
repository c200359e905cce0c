// A main window of lone document windows without widgets, for the main window's logic.
#pragma once
#include "EditorFixture.h"
#include "MainFormLogic.h"

#include <memory>
#include <vector>

// A main window of lone document windows; the last one made is the active one.
class FakeMainHost : public MainFormHost {
public:
  // Doc is built on Host, so Host is declared first: members are destroyed in reverse order, and
  // Doc goes before the host it was given.
  struct Window {
    FakeChildDHost Host;
    std::unique_ptr<ChildDLogic> Doc;
  };
  // Must be set before the first CreateDocumentWindow(), which dereferences it.
  DocumentServices* Services = nullptr;
  std::vector<std::unique_ptr<Window>> Windows;
  ChildDLogic* Active = nullptr;
  int Rebuilds = 0;
  std::vector<int> ToolsDown;

  ChildDLogic& CreateDocumentWindow() override {
    auto w = std::make_unique<Window>();
    w->Doc = std::make_unique<ChildDLogic>(w->Host, *Services, DocumentSetup{nullptr, nullptr, "Courier New"});
    w->Doc->FormShow(400, 300);
    // Taken before the move into Windows. The logic lives on the heap, so the pointer stays good
    // when the vector grows.
    Active = w->Doc.get();
    Windows.push_back(std::move(w));
    return *Active;
  }
  std::vector<ChildDLogic*> DocumentWindows() const override {
    std::vector<ChildDLogic*> all;
    for (const auto& w : Windows) all.push_back(w->Doc.get());
    return all;
  }
  ChildDLogic* ActiveDocument() const override { return Active; }
  void BringToFront(ChildDLogic& d) override { Active = &d; }
  void CloseDocument(ChildDLogic& d) override { DiscardDocument(d); }
  void DiscardDocument(ChildDLogic& d) override {
    // Windows own their logic, so after this line d refers to a destroyed object. Active is then
    // chosen anew from what is left: the window made last, even if another was brought to the
    // front.
    std::erase_if(Windows, [&](const auto& w) { return w->Doc.get() == &d; });
    Active = Windows.empty() ? nullptr : Windows.back()->Doc.get();
  }
  void CloseMainWindow() override {}
  void RebuildUserBlockButtons() override { ++Rebuilds; }
  void ShowToolButtonDown(int tag) override { ToolsDown.push_back(tag); }
};
