// The main window's file commands on real windows offscreen, with dialogs that answer as told.
#include "ChildDForm.h"
#include "ListCells.h"
#include "EditorFixture.h"
#include "Func.h"
#include "LoadFile.h"
#include "Main.h"
#include "Types.h"
#include "RasterCanvas.h"

#include <QComboBox>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace {

// Runs the commands of a real TMainForm and its MainFormLogic, and checks the windows, files,
// messages and action states that result. Each test gets a fresh form bound to FakeDialogs, which
// hands out the answers queued in it and records the requests and messages it receives, and a
// TempFolder for the diagrams. A typical test writes files, queues answers, runs a command and
// then looks at the document or loads the file again into a separate TVorm. Where a window has
// been closed, Settle() runs before windows, actions or rows are looked at.
class FileCommands : public ::testing::Test {
protected:
  FakeDialogs Dialogs;
  // Form takes a reference to Dialogs and Logic comes from Form, so the three have to be declared
  // in this order.
  TMainForm Form{Dialogs};
  MainFormLogic& Logic = Form.Logic();
  TempFolder Folder;

  void SetUp() override { Form.show(); }
  // The order is that of DocumentWindows(), with the most recently active window first, so the
  // newest window leads the expected lists.
  std::vector<std::string> Captions() {
    std::vector<std::string> captions;
    for (ChildDLogic* d : Form.DocumentWindows()) captions.push_back(d->Caption());
    return captions;
  }
  // Returns the texts of the recent files in the File menu. FileItemClick() fills them in, and
  // they are recognised by their place alone: whatever stands between the Export and Exit items
  // and is not a separator.
  std::vector<std::string> RecentItems() {
    Form.FileItemClick();
    std::vector<std::string> items;
    bool after = false;
    for (QAction* a : Form.FileItem->actions()) {
      if (a == Form.Action("FileExitItem")) break;
      if (after && !a->isSeparator()) items.push_back(a->text().toStdString());
      // Set after the test above, so that the Export item itself is not collected.
      if (a == Form.Action("FileExportItem")) after = true;
    }
    return items;
  }
  int WindowCount() { return static_cast<int>(Form.MdiArea()->subWindowList().size()); }
};

}  // namespace

// The number is the count of open windows plus one, not a running counter. With №1 and №2 open and
// №1 closed, one window is left, so the next is №2 again and two windows share a caption.
TEST_F(FileCommands, NewNumbersByTheWindowsOpen) {
  Logic.FileNewItemClick();
  Logic.FileNewItemClick();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Block-diagram №2", "Block-diagram №1"}));
  // The most recently active window is listed first, so the last entry is №1.
  ChildDLogic* first = Form.DocumentWindows().back();
  Form.CloseDocument(*first);
  Settle();
  Logic.FileNewItemClick();
  EXPECT_EQ(Form.ActiveDocument()->Caption(), "Block-diagram №2");
  EXPECT_EQ(Form.ActiveDocument()->FScale, 2);
  EXPECT_TRUE(Form.ActiveDocument()->FFileName.empty());
}

