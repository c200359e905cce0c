// The list control a diagram keeps in step with its blocks (the main window's object list).
#pragma once
#include "Geometry.h"

#include <string>

class TVormObj;

// One row as it stood when it was added: caption, picture index, the rectangle its "Position"
// and "Size" texts tell, and the entry it stands for.
struct ObjectListRow {
  std::string Caption;
  int ImageIndex = 0;
  TRect Rect{};
  TVormObj* Entry = nullptr;
};

// A row's "Position" and "Size" texts, formed when the list shows them.
std::string PositionText(const ObjectListRow& row);
std::string SizeText(const ObjectListRow& row);

class ObjectListView {
public:
  virtual ~ObjectListView() = default;

  virtual bool IsVisible() const = 0;
  // Updates nest; the rows changed within the outermost one reach the screen when it ends.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void ClearRows() = 0;
  virtual void AddRow(ObjectListRow row) = 0;
};

// Keeps an update of the list, when there is one, open while it lives.
class ObjectListUpdate {
public:
  explicit ObjectListUpdate(ObjectListView* view) : FView(view) {
    if (FView) FView->BeginUpdate();
  }
  ~ObjectListUpdate() {
    if (FView) FView->EndUpdate();
  }
  ObjectListUpdate(const ObjectListUpdate&) = delete;
  ObjectListUpdate& operator=(const ObjectListUpdate&) = delete;

private:
  ObjectListView* FView;
};
