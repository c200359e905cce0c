// The main window's object list ListView1 as the list control a diagram keeps in step.
#pragma once
#include "ObjectListView.h"

#include <QIcon>
#include <QList>

class QTreeWidget;
class QTreeWidgetItem;

class ObjectList : public ObjectListView {
public:
  explicit ObjectList(QTreeWidget* view) : FView(view) {}

  bool IsVisible() const override;
  void BeginUpdate() override;
  void EndUpdate() override;
  void ClearRows() override;
  void AddRow(const std::string& caption, int imageIndex, const std::string& position,
              const std::string& size, TVormObj* entry) override;

  // The entry a row stands for.
  static TVormObj* EntryOf(const QTreeWidgetItem* row);
  // Pictures by block kind; a kind without one shows none.
  QList<QIcon> Pictures;

private:
  QTreeWidget* FView;
};
