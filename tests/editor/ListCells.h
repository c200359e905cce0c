// Reading and selecting the rows of an item view as the user sees them.
#pragma once
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QString>

inline int RowCount(const QAbstractItemView* view) { return view->model()->rowCount(); }

inline QString CellText(const QAbstractItemView* view, int row, int column) {
  return view->model()->index(row, column).data().toString();
}

inline QString ColumnCaption(const QAbstractItemView* view, int column) {
  return view->model()->headerData(column, Qt::Horizontal).toString();
}

inline void SelectRow(QAbstractItemView* view, int row) {
  view->selectionModel()->select(view->model()->index(row, 0),
                                 QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