// Opening a path that is already shown must bring that window forward without reading the file
// again. A second window b is opened in between, so that a has to come back to the front.
TEST_F(FileCommands, OpeningAPathTwiceShowsTheWindowAgain) {
  const std::string a = Folder.Path("a.qvd"), b = Folder.Path("b.qvd");
  WriteDiagram(a, {"one", "two"});
  WriteDiagram(b, {"three"});
  Logic.OpenFile(a);
  ChildDLogic* docA = Form.ActiveDocument();
  ASSERT_NE(docA, nullptr);
  EXPECT_EQ(BlockTexts(*docA->FVorm), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(docA->FFileName, a);
  EXPECT_FALSE(docA->FModified);
  docA->FModified = true;  // unsaved changes are not thrown away by a second open
  Logic.OpenFile(b);
  EXPECT_NE(Form.ActiveDocument(), docA);
  Logic.OpenFile(a);
  // The same object, not merely an equal document: a reload into a new window would give another
  // pointer and lose the changed state checked next.
  EXPECT_EQ(Form.ActiveDocument(), docA);
  EXPECT_TRUE(docA->FModified);
  EXPECT_EQ(WindowCount(), 2);
  EXPECT_TRUE(Logic.FRecentFiles.empty()) << "opening never adds to the recent files";
}

TEST_F(FileCommands, FilesThatDoNotLoadLeaveNoWindowAndSaySo) {
  const std::string head = "FileFlorivantEditorV";
  // The count of 2 keeps the NULs, which a plain literal would lose at the first one. Together
  // this makes three zero bytes followed by eight bytes of value 5.
  const std::string block = std::string("\0\0", 2) + '\0' + std::string(8, '\x05');
  // The files range from one wrong letter in the head, over a head cut short and no bytes at all,
  // to a whole head with nothing after it. v1 and v4 carry the same bytes and differ in the
  // version digit.
  const struct {
    const char* name;
    std::string bytes;
  } files[] = {
      {"wrong.qvd", "FileFlorivantEditorX2"},
      {"short.qvd", "FileFlorivant"},
      {"empty.qvd", ""},
      {"broken.qvd", head + "2" + '\x01' + std::string(13, '\x05')},
      {"no version.qvd", head},
      {"v1.qvd", head + "1" + block},
      {"v4.qvd", head + "4" + block},
  };
  for (const auto& f : files) WriteBytes(Folder.Path(f.name), f.bytes);
  // The Open command, the plug-ins' LoadFile and the command line and hand-over, which open
  // through the main window, alike.
  const std::function<void(const std::string&)> opens[] = {
      [&](const std::string& path) {
        // The outer braces are the queue of dialog answers, the inner ones the files chosen in one
        // dialog.
        Dialogs.OpenAnswers = {{path}};
        Logic.FileOpenItemClick();
      },
      [](const std::string& path) { LoadFile(path.c_str()); },
      [&](const std::string& path) { Form.OpenFile(path); },
  };
  // Three ways to open times eight names, the seven files and one that was never written, give 24
  // failures that must all look the same to the user.
  for (const auto& open : opens) {
    std::vector<std::string> names{"missing.qvd"};
    for (const auto& f : files) names.push_back(f.name);
    for (const std::string& name : names) {
      // Cleared before each opening, so that the count of one below means one message for each
      // failure, not one in total.
      Dialogs.Messages.clear();
      open(Folder.Path(name));
      EXPECT_EQ(WindowCount(), 0) << name;
      // An assertion that ends the test, because the lines below index the first message.
      ASSERT_EQ(Dialogs.Messages.size(), 1u) << name;
      EXPECT_EQ(Dialogs.Messages[0].Text, "Can not load file");
      EXPECT_EQ(Dialogs.Messages[0].Caption, "Quendrel.");
      EXPECT_EQ(Dialogs.Messages[0].Icon, MsgIcon::Exclamation);
      EXPECT_EQ(Dialogs.Messages[0].Buttons, MsgButtons::Ok);
    }
  }
  // The next file of the same batch still opens.
  WriteDiagram(Folder.Path("good.qvd"), {"kept"});
  // One dialog answer with two files, the bad one first: a command that gave up at the first
  // failure would leave no window.
  Dialogs.OpenAnswers = {{Folder.Path("v4.qvd"), Folder.Path("good.qvd")}};
  Logic.FileOpenItemClick();
  ASSERT_EQ(WindowCount(), 1);
  EXPECT_EQ(BlockTexts(*Form.ActiveDocument()->FVorm), (std::vector<std::string>{"kept"}));
}

TEST_F(FileCommands, OpenCommandOpensEachChosenFileAndRemembersTheFolder) {
  const std::string a = Folder.Path("a.qvd"), b = Folder.Path("b.qvd");
  WriteDiagram(a, {"a"});
  WriteDiagram(b, {"b"});
  Logic.FLastDir = "/start";
  // A single answer holding both files. The second call below finds the queue empty, which stands
  // for a cancelled dialog.
  Dialogs.OpenAnswers = {{a, b}};
  Logic.FileOpenItemClick();
  ASSERT_EQ(Dialogs.OpenRequests.size(), 1u);
  EXPECT_EQ(Dialogs.OpenRequests[0].InitialDir, "/start");
  // The files are opened in the order chosen, so b ends up active and is listed first.
  EXPECT_EQ(Captions(), (std::vector<std::string>{b, a}));
  EXPECT_EQ(Logic.FLastDir, Folder.Root().string());
  Logic.FileOpenItemClick();  // cancelled
  EXPECT_EQ(WindowCount(), 2);
}

TEST_F(FileCommands, SaveWritesTheFileAndReloadsTheSame) {
  const std::string a = Folder.Path("a.qvd");
  WriteDiagram(a, {"one"});
  Logic.OpenFile(a);
  ChildDLogic* doc = Form.ActiveDocument();
  AddBlock(*doc->FVorm, bkEllipse, {100, 100, 180, 140}, "added");
  doc->FModified = true;
  Logic.FileSaveItemClick();
  EXPECT_FALSE(doc->FModified);
  // It is saving that puts a path on the recent list; opening the file above did not.
  EXPECT_EQ(Logic.FRecentFiles, (std::vector<std::string>{a}));
  // Read back from disk into a separate TVorm, so the check does not rest on what the open window
  // holds in memory.
  TVorm reread;
  ASSERT_TRUE(reread.LoadFromFile(a));
  EXPECT_EQ(BlockTexts(reread), (std::vector<std::string>{"one", "added"}));
  EXPECT_EQ(reread.GetItem(1)->AsBlock()->Data.Rect, (TRect{100, 100, 180, 140}));
}

// A new document has an empty FFileName, so Save has no path to write to and must ask for one,
// offering the caption as the name.
TEST_F(FileCommands, SaveOfANewDocumentGoesThroughSaveAs) {
  Logic.FLastDir = Folder.Root().string();
  Logic.FileNewItemClick();
  ChildDLogic* doc = Form.ActiveDocument();
  doc->FModified = true;
  // An empty optional is the user cancelling the dialog.
  Dialogs.SaveAnswers = {std::nullopt};
  Logic.FileSaveItemClick();
  ASSERT_EQ(Dialogs.SaveRequests.size(), 1u);
  // Refers into the list of recorded requests, so it is read here, before the second Save As below
  // adds another and may move them.
  const SaveFileRequest& r = Dialogs.SaveRequests[0];
  EXPECT_EQ(r.Filter, "Block-diagrams files  (*.qvd)|*.qvd|All files (*.*)|*.*");
  EXPECT_EQ(r.FileName, "Block-diagram №1");
  EXPECT_EQ(r.InitialDir, Folder.Root().string());
  EXPECT_EQ(r.DefaultExt, ".qvd");
  EXPECT_TRUE(doc->FModified) << "a cancelled Save As changes nothing";
  EXPECT_EQ(doc->Caption(), "Block-diagram №1");

  const std::string target = (Folder.Root() / "sub" / "new.qvd").string();
  // The folder has to exist already: saving does not create it, as the test of a failed save
  // shows.
  std::filesystem::create_directories(Folder.Root() / "sub");
  Dialogs.SaveAnswers = {SaveFileAnswer{target, 1}};
  Logic.FileSaveItemClick();
  EXPECT_FALSE(doc->FModified);
  EXPECT_EQ(doc->Caption(), target);
  EXPECT_EQ(doc->FFileName, target);
  // The title of the real window has to follow the caption kept in the logic.
  EXPECT_EQ(Form.MdiArea()->currentSubWindow()->windowTitle().toStdString(), target);
  EXPECT_EQ(Logic.FLastDir, (Folder.Root() / "sub").string());
  EXPECT_EQ(Logic.FRecentFiles, (std::vector<std::string>{target}));
  TVorm reread;
  EXPECT_TRUE(reread.LoadFromFile(target));
}

// The folder in the path does not exist, so the write throws, and the exception passes through the
// command to the caller. The modified flag, caption, file name and recent list may change only
// once the write has succeeded; otherwise the user would see a document marked as saved that is on
// no disk.
TEST_F(FileCommands, AFailedSaveRaisesAndKeepsTheDocumentAsItWas) {
  Logic.FileNewItemClick();
  ChildDLogic* doc = Form.ActiveDocument();
  doc->FModified = true;
  const std::string target = Folder.Path("no/such/folder/x.qvd");
  Dialogs.SaveAnswers = {SaveFileAnswer{target, 1}};
  EXPECT_THROW(Logic.FileSaveAsItemClick(), std::exception);
  EXPECT_TRUE(doc->FModified);
  EXPECT_EQ(doc->Caption(), "Block-diagram №1");
  EXPECT_TRUE(doc->FFileName.empty());
  EXPECT_TRUE(Logic.FRecentFiles.empty());
}

TEST_F(FileCommands, SaveKeepsAnExistingFileWhenItCannotWrite) {
  const std::string a = Folder.Path("a.qvd");
  WriteDiagram(a, {"kept"});
  Logic.OpenFile(a);
  ChildDLogic* doc = Form.ActiveDocument();
  doc->FModified = true;
  // No file may grow, so the write fails for every user, root included.
  rlimit limit{};
  // The limit belongs to the whole process, so the old one is kept and must be put back before the
  // test ends, or later tests could not write their files.
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit kept = limit;
  // Only the soft limit is lowered. A process without privileges may raise that again up to the
  // hard limit, but could not undo a lowered hard limit.
  limit.rlim_cur = 0;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  // By default this signal ends the process when a write passes the limit. Ignored, it lets the
  // write fail with an error that the save can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  // EXPECT and not ASSERT: a failure here must still reach the lines that restore the signal
  // handler and the limit.
  EXPECT_THROW(Logic.FileSaveItemClick(), std::exception);
  std::signal(SIGXFSZ, oldHandler);
  ::setrlimit(RLIMIT_FSIZE, &kept);
  // A save that emptied the file before writing would fail here, since the old contents would be
  // gone.
  TVorm reread;
  ASSERT_TRUE(reread.LoadFromFile(a));
  EXPECT_EQ(BlockTexts(reread), (std::vector<std::string>{"kept"}));
}

TEST_F(FileCommands, RecentFilesListTheFirstFiveAndKeepTheirPlace) {
  // Seven entries, two more than the menu shows. None of these files is created, so listing them
  // does not depend on their being there.
  for (int i = 1; i <= 7; ++i) Logic.FRecentFiles.push_back("/r/f" + std::to_string(i) + ".qvd");
  EXPECT_EQ(RecentItems(), (std::vector<std::string>{"&1: /r/f1.qvd", "&2: /r/f2.qvd", "&3: /r/f3.qvd",
                                                     "&4: /r/f4.qvd", "&5: /r/f5.qvd"}));
  // Rebuilt each time the menu opens, never piling up.
  EXPECT_EQ(RecentItems().size(), 5u);

  // Saving a file already listed, in other letter case, keeps the list as it was.
  const std::string upper = Folder.Path("A.qvd");
  // On a file system that tells letter case apart, a.qvd and A.qvd are two files, but the recent
  // list counts them as one and keeps the spelling it had.
  Logic.FRecentFiles = {Folder.Path("a.qvd")};
  Logic.FileNewItemClick();
  Dialogs.SaveAnswers = {SaveFileAnswer{upper, 1}};
  Logic.FileSaveAsItemClick();
  EXPECT_EQ(Logic.FRecentFiles, (std::vector<std::string>{Folder.Path("a.qvd")}));
  Logic.FRecentFiles.clear();
  EXPECT_TRUE(RecentItems().empty());
}

// A click on a recent file goes its own way: unlike OpenFile() it does not look for a window
// already showing the path, and a file that fails to load is dropped from the list.
TEST_F(FileCommands, RecentFileOpensASecondWindowOrReportsAMissingOne) {
  // The blank in the name shows that the whole path is recovered from the caption, not just its
  // first word.
  const std::string a = Folder.Path("a b.qvd");
  WriteDiagram(a, {"x"});
  Logic.OpenFile(a);
  Logic.FRecentFiles = {a, Folder.Path("gone.qvd")};
  // Taken once, before the clicks, because QuickOpenClick() is given the caption text and the list
  // itself changes below.
  const std::vector<std::string> items = Logic.RecentFileCaptions();
  Logic.QuickOpenClick(items[0]);
  EXPECT_EQ(WindowCount(), 2) << "no search for a window that shows the path";
  EXPECT_EQ(Form.ActiveDocument()->FFileName, a);
  EXPECT_EQ(BlockTexts(*Form.ActiveDocument()->FVorm), (std::vector<std::string>{"x"}));
  EXPECT_TRUE(Dialogs.Messages.empty());

  Logic.QuickOpenClick(items[1]);
  EXPECT_EQ(WindowCount(), 2);
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  EXPECT_EQ(Dialogs.Messages[0].Text, "Can not load file");
  EXPECT_EQ(Dialogs.Messages[0].Caption, "Quendrel.");
  EXPECT_EQ(Dialogs.Messages[0].Icon, MsgIcon::Exclamation);
  // The path that could not be loaded is gone, the good one stays.
  EXPECT_EQ(Logic.FRecentFiles, (std::vector<std::string>{a}));
}

// Cancel keeps the window, Yes writes the file and closes, No closes and leaves the file as it
// was. Each answer is queued just before the close that uses it up.
TEST_F(FileCommands, ClosingAskAboutChangesYesNoCancel) {
  const std::string a = Folder.Path("a.qvd");
  WriteDiagram(a, {"a"});
  Logic.OpenFile(a);
  ChildDLogic* doc = Form.ActiveDocument();
  AddBlock(*doc->FVorm, bkSquare, {0, 0, 10, 10}, "new");
  doc->FModified = true;

  Dialogs.Answers = {MsgResult::Cancel};
  Logic.FileCloseItemClick();
  Settle();
  EXPECT_EQ(WindowCount(), 1);

  Dialogs.Answers = {MsgResult::Yes};
  Logic.FileCloseItemClick();
  Settle();
  EXPECT_EQ(WindowCount(), 0);
  // Used for both readings below; loading replaces what it held, so the counts do not add up from
  // one to the next.
  TVorm reread;
  ASSERT_TRUE(reread.LoadFromFile(a));
  EXPECT_EQ(BlockTexts(reread), (std::vector<std::string>{"a", "new"}));

  Logic.OpenFile(a);
  doc = Form.ActiveDocument();
  AddBlock(*doc->FVorm, bkSquare, {0, 0, 10, 10}, "dropped");
  doc->FModified = true;
  Dialogs.Answers = {MsgResult::No};
  Logic.FileCloseItemClick();
  Settle();
  EXPECT_EQ(WindowCount(), 0);
  ASSERT_TRUE(reread.LoadFromFile(a));
  // Still "a" and "new" from the save before: the block added under No never reached the file.
  EXPECT_EQ(BlockTexts(reread).size(), 2u);
  // One question for each of the three closes, and none from the loads in between.
  EXPECT_EQ(Dialogs.Messages.size(), 3u);
}

// The query asks window by window and ends at the first Cancel, with no window closed. What was
// answered Yes before that has already been saved.
TEST_F(FileCommands, ShutdownAsksEachModifiedWindowAndStopsAtCancel) {
  const std::string a = Folder.Path("a.qvd"), b = Folder.Path("b.qvd"), c = Folder.Path("c.qvd");
  WriteDiagram(a, {"a"});
  WriteDiagram(b, {"b"});
  WriteDiagram(c, {"c"});
  Logic.OpenFile(a);
  Logic.OpenFile(b);
  Logic.OpenFile(c);
  for (ChildDLogic* d : Form.DocumentWindows())
    if (d->Caption() != b) d->FModified = true;
  // Most recently active first: c is asked, b is not modified, a cancels.
  Dialogs.Answers = {MsgResult::Yes, MsgResult::Cancel};
  EXPECT_FALSE(Logic.FormCloseQuery());
  ASSERT_EQ(Dialogs.Messages.size(), 2u);
  EXPECT_EQ(Dialogs.Messages[0].Text, "Save changes into " + c + "?");
  EXPECT_EQ(Dialogs.Messages[1].Text, "Save changes into " + a + "?");
  EXPECT_EQ(WindowCount(), 3);

  // c was saved in the first round and is no longer modified, so one No, for a, is enough to let
  // the query through.
  Dialogs.Answers = {MsgResult::No};
  EXPECT_TRUE(Logic.FormCloseQuery());
}

TEST_F(FileCommands, ObjectListShowsTheActiveDiagramsBlocks) {
  const std::string a = Folder.Path("a.qvd"), b = Folder.Path("b.qvd");
  // The text has two lines, of which the list shows the first.
  WriteDiagram(a, {"first\r\nline", "second"});
  WriteDiagram(b, {"other"});
  Form.ToolButtonListClick();
  Logic.OpenFile(a);
  Logic.OpenFile(b);
  // Opening a again makes its window active without loading it anew, and the list has to go back
  // from b's single row to a's two.
  Logic.OpenFile(a);
  Settle();
  ASSERT_EQ(RowCount(Form.ListView1), 2);
  EXPECT_EQ(CellText(Form.ListView1, 0, 0).toStdString(), "first");
  EXPECT_EQ(CellText(Form.ListView1, 0, 1).toStdString(), "(10, 10)");
  EXPECT_EQ(CellText(Form.ListView1, 0, 2).toStdString(), "(80, 20)");
  // A window that closes takes its rows with it.
  Form.CloseDocument(*Form.ActiveDocument());
  Settle();
  // With a closed, b becomes the active window and its one block fills the list.
  ASSERT_EQ(RowCount(Form.ListView1), 1);
  EXPECT_EQ(CellText(Form.ListView1, 0, 0).toStdString(), "other");
}

TEST_F(FileCommands, DoubleClickOnARowCentresTheViewOnItsBlock) {
  Logic.FileNewItemClick();
  ChildDLogic* doc = Form.ActiveDocument();
  // Far outside the first view, so the origin has to move for the block to be seen. Its centre is
  // (5050, 6020).
  AddBlock(*doc->FVorm, bkSquare, {5000, 6000, 5100, 6040}, "far");
  Form.ToolButtonListClick();
  ASSERT_EQ(RowCount(Form.ListView1), 1);
  SelectRow(Form.ListView1, 0);
  Form.ListView1DblClick();
  // Half the drawing area, times 0.5 because a new window has scale 2, gives half the view in
  // diagram units. An area of 400 by 300 pixels would give (100, 75), and so an origin of (4950,
  // 5945).
  const TPoint half = ScalePoint(SubPoints(MidPoint(doc->FAreaTopLeft, doc->FAreaBottomRight), doc->FAreaTopLeft), 0.5L);
  EXPECT_EQ(doc->FOrigin, (TPoint{5050 - half.X, 6020 - half.Y}));
  // The row is selected in the list alone; centring on a block does not select it in the diagram.
  EXPECT_TRUE(doc->FSelection.empty());
}

TEST_F(FileCommands, MenusCarryTheirCaptionsAndShortcuts) {
  // Captions are compared letter for letter, spacing and "&" included, so "x4" and "x 8" are both
  // meant as they stand. An empty shortcut means the action must have none.
  const struct {
    const char* Name;
    const char* Caption;
    const char* Shortcut;
  } items[] = {{"FileNewItem", "&New", "Ctrl+N"},          {"FileOpenItem", "&Open", "Ctrl+O"},
               {"FileCloseItem", "&Close", "Ctrl+F4"},     {"FileSaveAsItem", "Save &as . . .", ""},
               {"Redo1", "Redo", "Ctrl+Shift+Z"},          {"DeleteItem", "&Delete", "Shift+Del"},
               {"SelectAllItem", "Se&lect All", "Ctrl+A"}, {"x42", "x4", ""},
               {"x81", "x 8", ""},                         {"Userblockslist1", "User blocks list", ""},
               {"WindowArrangeItem", "&Arrange Icons", ""}, {"HelpAboutItem", "&About", ""}};
  for (const auto& i : items) {
    QAction* a = Form.Action(i.Name);
    ASSERT_NE(a, nullptr) << i.Name;
    EXPECT_EQ(a->text().toStdString(), i.Caption);
    EXPECT_EQ(a->shortcut().toString().toStdString(), i.Shortcut) << i.Name;
  }
  // Save depends on an open document: off at the start, on after New, off again once the last
  // window is closed.
  EXPECT_FALSE(Form.Action("FileSaveItem")->isEnabled());
  Logic.FileNewItemClick();
  EXPECT_TRUE(Form.Action("FileSaveItem")->isEnabled());
  EXPECT_FALSE(Form.Special->isHidden());
  Logic.FileCloseItemClick();
  Settle();
  EXPECT_FALSE(Form.Action("FileSaveItem")->isEnabled());
  EXPECT_FALSE(Form.Action("FileCloseItem")->isEnabled());
  EXPECT_TRUE(Form.Special->isHidden());
  // A failed load may make a window for a moment, so the actions are checked once more after it.
  Logic.OpenFile(Folder.Path("missing.qvd"));
  EXPECT_FALSE(Form.Action("FileSaveAsItem")->isEnabled()) << "a file that did not load leaves nothing open";
  EXPECT_EQ(Form.Action("FileExitItem")->data().toInt(), 99);
}

TEST_F(FileCommands, NewWindowsUseTheFontChosenInTheFontBox) {
  const std::string face = Form.FontCombo->currentText().toStdString();
  EXPECT_FALSE(face.empty());
  // QFontInfo names the family really used for the font asked for, so the expectation follows the
  // machine the test runs on.
  const QFontInfo shown(QFont("Courier"));
  EXPECT_EQ(face, shown.family().toStdString()) << "Courier, or the face the system draws for it";
  Logic.FileNewItemClick();
  EXPECT_EQ(Form.ActiveDocument()->FontName(), face);
}

TEST_F(FileCommands, ZoomCommandKeepsTheScrollPosition) {
  Logic.FileNewItemClick();
  ChildDLogic* doc = Form.ActiveDocument();
  // Scrolls away from zero first; with the origin at 0 a zoom that reset the position would go
  // unnoticed.
  doc->ScrollBar1Scroll(40);
  // From scale 2 to 4. The font grows with the scale, but the origin is in diagram units and must
  // stay at 40, not be recomputed around the centre of the view.
  Form.ZoomClick(4);
  EXPECT_EQ(doc->FScale, 4);
  EXPECT_EQ(doc->FontSize(), 20);
  EXPECT_EQ(doc->FOrigin.X, 40);
}

TEST_F(FileCommands, GridCommandTogglesTheActiveWindowsGrid) {
  Logic.FileNewItemClick();
  Settle();
  ChildDLogic* doc = Form.ActiveDocument();
  // The pixel at (10, 10) is read below, so the image must be larger than that in both directions.
  ASSERT_GT(doc->Image().Width(), 10);
  ASSERT_GT(doc->Image().Height(), 10) << doc->Image().Width();
  Form.GridButtonClick();
  EXPECT_TRUE(doc->FShowGrid);
  EXPECT_TRUE(Form.Action("Grid1")->isChecked());
  EXPECT_TRUE(Form.Action("GridButton")->isChecked());
  // At (10, 10) lies a point of the grid, drawn black; without the grid the same pixel shows the
  // grey background.
  EXPECT_EQ(doc->Image().Pixel(10, 10), 0x000000u);
  // The first toggle called the handler, this one goes through the action. A checkable action
  // flips its own mark when triggered, so this also shows that the marks and FShowGrid stay in
  // step.
  Form.Action("GridButton")->trigger();
  EXPECT_FALSE(doc->FShowGrid);
  EXPECT_FALSE(Form.Action("Grid1")->isChecked());
  EXPECT_EQ(doc->Image().Pixel(10, 10), 0xC0C0C0u);
}

TEST_F(FileCommands, UserBlocksComeFromTheirFileAndMakeButtons) {
  Logic.FileNewItemClick();
  EXPECT_TRUE(Form.UserBlocks->isHidden()) << "no user blocks, no bar";
  Logic.FileCloseItemClick();
  Settle();
  TUserBlockList source;
  // Two triangles with the same Id1 and different Id2, so they are two distinct blocks. Their
  // pictures are filled with one value each, which lets a single pixel tell them apart later.
  for (int i = 0; i < 2; ++i) {
    auto block = std::make_unique<TUserBlock>();
    block->Name = "ub" + std::to_string(i);
    block->Id1 = 7;
    block->Id2 = i;
    block->AddPoint({0, 0});
    block->AddPoint({100, 50});
    block->AddPoint({0, 100});
    block->ToolImage.fill(i == 0 ? 0x0000 : 0xFFFF);
    source.Add(std::move(block));
  }
  TMemoryStream bytes;
  source.SaveToStream(bytes);
  bytes.SaveToFile(Folder.Path("UserBlock.qvu"));
  // Loading makes the buttons at once, although no document window is open and the bar stays
  // hidden.
  Logic.LoadUserBlocks(Folder.Path("UserBlock.qvu"));
  EXPECT_EQ(Logic.FUserBlockList->GetCount(), 2);
  ASSERT_EQ(Form.UserBlocks->actions().size(), 2);
  // The button's data is its tool tag, and the block kind is the tag less five: 21 gives the kind
  // 16 expected below.
  EXPECT_EQ(Form.UserBlocks->actions()[1]->data().toInt(), 21);
  Form.UserBlocks->actions()[1]->trigger();
  EXPECT_EQ(Logic.FTools.FTool, etBlock);
  EXPECT_EQ(Logic.FTools.FBlockKind, 16);
  EXPECT_FALSE(Form.Action("ToolButton9")->isChecked());
  // Choosing another tool must release the user block's button, though the two sit on different
  // bars.
  Form.Action("ToolButton18")->trigger();
  EXPECT_FALSE(Form.UserBlocks->actions()[1]->isChecked());
  EXPECT_EQ(Logic.FTools.FTool, etMoveDocument);

  // A missing file leaves the list as it was, without a message.
  Logic.LoadUserBlocks(Folder.Path("none.qvu"));
  EXPECT_EQ(Logic.FUserBlockList->GetCount(), 2);
  EXPECT_TRUE(Dialogs.Messages.empty());

  // The bar shows only while a document window is open.
  EXPECT_TRUE(Form.UserBlocks->isHidden());
  Logic.FileNewItemClick();
  EXPECT_FALSE(Form.UserBlocks->isHidden());

  // The object list shows each user block's row with that block's own picture.
  TVorm& v = *Form.ActiveDocument()->FVorm;
  // The blocks go in against the order of the buttons, so a picture chosen by row number instead
  // of by block kind would be the wrong one.
  AddBlock(v, bkFirstUserBlock + 1, {0, 0, 80, 20});
  AddBlock(v, bkFirstUserBlock, {0, 40, 80, 60});
  AddBlock(v, bkMissingUserBlock, {0, 80, 80, 100});
  Form.ToolButtonListClick();
  v.FillListView();
  // One pixel from the middle is enough, since each picture has a single colour.
  auto colour = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage().pixel(8, 8); };
  auto rowPicture = [&](int row) {
    return Form.ListView1->model()->index(row, 0).data(Qt::DecorationRole).value<QIcon>();
  };
  ASSERT_EQ(RowCount(Form.ListView1), 3);
  ASSERT_FALSE(rowPicture(0).isNull());
  ASSERT_FALSE(rowPicture(1).isNull());
  EXPECT_EQ(colour(rowPicture(0)), colour(Form.UserBlocks->actions()[1]->icon()));
  EXPECT_EQ(colour(rowPicture(1)), colour(Form.UserBlocks->actions()[0]->icon()));
  // Without this the two comparisons above would also pass if both pictures came out alike.
  EXPECT_NE(colour(rowPicture(0)), colour(rowPicture(1)));
  EXPECT_TRUE(rowPicture(2).isNull()) << "a missing user block has no picture";
  Logic.FileCloseItemClick();
  Settle();
  EXPECT_TRUE(Form.UserBlocks->isHidden());
}

