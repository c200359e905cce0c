#include "ObjectList.h"

#include "CodePage.h"

#include <QTreeWidget>

bool ObjectList::IsVisible() const { return !FView->isHidden(); }

void ObjectList::BeginUpdate() { FView->setUpdatesEnabled(false); }

void ObjectList::EndUpdate() { FView->setUpdatesEnabled(true); }

void ObjectList::ClearRows() { FView->clear(); }

void ObjectList::AddRow(const std::string& caption, int imageIndex, const std::string& position,
                        const std::string& size, TVormObj* entry) {
  auto* row = new QTreeWidgetItem(FView);
  row->setText(0, QString::fromStdString(Cp1251ToUtf8(caption)));
  row->setText(1, QString::fromStdString(position));
  row->setText(2, QString::fromStdString(size));
  if (imageIndex >= 0 && imageIndex < Pictures.size()) row->setIcon(0, Pictures[imageIndex]);
  row->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(entry)));
}

TVormObj* ObjectList::EntryOf(const QTreeWidgetItem* row) {
  return row ? static_cast<TVormObj*>(row->data(0, Qt::UserRole).value<void*>()) : nullptr;
}
