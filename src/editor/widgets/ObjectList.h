// The main window's object list ListView1: the rows a diagram keeps in step, as a table that its
// view asks only for the rows it shows.
#pragma once
#include "ObjectListView.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QStringList>

#include <vector>

class QTreeView;

class ObjectList : public QAbstractTableModel, public ObjectListView {
  Q_OBJECT
public:
  // Sets view up as the object list (report style, read-only, several rows selectable) over
  // these rows.
  explicit ObjectList(QTreeView* view);

  bool IsVisible() const override;
  void BeginUpdate() override;
  void EndUpdate() override;
  void ClearRows() override;
  void AddRow(ObjectListRow row) override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;

  // The entry a row stands for; null outside the rows.
  TVormObj* EntryOf(int row) const;
  // The entry of the first selected row in list order; null when none is selected.
  TVormObj* FirstSelectedEntry() const;
  // Pictures by block kind; a kind without one shows none.
  const QList<QIcon>& Pictures() const { return FPictures; }
  void SetPictures(const QList<QIcon>& pictures);

private:
  // Opens the change of the rows that the outermost update ends.
  void BeginReset();
  QTreeView* FView;
  std::vector<ObjectListRow> FRows;
  // The rows the views know of; rows added after them are announced when the update ends.
  int FAnnounced = 0;
  int FUpdates = 0;
  bool FResetting = false;
  QStringList FCaptions{"Text", "Position", "Size"};
  QList<QIcon> FPictures;
};
