// The list control a diagram keeps in step with its blocks (the main window's object list).
#pragma once
#include <string>

class TVormObj;

class ObjectListView {
public:
  virtual ~ObjectListView() = default;

  virtual bool IsVisible() const = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
  virtual void ClearRows() = 0;
  // One row: caption, picture index, "Position" and "Size" texts, and the entry it stands for.
  virtual void AddRow(const std::string& caption, int imageIndex, const std::string& position,
                      const std::string& size, TVormObj* entry) = 0;
};
