// The object list as a table over a diagram's rows: what its view shows, when the view learns of
// new rows, and which selection survives them.
#include "ChildDLogic.h"
#include "EditorFixture.h"
#include "ListCells.h"
#include "ModelFixture.h"
#include "ObjectList.h"
#include "Vorm.h"

#include <QPixmap>
#include <QSignalSpy>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

QIcon Filled(QColor colour) {
  QPixmap p(16, 16);
  p.fill(colour);
  return QIcon(p);
}

// Reads the picture through the model's decoration role, not from the painted widget, and samples
// the centre of the 16 by 16 image, so one pixel stands for an icon filled with one colour.
QRgb PictureColour(const QAbstractItemView* view, int row) {
  return view->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>().pixmap(16, 16).toImage().pixel(8, 8);
}

// Members are destroyed in reverse order: the diagram goes first, while the list it was given
// still exists, and the list goes before its view. Keep this order when adding members.
struct ListedDiagram : ::testing::Test {
  QTreeView View;
  ObjectList List{&View};
  TVorm Diagram{&List};

  void SetUp() override {
    View.resize(300, 200);
    View.show();
  }
};

TEST_F(ListedDiagram, RowsShowTheBlocksAsTheyStoodWhenListed) {
  QList<QIcon> pictures(10);
  pictures[bkSquare] = Filled(Qt::red);
  pictures[bkEllipse] = Filled(Qt::blue);
  List.SetPictures(pictures);
  TVormObj* a = AddBlock(Diagram, bkEllipse, {10, 20, 110, 70}, "first\r\nsecond");
  TVormObj* p = AddBlock(Diagram, bkPoint, {5, 5, 5, 5});
  AddLink(Diagram, a, p);
  AddBlock(Diagram, bkText, {0, 0, 4, 3}, "\xcf\xf0\xe8\xe2\xe5\xf2");  // "Привет" in Windows-1251

  EXPECT_EQ(ColumnCaption(&View, 0), "Text");
  EXPECT_EQ(ColumnCaption(&View, 1), "Position");
  EXPECT_EQ(ColumnCaption(&View, 2), "Size");
  // Four objects were added, yet there are two rows: the point and the link get none. Row numbers
  // therefore differ from the order of adding, and the text block, added last, is row 1.
  ASSERT_EQ(RowCount(&View), 2);
  // Only the part of the text before the line break is shown.
  EXPECT_EQ(CellText(&View, 0, 0), "first");
  EXPECT_EQ(CellText(&View, 0, 1), "(10, 20)");
  // The size is worked out from the rectangle's corners: 110 - 10 = 100 wide and 70 - 20 = 50
  // high.
  EXPECT_EQ(CellText(&View, 0, 2), "(100, 50)");
  EXPECT_EQ(CellText(&View, 1, 0), "Привет");
  EXPECT_EQ(PictureColour(&View, 0), QColor(Qt::blue).rgb());
  // The picture list has ten places but only two were filled. The empty icon at bkText must come
  // back as no value at all, not as a blank icon.
  EXPECT_TRUE(View.model()->index(1, 0).data(Qt::DecorationRole).isNull()) << "Text has no picture here";
  EXPECT_EQ(List.EntryOf(0), a);

  // A row keeps its texts until the list is filled again; the pictures are the list's own.
  a->AsBlock()->Data.Text = "renamed";
  a->AsBlock()->Data.Rect = {0, 0, 1, 1};
  pictures[bkEllipse] = Filled(Qt::green);
  QSignalSpy changed(&List, &QAbstractItemModel::dataChanged);
  List.SetPictures(pictures);
  // New pictures are announced as a change of data, not as a reset, so the rows and their stored
  // texts stay while the view repaints.
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(CellText(&View, 0, 0), "first");
  EXPECT_EQ(CellText(&View, 0, 1), "(10, 20)");
  EXPECT_EQ(PictureColour(&View, 0), QColor(Qt::green).rgb());
  Diagram.FillListView();
  EXPECT_EQ(CellText(&View, 0, 0), "renamed");
  EXPECT_EQ(CellText(&View, 0, 2), "(1, 1)");

  EXPECT_TRUE(View.model()->setHeaderData(2, Qt::Horizontal, "Размеры"));
  EXPECT_EQ(ColumnCaption(&View, 2), "Размеры");
  // The columns are 0 to 2, so a caption for column 3 is refused.
  EXPECT_FALSE(View.model()->setHeaderData(3, Qt::Horizontal, "none"));
}