TEST_F(FileCommands, SavingADiagramOpenedThroughALinkWritesTheFileItLeadsTo) {
  const std::string target = Folder.Path("real.qvd"), link = Folder.Path("link.qvd");
  WriteDiagram(target, {"old"});
  // The link holds a relative name, which is resolved from the folder of the link, so it leads to
  // the target beside it.
  std::filesystem::create_symlink("real.qvd", link);
  Logic.OpenFile(link);
  ChildDLogic* doc = Form.ActiveDocument();
  ASSERT_NE(doc, nullptr);
  AddBlock(*doc->FVorm, bkSquare, {0, 100, 80, 120}, "new");
  Logic.FileSaveItemClick();
  // A save that put a new file in place of the opened path would turn the link into a plain file
  // and leave the target with its old contents.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  TVorm saved;
  ASSERT_TRUE(saved.LoadFromFile(target));
  EXPECT_EQ(BlockTexts(saved), (std::vector<std::string>{"old", "new"}));
}

TEST_F(FileCommands, ToolButtonsSetToolAndKind) {
  // Each row is tag, tool and kind. The kind is the tag less five, wrapped to one byte: 12 gives 7
  // and 23 gives 18, while 0 gives -5, which is 251, and 4 gives -1, which is 255.
  const int cases[][3] = {{12, etBlock, 7}, {10, etBlock, 5}, {0, etSelect, 251}, {4, etMoveDocument, 255}, {23, etBlock, 18}};
  for (const auto& c : cases) {
    Logic.ToolButton9Click(c[0]);
    EXPECT_EQ(Logic.FTools.FTool, c[1]) << "tag " << c[0];
    EXPECT_EQ(Logic.FTools.FBlockKind, c[2]) << "tag " << c[0];
  }
}

