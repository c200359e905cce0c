// An object list that keeps every row it is told, shown as the list is.
#pragma once
#include "ObjectListView.h"

#include <utility>
#include <vector>

class KeptRows : public ObjectListView {
public:
  std::vector<ObjectListRow> Rows;
  bool IsVisible() const override { return true; }
  void BeginUpdate() override {}
  void EndUpdate() override {}
  void ClearRows() override { Rows.clear(); }
  void AddRow(ObjectListRow row) override { Rows.push_back(std::move(row)); }
};
