/*
 * Holds the rows in FRows and tells the view about them in batches. BeginUpdate and EndUpdate
 * nest, and the outermost EndUpdate announces what changed, as one reset or one insertion at the
 * end. Until then FAnnounced, not the size of FRows, is the row count the view sees.
 */
#include "ObjectList.h"

#include "CodePage.h"

#include <QTreeView>

// The model goes in before the column width, since the columns come from it. Mouse tracking
// delivers moves with no button pressed, which MainTools listens for.
ObjectList::ObjectList(QTreeView* view) : FView(view) {
  view->setModel(this);
  view->setColumnWidth(0, 150);
  view->setRootIsDecorated(false);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setMouseTracking(true);
}

// Tests the view's own hidden flag, so the list counts as visible even while its window is not yet
// on the screen.
bool ObjectList::IsVisible() const { return !FView->isHidden(); }

void ObjectList::BeginUpdate() { ++FUpdates; }

// With 3 rows announced and 5 present, rows 3 to 4 are inserted. A pending reset covers added rows
// too, so it replaces the insertion. FAnnounced changes before the closing call because views ask
// for rowCount during it.
void ObjectList::EndUpdate() {
  if (--FUpdates > 0) return;
  const int rows = static_cast<int>(FRows.size());
  if (FResetting) {
    FAnnounced = rows;
    FResetting = false;
    endResetModel();
  } else if (rows > FAnnounced) {
    beginInsertRows({}, FAnnounced, rows - 1);
    FAnnounced = rows;
    endInsertRows();
  }
}

// Call inside BeginUpdate; a second clear in the same update joins the reset already open.
void ObjectList::BeginReset() {
  if (FResetting) return;
  FResetting = true;
  beginResetModel();
}

// The reset opens before the rows go, as Qt requires views to be told ahead of the change.
void ObjectList::ClearRows() {
  if (FRows.empty() && !FResetting) return;
  BeginUpdate();
  BeginReset();
  FRows.clear();
  EndUpdate();
}

// Outside an update the row is announced at once, one insertion per row.
void ObjectList::AddRow(ObjectListRow row) {
  BeginUpdate();
  FRows.push_back(std::move(row));
  EndUpdate();
}

// A valid parent has no children: the table is flat.
int ObjectList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FAnnounced; }

int ObjectList::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant ObjectList::data(const QModelIndex& index, int role) const {
  // During a reset FRows can be shorter than FAnnounced, so the row is checked against the real
  // size.
  if (!index.isValid() || index.row() >= static_cast<int>(FRows.size())) return {};
  const ObjectListRow& row = FRows[index.row()];
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
      case 0:
        return QString::fromStdString(Cp1251ToUtf8(row.Caption));
      case 1:
        return QString::fromStdString(PositionText(row));
      case 2:
        return QString::fromStdString(SizeText(row));
      default:
        return {};
    }
  }
  if (role == Qt::DecorationRole && index.column() == 0 && row.ImageIndex >= 0 && row.ImageIndex < FPictures.size() &&
      !FPictures[row.ImageIndex].isNull())
    return FPictures[row.ImageIndex];
  return {};
}

QVariant ObjectList::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FCaptions.size())
    return FCaptions[section];
  return QAbstractTableModel::headerData(section, orientation, role);
}

// Takes DisplayRole as well as EditRole; the text table's column captions arrive here through
// SetColumn.
bool ObjectList::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) {
  if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) || section < 0 ||
      section >= FCaptions.size())
    return false;
  FCaptions[section] = value.toString();
  emit headerDataChanged(orientation, section, section);
  return true;
}

TVormObj* ObjectList::EntryOf(int row) const {
  return row >= 0 && row < FAnnounced && row < static_cast<int>(FRows.size()) ? FRows[row].Entry : nullptr;
}

// selectedRows() promises no list order, so the smallest row is sought: 7 and 2 selected give 2.
// With no selection, -1 makes EntryOf answer null.
TVormObj* ObjectList::FirstSelectedEntry() const {
  int first = -1;
  for (const QModelIndex& index : FView->selectionModel()->selectedRows())
    if (first < 0 || index.row() < first) first = index.row();
  return EntryOf(first);
}

// Only column 0 has pictures, so only it is repainted; with no rows there is no range to name.
void ObjectList::SetPictures(const QList<QIcon>& pictures) {
  FPictures = pictures;
  if (FAnnounced > 0) emit dataChanged(index(0, 0), index(FAnnounced - 1, 0), {Qt::DecorationRole});
}
