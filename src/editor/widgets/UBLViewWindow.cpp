/*
 * Builds a modal dialog around a list and a context menu, and hands what the user does to a logic
 * object that drives the window back through UBLViewHost. A menu action reaches its handler
 * through the one connection made in AddItem, showing the window runs FormShow, and closing it
 * asks FormCloseQuery first. ShowRows fills the list, and SelectedRows answers with positions in
 * the rows last shown.
 */
#include "UBLViewWindow.h"

#include "CodePage.h"
#include "CommandErrors.h"
#include "Errors.h"
#include "Pictures.h"

#include <QAction>
#include <QHeaderView>
#include <QImage>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// The logic gets this window while EnhListView1 is still null, so its constructor must not call
// ShowRows or SelectedRows.
TUBLView::TUBLView(MainFormLogic& main, MainFormHost& mainHost, const std::string& listFileName, QWidget* parent)
    : QDialog(parent), FLogic(std::make_unique<UBLViewLogic>(*this, main, mainHost, listFileName)) {
  setObjectName("UBLView");
  setWindowTitle("List of user blocks");
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  EnhListView1 = new QTreeWidget;
  EnhListView1->setObjectName("EnhListView1");
  EnhListView1->setColumnCount(2);
  EnhListView1->setHeaderLabels({"Name", "ID"});
  EnhListView1->setColumnWidth(0, 100);
  EnhListView1->setColumnWidth(1, 150);
  EnhListView1->setRootIsDecorated(false);
  EnhListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  EnhListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  EnhListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  EnhListView1->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(EnhListView1);
  resize(300, 260);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  QMenu* import = PopupMenu1->addMenu("Import block");
  import->setObjectName("Importblock1");
  AddItem(import, "fromtextfile1", "from text file", &UBLViewLogic::fromtextfile1Click);
  AddItem(import, "frombinaryfile1", "from binary file", &UBLViewLogic::frombinaryfile1Click);
  QAction* remove = AddItem(PopupMenu1, "Deleteblock1", "Delete block", &UBLViewLogic::Deleteblock1Click);
  remove->setShortcut(QKeySequence(Qt::Key_Delete));
  // The shortcut works while the window is open, without the menu.
  addAction(remove);
  AddItem(PopupMenu1, "Saveblocklist1", "Save list of block ", &UBLViewLogic::Saveblocklist1Click);
  AddItem(PopupMenu1, "Exportblockstobinaryfile1", "Export blocks to binary file",
          &UBLViewLogic::Exportblockstobinaryfile1Click);
  // A scroll area reports the point in its viewport's coordinates; mapping from the list itself
  // would open the menu too high by the header's height.
  connect(EnhListView1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(EnhListView1->viewport()->mapToGlobal(at)); });
}

TUBLView::~TUBLView() = default;

// The handler is a member pointer, called on FLogic when the action triggers. Names must differ,
// as a repeated one would replace the earlier action that Action finds.
QAction* TUBLView::AddItem(QMenu* menu, const char* name, const char* caption, void (UBLViewLogic::*handler)()) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(name);
  connect(item, &QAction::triggered, this, Guarded([this, handler] { (FLogic.get()->*handler)(); }));
  FActions[name] = item;
  return item;
}

QAction* TUBLView::Action(const QString& name) const {
  const auto it = FActions.find(name);
  return it == FActions.end() ? nullptr : it->second;
}

// Clearing deletes the old items, and the selection goes with them. Captions are converted from
// code page 1251, while keys are taken as UTF-8 as they stand.
void TUBLView::ShowRows(const std::vector<UBLRow>& rows, const std::vector<TPixelImage>& pictures) {
  EnhListView1->clear();
  QList<QTreeWidgetItem*> items;
  for (const UBLRow& row : rows) {
    auto* item = new QTreeWidgetItem({QString::fromStdString(Cp1251ToUtf8(row.Caption)), QString::fromStdString(row.Key)});
    // An index outside pictures means no icon: with 3 pictures, 0 to 2 show one, and -1 or 3 leave
    // the row plain.
    if (row.Picture >= 0 && row.Picture < static_cast<int>(pictures.size())) item->setIcon(0, PictureIcon(pictures[row.Picture]));
    items << item;
  }
  EnhListView1->addTopLevelItems(items);
}

// Rows come in the order the selection model holds them, which need not be top to bottom.
std::vector<int> TUBLView::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : EnhListView1->selectionModel()->selectedRows()) rows.push_back(index.row());
  return rows;
}

// Larger pictures are cropped to their top left corner, not scaled: 40 by 10 gives 16 by 10. A
// file that is missing or cannot be decoded raises EFOpenError.
TPixelImage TUBLView::LoadPicture(const std::string& fileName) {
  const QImage image(QString::fromStdString(fileName));
  if (image.isNull()) throw EFOpenError(fileName);
  TPixelImage picture(std::min(image.width(), 16), std::min(image.height(), 16));
  // The mask drops the alpha byte, so 0x80FF0000 is stored as 0xFF0000.
  for (int y = 0; y < picture.Height; ++y)
    for (int x = 0; x < picture.Width; ++x) picture.SetPixel(x, y, image.pixel(x, y) & 0xFFFFFF);
  return picture;
}

void TUBLView::showEvent(QShowEvent* event) {
  RunGuarded([this] { FLogic->FormShow(); });
  QDialog::showEvent(event);
}

// Returning before QDialog::done keeps the window open. A window that is not visible finishes
// without asking.
void TUBLView::done(int result) {
  // Escape, the close button and closing by code all come here, and all ask first.
  if (isVisible() && !RunGuarded([this] { return FLogic->FormCloseQuery(); })) return;
  QDialog::done(result);
}