TEST_F(FileCommands, ShortcutsOfTheFileMenuReachTheirCommands) {
  // Shortcuts work in the active window, and offscreen no user is there to activate it.
  QApplication::setActiveWindow(&Form);
  auto press = [&](Qt::Key key) {
    // Keys go to the widget that has the focus, as from a keyboard; the form stands in while
    // nothing has it.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Form;
    QTest::keyClick(target, key, Qt::ControlModifier);
    Settle();
  };
  press(Qt::Key_N);
  press(Qt::Key_N);
  EXPECT_EQ(WindowCount(), 2);
  // Closes №2, the active window. It is unmodified, so no question is asked, and the count of
  // messages at the end stays at one.
  press(Qt::Key_F4);
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Block-diagram №1"}));
  Form.ActiveDocument()->FModified = true;
  Dialogs.Answers = {MsgResult::Cancel};
  press(Qt::Key_F4);
  EXPECT_EQ(WindowCount(), 1) << "through the close question";
  EXPECT_EQ(Dialogs.Messages.size(), 1u);
}

TEST_F(FileCommands, ClosingTheMainWindowSavesEachWindowAnsweredYes) {
  const std::string a = Folder.Path("a.qvd"), b = Folder.Path("b.qvd");
  WriteDiagram(a, {"a"});
  WriteDiagram(b, {"b"});
  Logic.OpenFile(a);
  Logic.OpenFile(b);
  for (ChildDLogic* d : Form.DocumentWindows()) {
    // The text names the window's own file, so the reading below notices if a block was saved into
    // the other one.
    AddBlock(*d->FVorm, bkSquare, {0, 0, 10, 10}, "new in " + d->Caption());
    d->FModified = true;
  }
  // One answer is enough, because the first Cancel ends the questions.
  Dialogs.Answers = {MsgResult::Cancel};
  // close() gives false when the window refuses the close event; the form and both documents must
  // then stay.
  EXPECT_FALSE(Form.close());
  EXPECT_TRUE(Form.isVisible());
  EXPECT_EQ(WindowCount(), 2);

  Dialogs.Answers = {MsgResult::Yes, MsgResult::Yes};
  EXPECT_TRUE(Form.close());
  for (const std::string& path : {a, b}) {
    TVorm reread;
    ASSERT_TRUE(reread.LoadFromFile(path));
    EXPECT_EQ(BlockTexts(reread).back(), "new in " + path);
  }
}

TEST_F(FileCommands, WindowMenuListsTheWindowsByTheirCaptions) {
  // Qt gives both marks a meaning: "&" starts a mnemonic in a menu text and "[*]" holds the place
  // of the modified mark in a window title. The path must come through both unchanged.
  const std::string odd = Folder.Path("R&D [*].qvd");
  WriteDiagram(odd, {"x"});
  Logic.OpenFile(odd);
  Logic.FileNewItemClick();
  QMenu* window = Form.findChild<QMenu*>("Window1");
  ASSERT_NE(window, nullptr);
  // The list of windows is refreshed when the menu is about to open, so the signal is sent without
  // showing the menu.
  emit window->aboutToShow();
  // The entries for windows are checkable, which sets them apart from the menu's commands.
  // iconText() drops mnemonic marks and turns "&&" back into "&".
  std::vector<std::string> shown;
  for (QAction* a : window->actions())
    if (a->isCheckable()) shown.push_back(a->iconText().toStdString());
  // Numbered in the order the windows were opened, not with the latest first as in Captions(). The
  // new document is №2 because one window was already open.
  EXPECT_EQ(shown, (std::vector<std::string>{"1 " + odd, "2 Block-diagram №2"}));
}