TEST_F(ListedDiagram, TheViewLearnsOfABatchOfRowsOnceAndKeepsItsSelectionWhenRowsAreAdded) {
  for (int i = 0; i < 3; ++i) AddBlock(Diagram, bkSquare, {i, 0, i + 10, 10}, "b" + std::to_string(i));
  SelectRow(&View, 1);
  QSignalSpy inserted(&List, &QAbstractItemModel::rowsInserted);
  QSignalSpy reset(&List, &QAbstractItemModel::modelReset);

  // Pasting adds its rows after the others: the selection stays where it was.
  TVorm clipboard;
  for (int i = 0; i < 100; ++i) AddBlock(clipboard, bkSquare, {i, 20, i + 5, 25}, "c");
  // The clipboard's 100 blocks join the 3 already listed. They must arrive as one insertion: a
  // reset would lose the selected row, and 100 separate insertions would make the view work 100
  // times.
  Diagram.AddCopy(clipboard, {0, 100}, nullptr);
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(reset.count(), 0);
  EXPECT_EQ(RowCount(&View), 103);
  ASSERT_EQ(View.selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(View.selectionModel()->selectedRows()[0].row(), 1);

  // Reading a file replaces every row at once and drops the selection, as filling the list does.
  TMemoryStream saved;
  Diagram.SaveToStream(saved);
  inserted.clear();
  Diagram.LoadFromStream(saved);
  EXPECT_EQ(inserted.count(), 0);
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(RowCount(&View), 103);
  EXPECT_TRUE(View.selectionModel()->selectedRows().isEmpty());
  // After loading, the rows must point at the objects the diagram holds now. The last of the 103
  // rows is checked, index 102.
  EXPECT_EQ(List.EntryOf(102), Diagram.GetItem(102));

  // Clearing a list that holds nothing tells the view nothing.
  Diagram.Clear();
  // Loading caused the first reset and the first Clear the second. This Clear finds no rows, so
  // the count stays at 2.
  Diagram.Clear();
  EXPECT_EQ(reset.count(), 2);
  EXPECT_EQ(RowCount(&View), 0);
}

TEST_F(ListedDiagram, RowsAddedInsideAnUpdateReachTheViewWhenTheOutermostEnds) {
  QSignalSpy inserted(&List, &QAbstractItemModel::rowsInserted);
  {
    // The two updates are nested on purpose. The inner one ends first and must not release its
    // row, since the outer one is still open; the outer one's end reports both rows as a single
    // insertion.
    ObjectListUpdate outer(&List);
    {
      ObjectListUpdate inner(&List);
      AddBlock(Diagram, bkSquare, {0, 0, 10, 10}, "a");
    }
    AddBlock(Diagram, bkSquare, {0, 0, 10, 10}, "b");
    // The diagram already holds two blocks here, but the view is still told of none, so code
    // inside an update can't count on the row count.
    EXPECT_EQ(RowCount(&View), 0);
    EXPECT_EQ(inserted.count(), 0);
  }
  EXPECT_EQ(RowCount(&View), 2);
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_EQ(CellText(&View, 1, 0), "b");
}

TEST(ListedDocument, CommandsThatAddManyRowsTellTheViewOnce) {
  QTreeView view;
  ObjectList list(&view);
  view.show();
  FakeChildDHost host;
  FakeServices services;
  ChildDLogic doc(host, services, {nullptr, &list, "Courier New", 0xC0C0C0});
  doc.FormShow(400, 300);
  for (int i = 0; i < 50; ++i) AddBlock(*doc.FVorm, bkSquare, {i * 20, 0, i * 20 + 10, 10}, "b");
  // The spies start after the first 50 blocks are added, so only the commands below are counted.
  QSignalSpy inserted(&list, &QAbstractItemModel::rowsInserted);
  QSignalSpy reset(&list, &QAbstractItemModel::modelReset);

  doc.SelectAll();
  // Duplicating takes the list from 50 rows to 100 and pasting the 50 copied blocks takes it to
  // 150, with one insertion signal for each command.
  doc.DuplicateSelection();
  EXPECT_EQ(inserted.count(), 1);
  doc.CopySelection();
  doc.PasteClipboard();
  EXPECT_EQ(inserted.count(), 2);
  EXPECT_EQ(RowCount(&view), 150);
  EXPECT_EQ(reset.count(), 0);
  // Undo replaces every row in one change.
  doc.SwapUndo();
  // Undo takes back the paste alone, from 150 rows to 100. It shows up as a reset, so the
  // insertion count stays at 2.
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(inserted.count(), 2);
  EXPECT_EQ(RowCount(&view), 100);
}

TEST_F(ListedDiagram, TheFirstSelectedRowIsTheFirstInListOrder) {
  TVormObj* a = AddBlock(Diagram, bkSquare, {0, 0, 10, 10}, "a");
  AddBlock(Diagram, bkSquare, {0, 0, 10, 10}, "b");
  EXPECT_EQ(List.FirstSelectedEntry(), nullptr);
  // Row 1 is picked before row 0, so an answer that went by the order of picking would fail.
  SelectRow(&View, 1);
  SelectRow(&View, 0);
  EXPECT_EQ(List.FirstSelectedEntry(), a);
  // Two rows are listed, so index 2 is just past the end and gives null instead of reading beyond
  // the rows.
  EXPECT_EQ(List.EntryOf(2), nullptr);
}

TEST_F(ListedDiagram, AHiddenListStillTakesTheRowsTheDiagramAdds) {
  View.hide();
  EXPECT_FALSE(List.IsVisible());
  AddBlock(Diagram, bkSquare, {0, 0, 10, 10}, "a");
  EXPECT_EQ(RowCount(&View), 1);
  Diagram.GetItem(0)->AsBlock()->Data.Text = "b";
  // While the list is hidden this call leaves the rows as they are: the block's text is now \"b\",
  // but the cell still says \"a\". Adding a block, as above, does reach a hidden list.
  Diagram.FillListView();
  EXPECT_EQ(CellText(&View, 0, 0), "a");
}

}  // namespace
