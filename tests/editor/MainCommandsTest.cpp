// The main window's own commands: print, picture export, the clipboard picture, kind changes,
// block insertion and the menu states, on real windows offscreen with fake services.
#include "ChildDForm.h"
#include "EditorFixture.h"
#include "ListCells.h"
#include "ExpForm.h"
#include "Errors.h"
#include "Main.h"
#include "PictureClipboard.h"
#include "Printer.h"
#include "QtPictureClipboard.h"
#include "QtPrinter.h"
#include "RasterCanvas.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPrinterInfo>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

// Drives the main window's commands through its actions and methods, then checks what reached the
// fakes, the diagram, the widgets and the file system. The fakes record what they are handed and
// fail on demand; the fixture shows the form and binds the fake printer and clipboard before each
// test, while tests that need an export library move one in themselves. Tests mostly set document
// state such as FSelection, FScale or FDownPoint directly and then trigger a command. Expected
// picture sizes follow one rule: the blocks' extent plus 2 units, times the zoom, so 100 units at
// zoom 2 give 204 pixels.
class FakePrinter : public Printer {
public:
  int Width = 1000;
  int Height = 1400;
  bool Refuses = false;
  // Method names in call order, so one comparison checks both which calls were made and their
  // sequence.
  std::vector<std::string> Calls;
  TPoint At{};
  // A pixel copy rather than a pointer, so that the tests can look at the picture after the print
  // command has returned.
  std::unique_ptr<TRasterCanvas> Image;

  void BeginDoc() override {
    // Throws before recording, so a refused document leaves Calls empty.
    if (Refuses) throw EPlatformError("There is no default printer");
    Calls.push_back("begin");
  }
  int PageWidth() const override { return Width; }
  int PageHeight() const override { return Height; }
  void DrawImage(const TRasterCanvas& image, TPoint at) override {
    Calls.push_back("image");
    At = at;
    Image = std::make_unique<TRasterCanvas>(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) Image->SetPixel(x, y, image.Pixel(x, y));
  }
  void EndDoc() override { Calls.push_back("end"); }
  void Abort() override { Calls.push_back("abort"); }
};

class FakeClipboard : public PictureClipboard {
public:
  std::vector<std::vector<uint8_t>> Pictures;
  // Keeps the bytes of each picture in order, so the number of entries tells how often a command
  // put a picture out.
  void SetBitmap(const TMemoryStream& bmp) override { Pictures.push_back(bmp.Bytes()); }
};

// Offers two formats and converts nothing: no GIF or PNG file is ever written, so whatever is left
// in the folder comes from the export command itself.
class FakeGraphicLibrary : public GraphicExportLibrary {
public:
  struct Call {
    int Format;
    std::string Path;
    // Whether the file at Path began with the letters BM during the call. It has to be looked at
    // then, because the tests expect the file to be gone once the command is over.
    bool ExistedAsBmp;
  };
  std::vector<Call> Calls;
  bool Fails = false;

  std::string Filter() const override { return "GIF-files (*.gif)|*.gif|PNG-files (*.png)|*.png|"; }
  void SaveTo(int format, const std::string& path) override {
    std::ifstream in(path, std::ios::binary);
    // Zeroed so that a missing or empty file compares as not a BMP.
    char magic[2] = {};
    in.read(magic, 2);
    // Recorded before the failure below, so failing conversions are counted too.
    Calls.push_back({format, path, magic[0] == 'B' && magic[1] == 'M'});
    if (Fails) throw EPlatformError("conversion failed");
  }
};

// Width and height of a BMP file image.
std::pair<int32_t, int32_t> BmpSize(const std::vector<uint8_t>& bytes) {
  // Joins four bytes, lowest first: 98 01 00 00 in hex is 152 + 256 = 408. The BMP header holds
  // the width at offset 18 and the height at 22, so at least 26 bytes are needed.
  auto at = [&](size_t i) { return int32_t(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 | bytes[i + 3] << 24); };
  return {at(18), at(22)};
}

// Reads in binary so that no byte is translated. A file that can't be opened gives an empty
// string, which is why callers check the size before they look inside.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class MainCommandsTest : public ::testing::Test {
protected:
  // Members are built in the order of declaration: the form takes a reference to Dialogs, and
  // Commands refers into the form, so the three must stay in this order.
  FakeDialogs Dialogs;
  TMainForm Form{Dialogs};
  MainCommands& Commands = Form.Commands();
  FakePrinter Printer_;
  FakeClipboard Clipboard;
  TempFolder Folder;

  void SetUp() override {
    Form.show();
    // Bound before each test body, so that the commands print and copy into the fakes. The fixture
    // keeps ownership of both.
    Commands.FPrinter = &Printer_;
    Commands.FPictureClipboard = &Clipboard;
  }
  // Goes through the same handler as the File menu's New item. ActiveDocument is dereferenced
  // unchecked, so the new window must have become the active one by then.
  ChildDLogic& NewWindow() {
    Form.Logic().FileNewItemClick();
    Settle();
    return *Form.ActiveDocument();
  }
  // The enabled state of items after the menu that refreshes them opened.
  std::vector<bool> Enabled(std::initializer_list<const char*> names) {
    std::vector<bool> states;
    for (const char* name : names) states.push_back(Form.Action(name)->isEnabled());
    return states;
  }
};

}  // namespace

// The block spans 200 by 100 units, so the picture is 404 by 204 pixels at scale 2. Its left edge
// is (page width - 404) / 2: 298 for 1000, and also for 1001, where the half pixel is dropped.
TEST_F(MainCommandsTest, PrintCentresTheDiagramTenPixelsBelowTheTop) {
  ChildDLogic& doc = NewWindow();
  AddBlock(*doc.FVorm, bkSquare, {50, 30, 250, 130});
  AddBlock(*doc.FVorm, bkText, {100, 60, 180, 80}, "text");
  // Page width, where the picture's left edge lands, and the part of it that is printed.
  const struct {
    // On a page of 300 the left edge would be -52, so the picture is cut to its middle 300 columns
    // and drawn from column 0.
    int PageWidth;
    int Left;
    int ShownLeft;
    int ShownWidth;
  } cases[] = {{1000, 298, 298, 404}, {1001, 298, 298, 404}, {404, 0, 0, 404}, {300, -52, 0, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.PageWidth);
    Printer_.Width = c.PageWidth;
    // The fake is shared by all the cases, so the calls of the previous one have to go first.
    Printer_.Calls.clear();
    Commands.Print1Click();
    EXPECT_EQ(Printer_.Calls, (std::vector<std::string>{"begin", "image", "end"}));
    EXPECT_EQ(Printer_.At, (TPoint{c.ShownLeft, 10}));
    ASSERT_TRUE(Printer_.Image);
    EXPECT_EQ(Printer_.Image->Width(), c.ShownWidth);
    EXPECT_EQ(Printer_.Image->Height(), 204);
    // The block's corner (50, 30) is 2 units inside the origin (48, 28): pixel (4, 4) at scale 2.
    const int x = 4 + c.Left - c.ShownLeft;
    // On the narrow page the corner would be at 4 - 52 = -48, outside the cut picture, so the
    // outline is not looked for there.
    if (x >= 0) {
      EXPECT_EQ(Printer_.Image->Pixel(x, 4), clBlack);
      EXPECT_EQ(Printer_.Image->Pixel(x + 1, 5), clWhite);
    }
    // A point inside the block and below its text. On the narrow page column 100 has moved to 48.
    EXPECT_EQ(Printer_.Image->Pixel(100 + c.Left - c.ShownLeft, 150), clWhite);
  }
}

// The first print runs with no window open and the second with an empty diagram; neither may even
// begin a document.
TEST_F(MainCommandsTest, PrintWithoutBlocksOrWindowDoesNothing) {
  Commands.Print1Click();
  ChildDLogic& doc = NewWindow();
  Commands.Print1Click();
  EXPECT_TRUE(Printer_.Calls.empty());
  AddBlock(*doc.FVorm, bkSquare, {0, 0, 10, 10});
  Printer_.Refuses = true;
  EXPECT_THROW(Commands.Print1Click(), EPlatformError) << "the error reaches the error report";
  // BeginDoc threw, so neither an image, an end nor an abort may follow.
  EXPECT_TRUE(Printer_.Calls.empty());
}

// Given a path, QtPrinter writes a PDF file, so the whole way to the page is checked without a
// printer.
TEST_F(MainCommandsTest, PrintsARealPdfPageHoldingTheDiagram) {
  TVorm diagram;
  AddBlock(diagram, bkSquare, {50, 30, 250, 130}, "printed");
  const std::string pdf = Folder.Path("page.pdf");
  QtPrinter printer(pdf);
  PrintDiagram(diagram, "Courier", printer);
  const std::string bytes = FileText(pdf);
  ASSERT_GT(bytes.size(), 500u);
  EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
  // One page with one picture of the diagram's size, compressed without loss.
  EXPECT_NE(bytes.find("/Type /Page"), std::string::npos);
  // The text of the image's dictionary in the PDF, with the size expected for a block of 200 by
  // 100 units at scale 2.
  const size_t image = bytes.find("/Width 404\n/Height 204\n/BitsPerComponent 8\n/ColorSpace /DeviceRGB");
  ASSERT_NE(image, std::string::npos);
  // The data begins after the 7 characters of the word stream and its line feed. Searching from
  // the image's dictionary onwards skips the streams of earlier objects.
  const size_t start = bytes.find("stream\n", image) + 7;
  const size_t end = bytes.find("endstream", start);
  ASSERT_NE(bytes.find("/FlateDecode", image), std::string::npos);
  // The pixels: the block's outline from (4, 4), white inside and around.
  const int width = 404, height = 204;
  QByteArray packed;
  // qUncompress expects the unpacked size as four bytes, highest first, in front of the zlib data,
  // which a PDF stream lacks. Here it is 404 * 204 * 3 = 247248, or 00 03 C5 D0 in hex.
  for (int shift : {24, 16, 8, 0}) packed.append(char((width * height * 3) >> shift & 0xFF));
  packed.append(bytes.data() + start, static_cast<qsizetype>(end - start));
  const QByteArray rgb = qUncompress(packed);
  ASSERT_EQ(rgb.size(), width * height * 3);
  // Three bytes a pixel, row after row without padding. The red byte is enough to tell black from
  // white.
  auto dark = [&](int x, int y) { return uint8_t(rgb[(y * width + x) * 3]) < 128; };
  EXPECT_TRUE(dark(4, 4));
  EXPECT_TRUE(dark(200, 4));
  EXPECT_TRUE(dark(4, 100));
  EXPECT_FALSE(dark(3, 3));
  EXPECT_FALSE(dark(5, 5));
  EXPECT_FALSE(dark(30, 150));
}

// The steps build on each other: plan.bmp from the first export must still be there for the third,
// and each step removes what the final check for an empty folder would trip over.
TEST_F(MainCommandsTest, PictureExportOffersTheLibrarysFormatsAndKeepsTheUsersBmp) {
  ChildDLogic& doc = NewWindow();
  AddBlock(*doc.FVorm, bkSquare, {10, 20, 110, 70});
  doc.SetCaption(Folder.Path("plan.qvd"));
  auto library = std::make_unique<FakeGraphicLibrary>();
  // Taken before the move, since the form owns the library from then on. The reference stays good
  // while the form keeps that library.
  FakeGraphicLibrary& lib = *library;
  Form.Logic().FGraphicExport = std::move(library);

  // Entry 1: a BMP at the window's zoom.
  Dialogs.SaveAnswers = {SaveFileAnswer{Folder.Path("plan.bmp"), 1}};
  Commands.BMP1Click();
  ASSERT_EQ(Dialogs.SaveRequests.size(), 1u);
  EXPECT_EQ(Dialogs.SaveRequests[0].Filter,
            "BMP-files (*.bmp)|*.bmp|EMF-files (*.emf)|*.emf|GIF-files (*.gif)|*.gif|PNG-files (*.png)|*.png|");
  // The proposed name is the window's caption without its .qvd extension.
  EXPECT_EQ(Dialogs.SaveRequests[0].FileName, Folder.Path("plan"));
  EXPECT_EQ(Dialogs.SaveRequests[0].DefaultExt, ".bmp");
  const std::string users = FileText(Folder.Path("plan.bmp"));
  ASSERT_GT(users.size(), 62u);
  // 100 by 50 units at zoom 2: (100 + 2) * 2 by (50 + 2) * 2.
  EXPECT_EQ(BmpSize({users.begin(), users.end()}), (std::pair<int32_t, int32_t>{204, 104}));
  EXPECT_TRUE(lib.Calls.empty());

  // Entry 2: an EMF of our own, also while a library is bound.
  Dialogs.SaveAnswers = {SaveFileAnswer{Folder.Path("plan.emf"), 2}};
  Commands.BMP1Click();
  EXPECT_TRUE(lib.Calls.empty());
  const std::string emf = FileText(Folder.Path("plan.emf"));
  ASSERT_GT(emf.size(), 44u);
  // An EMF header carries this signature at offset 40.
  EXPECT_EQ(emf.substr(40, 4), " EMF");
  std::filesystem::remove(Folder.Path("plan.emf"));

  // The library's second entry while plan.bmp is the user's: another name, deleted afterwards.
  Dialogs.SaveAnswers = {SaveFileAnswer{Folder.Path("plan.png"), 4}};
  Commands.BMP1Click();
  ASSERT_EQ(lib.Calls.size(), 1u);
  // The library counts its formats from 1, after the two built-in entries: filter entry 4 is its
  // format 2, and entry 3 below is its format 1.
  EXPECT_EQ(lib.Calls[0].Format, 2);
  EXPECT_EQ(lib.Calls[0].Path, Folder.Path("plan~1.bmp"));
  EXPECT_TRUE(lib.Calls[0].ExistedAsBmp);
  EXPECT_FALSE(std::filesystem::exists(Folder.Path("plan~1.bmp")));
  // The user's own plan.bmp must be unchanged byte for byte, which is why the intermediate picture
  // needed the name plan~1.bmp.
  EXPECT_EQ(FileText(Folder.Path("plan.bmp")), users);

  // Without a file of that name the library gets plan.bmp itself, which goes again.
  std::filesystem::remove(Folder.Path("plan.bmp"));
  Dialogs.SaveAnswers = {SaveFileAnswer{Folder.Path("plan.gif"), 3}};
  Commands.BMP1Click();
  ASSERT_EQ(lib.Calls.size(), 2u);
  EXPECT_EQ(lib.Calls[1].Format, 1);
  EXPECT_EQ(lib.Calls[1].Path, Folder.Path("plan.bmp"));
  EXPECT_TRUE(lib.Calls[1].ExistedAsBmp);
  EXPECT_FALSE(std::filesystem::exists(Folder.Path("plan.bmp")));

  // A failing conversion still takes its own file away; cancelling writes nothing.
  lib.Fails = true;
  // One answer for each of the two exports: the first picks a GIF and fails in the library, the
  // second is a cancelled dialog.
  Dialogs.SaveAnswers = {SaveFileAnswer{Folder.Path("plan.gif"), 3}, std::nullopt};
  EXPECT_THROW(Commands.BMP1Click(), EPlatformError);
  Commands.BMP1Click();
  // Two earlier conversions and the failing one; the cancelled export adds none.
  EXPECT_EQ(lib.Calls.size(), 3u);
  EXPECT_TRUE(std::filesystem::is_empty(Folder.Root()));
}

// A diagram without blocks has no picture, so the export throws, but the file dialog has been
// shown by then.
TEST_F(MainCommandsTest, PictureExportWithoutBlocksLeavesNoFile) {
  NewWindow();
  Dialogs.SaveAnswers = {SaveFileAnswer{Folder.Path("empty.bmp"), 1}};
  EXPECT_THROW(Commands.BMP1Click(), EPlatformError);
  EXPECT_FALSE(std::filesystem::exists(Folder.Path("empty.bmp")));
  // With no library bound the dialog offers the built-in entries alone.
  EXPECT_EQ(Dialogs.SaveRequests[0].Filter, MainCommands::PictureFilter);
  // Through the library: its intermediate file goes again, and the library is not called.
  auto library = std::make_unique<FakeGraphicLibrary>();
  FakeGraphicLibrary& lib = *library;
  Form.Logic().FGraphicExport = std::move(library);
  Dialogs.SaveAnswers = {SaveFileAnswer{Folder.Path("empty.gif"), 3}};
  EXPECT_THROW(Commands.BMP1Click(), EPlatformError);
  EXPECT_TRUE(lib.Calls.empty());
  EXPECT_TRUE(std::filesystem::is_empty(Folder.Root()));
}

// The picture shows the entries of the program's own clipboard, not those of the window; the
// window supplies the zoom.
TEST_F(MainCommandsTest, CopyPictureShowsTheClipboardAtTheWindowsZoom) {
  ChildDLogic& doc = NewWindow();
  Commands.CopyPicture(doc);
  EXPECT_TRUE(Clipboard.Pictures.empty()) << "nothing was copied";
  AddBlock(*Form.Logic().FClipboard, bkSquare, {10, 20, 110, 70});
  doc.FScale = 4;
  // Called after setting FScale by hand, so that the window's layout matches the new zoom.
  doc.UpdateLayout();
  Commands.CopyPicture(doc);
  ASSERT_EQ(Clipboard.Pictures.size(), 1u);
  // (100 + 2) * 4 by (50 + 2) * 4.
  EXPECT_EQ(BmpSize(Clipboard.Pictures[0]), (std::pair<int32_t, int32_t>{408, 208}));
  // Offset 28 of a BMP file holds the bits per pixel.
  EXPECT_EQ(Clipboard.Pictures[0][28], 1) << "one bit a pixel";
}

// A copy must still succeed when its picture can't be made. 16390 * 16390 is 268632100, just over
// 2^28 = 268435456; the second case is far beyond that.
TEST_F(MainCommandsTest, ACopiedPictureTooLargeForTheClipboardIsLeftOutSilently) {
  ChildDLogic& doc = NewWindow();
  // Over 2^28 pixels, and over what any picture may hold.
  for (const auto& [rect, scale] : {std::pair{TRect{0, 0, 16390, 16390}, 1}, {TRect{0, 0, 65535, 65535}, 8}}) {
    // Emptied so that each case measures its own block and not the one before it.
    Form.Logic().FClipboard->Clear();
    AddBlock(*Form.Logic().FClipboard, bkSquare, rect);
    doc.FScale = scale;
    EXPECT_NO_THROW(Commands.CopyPicture(doc)) << scale;
    EXPECT_TRUE(Clipboard.Pictures.empty()) << scale;
  }
}

// The first change picks a kind that accepts links and keeps all four entries; the second picks
// one that doesn't, and the diagram shrinks to the two blocks.
TEST_F(MainCommandsTest, ReplaceToChangesBlocksButNotPoints) {
  ChildDLogic& doc = NewWindow();
  TVormObj* a = AddBlock(*doc.FVorm, bkSquare, {10, 10, 90, 30});
  TVormObj* b = AddBlock(*doc.FVorm, bkRhomb, {10, 60, 90, 80});
  TVormObj* point = AddBlock(*doc.FVorm, bkPoint, {200, 20, 200, 20});
  TVormObj* link = AddLink(*doc.FVorm, a, point, {65535, 32767}, {0, 0});
  // Holds the point and the link as well, to show that a mixed selection is accepted and just its
  // blocks change kind.
  doc.FSelection = {a, point, link, b};
  Form.Action("MenuItem6")->trigger();
  EXPECT_EQ(a->AsBlock()->Data.Kind, bkEllipse);
  EXPECT_EQ(b->AsBlock()->Data.Kind, bkEllipse);
  EXPECT_EQ(point->AsBlock()->Data.Kind, bkPoint);
  EXPECT_EQ(doc.FSelection.size(), 4u);
  EXPECT_TRUE(doc.FModified) << "every change counts";
  EXPECT_FALSE(doc.FCanUndo) << "no snapshot";
  // A kind without links takes the attached link away, and the bend point left alone with it,
  // out of the selection too.
  Commands.ChangeBlockTypeClick(bkText);
  EXPECT_EQ(a->AsBlock()->Data.Kind, bkText);
  // Of a, b, point and link, the link and the point are gone. Both were selected, so the selection
  // must drop them rather than keep pointers to removed entries.
  EXPECT_EQ(doc.FVorm->GetCount(), 2);
  EXPECT_EQ(doc.FSelection, (std::vector<TVormObj*>{a, b}));
}

// Insertion replaces the selection, opens the text editor on the new block, goes back to the
// select tool and can be undone.
TEST_F(MainCommandsTest, InsertTextAtTheContextMenuPoint) {
  ChildDLogic& doc = NewWindow();
  TVormObj* old = AddBlock(*doc.FVorm, bkSquare, {300, 300, 380, 320});
  doc.FSelection = {old};
  Form.Logic().ToolButton9Click(12);
  // FDownPoint is in screen coordinates, so the document point is converted first; the block's top
  // left corner must come back to exactly (100, 40).
  doc.FDownPoint = doc.DocToScreen({100, 40});
  Form.Action("Text1")->trigger();
  ASSERT_EQ(doc.FVorm->GetCount(), 2);
  TVormObj* made = doc.FVorm->GetItem(1);
  EXPECT_EQ(made->AsBlock()->Data.Kind, bkText);
  EXPECT_EQ(made->AsBlock()->Data.Rect, (TRect{100, 40, 180, 60}));
  EXPECT_EQ(doc.FSelection, std::vector<TVormObj*>{made});
  EXPECT_EQ(doc.FEditObj, made);
  EXPECT_TRUE(doc.MemoVisible());
  EXPECT_EQ(Form.Logic().FTools.FTool, etSelect);
  EXPECT_TRUE(Form.Action("ToolButton9")->isChecked());
  EXPECT_TRUE(doc.FModified);
  EXPECT_TRUE(doc.FCanUndo);
  // SwapUndo brings back the snapshot, which must hold the old block alone.
  doc.SwapUndo();
  EXPECT_EQ(doc.FVorm->GetCount(), 1) << "the snapshot was taken before the insertion";
}

TEST_F(MainCommandsTest, InsertNearThePlanesEdgeStaysInside) {
  ChildDLogic& doc = NewWindow();
  // StandardSizes is shared by the whole program. It is set back right after the insertion, ahead
  // of the ASSERT that could leave the test early, so that later tests see 80 by 20 again.
  StandardSizes[bkEllipse] = {300, 100};
  doc.ScrollBar1Scroll(65535);
  doc.ScrollBar2Scroll(65535);
  // The last pixel inside the drawing area, with both scroll bars at their far end, so a block
  // starting here would reach past the plane.
  doc.FDownPoint = {doc.FAreaBottomRight.X - 1, doc.FAreaBottomRight.Y - 1};
  Form.InsertBlockClick(bkEllipse);
  StandardSizes[bkEllipse] = {80, 20};
  ASSERT_EQ(doc.FVorm->GetCount(), 1);
  // Moved back until it ends at 65535: 65535 - 300 = 65235 across and 65535 - 100 = 65435 down.
  EXPECT_EQ(doc.FVorm->GetItem(0)->AsBlock()->Data.Rect, (TRect{65235, 65435, 65535, 65535}));
}

// The handlers of the opening menus compute the enabled states, so each comparison first calls
// Edit1Click and PopupMenu3Popup.
TEST_F(MainCommandsTest, EditAndContextMenusFollowTheSelection) {
  const auto editItems = {"Undo1", "Redo1", "DeleteItem", "CutItem", "CopyItem", "PasteItem", "SelectAllItem",
                          "Find1", "Replace1", "JoinSquare1", "DuplicateItem"};
  const auto contextItems = {"AligntoGrid1", "MenuItem1", "MenuItem2", "Cut1", "Copy1", "Paste1", "Delete1",
                             "Duplicate1", "MenuItem4", "Templates1", "Templates2", "Properties1"};
  Form.Edit1Click();
  Form.PopupMenu3Popup();
  EXPECT_EQ(Enabled(editItems), std::vector<bool>(11, false));
  EXPECT_EQ(Enabled(contextItems), std::vector<bool>(12, false));

  ChildDLogic& doc = NewWindow();
  TVormObj* a = AddBlock(*doc.FVorm, bkSquare, {10, 10, 90, 30});
  TVormObj* b = AddBlock(*doc.FVorm, bkSquare, {10, 60, 90, 80});
  TVormObj* ab = AddLink(*doc.FVorm, a, b);
  TVormObj* ba = AddLink(*doc.FVorm, b, a);
  // The program's clipboard holds something from here on, so both paste items are enabled in every
  // case below.
  AddBlock(*Form.Logic().FClipboard, bkSquare, {0, 0, 5, 5});
  // As when templates were found: without them both template menus are hidden.
  for (const char* name : {"Templates1", "Templates2"}) Form.findChild<QMenu*>(name)->menuAction()->setVisible(true);
  // The flags stand in the order of editItems and contextItems. Compared with the single block,
  // two selected blocks turn MenuItem1 and MenuItem2 on and Templates1 and Properties1 off.
  const struct {
    std::vector<TVormObj*> Selection;
    std::vector<bool> Edit;
    std::vector<bool> Context;
  } cases[] = {
      {{}, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
      // Links only: Delete in the Edit menu, but not in the context menu.
      {{ab, ba}, {0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0}},
      {{ab}, {0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0}, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1}},
      {{a}, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {{a, ab, b}, {0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Selection.size());
    doc.FSelection = c.Selection;
    Form.Edit1Click();
    Form.PopupMenu3Popup();
    EXPECT_EQ(Enabled(editItems), c.Edit);
    EXPECT_EQ(Enabled(contextItems), c.Context);
  }
  doc.FSelection = {a};
  // SaveUndo stores one snapshot and SwapUndo exchanges it with the diagram, so the step offered
  // as undo becomes the step offered as redo.
  doc.SaveUndo();
  Form.Edit1Click();
  EXPECT_EQ(Enabled({"Undo1", "Redo1"}), (std::vector<bool>{true, false}));
  doc.SwapUndo();
  Form.Edit1Click();
  EXPECT_EQ(Enabled({"Undo1", "Redo1"}), (std::vector<bool>{false, true}));
}

// The menu's commands work on the diagram, so the edit box must be closed and FEditObj cleared by
// the time the menu shows.
TEST_F(MainCommandsTest, ContextMenuEndsAnOpenTextEdit) {
  ChildDLogic& doc = NewWindow();
  TVormObj* a = AddBlock(*doc.FVorm, bkSquare, {10, 10, 90, 30}, "old");
  doc.FEditObj = a;
  doc.BeginTextEdit(a->AsBlock()->Data);
  ASSERT_TRUE(doc.MemoVisible());
  Form.PopupMenu3Popup();
  EXPECT_FALSE(doc.MemoVisible());
  EXPECT_EQ(doc.FEditObj, nullptr);
}

// Listing and Statusbar1 concern the main window itself and stay enabled without a diagram; the
// grid, preview and zoom items do not.
TEST_F(MainCommandsTest, ViewAndZoomItemsNeedAnActiveWindow) {
  Form.View1Click();
  Form.Scale1Click();
  Form.PopupMenu1Popup();
  EXPECT_EQ(Enabled({"Grid1", "Scale1", "Fullscreenpreview1", "x12", "x82", "Listing", "Statusbar1"}),
            (std::vector<bool>{false, false, false, false, false, true, true}));
  EXPECT_FALSE(Form.Action("x41")->isVisible());
  ChildDLogic& doc = NewWindow();
  doc.FScale = 8;
  Form.View1Click();
  Form.Scale1Click();
  Form.PopupMenu1Popup();
  EXPECT_EQ(Enabled({"Grid1", "Scale1", "Fullscreenpreview1", "x12", "x82"}), std::vector<bool>(5, true));
  EXPECT_TRUE(Form.Action("x41")->isVisible());
  // The first digit of an item's name is its zoom and the second tells the two menus apart, so at
  // zoom 8 just x82 and x81 may be checked.
  for (const char* name : {"x12", "x22", "x42", "x11", "x21", "x41"}) EXPECT_FALSE(Form.Action(name)->isChecked());
  EXPECT_TRUE(Form.Action("x82")->isChecked());
  EXPECT_TRUE(Form.Action("x81")->isChecked());
}

// At zoom 8 the window shows few units and can scroll far to the right. At zoom 1 it shows more,
// the bar's maximum drops, and an origin of 65400 would lie beyond it.
TEST_F(MainCommandsTest, ZoomingOutKeepsTheOriginOnTheScrollBars) {
  ChildDLogic& doc = NewWindow();
  Form.Action("x81")->trigger();
  doc.ScrollBar1Scroll(65400);
  doc.ScrollBar2Scroll(120);
  ASSERT_EQ(doc.FOrigin.X, 65400);
  Form.Action("x11")->trigger();
  EXPECT_EQ(doc.FScale, 1);
  // Across, the origin is pulled back to the new maximum; down, 120 is still in range and stays.
  EXPECT_EQ(doc.FOrigin, (TPoint{doc.HorizontalBar().Max, 120}));
  EXPECT_EQ(doc.HorizontalBar().Position, doc.FOrigin.X);
  // Makes sure the limit really took effect; otherwise the checks above could pass without any
  // correction.
  EXPECT_LT(doc.FOrigin.X, 65400);
}

// isHidden is asked rather than isVisible because it tells whether the bar itself was hidden,
// whatever its parents' state.
TEST_F(MainCommandsTest, HidingSpecialLastsUntilTheActiveFormChanges) {
  NewWindow();
  EXPECT_FALSE(Form.Special->isHidden());
  // Refreshes the check marks from the bars' present state, so it is called again after each
  // change that is to be read from the menu.
  Form.Toolbars1Click();
  EXPECT_TRUE(Form.Action("Special1")->isChecked());
  Form.Action("Special1")->trigger();
  EXPECT_TRUE(Form.Special->isHidden());
  Form.Toolbars1Click();
  EXPECT_FALSE(Form.Action("Special1")->isChecked());
  Form.Action("Align1")->trigger();
  EXPECT_FALSE(Form.ToolBar("AlignBar")->isHidden());
  // A new window changes the active form, which brings Special back.
  NewWindow();
  EXPECT_FALSE(Form.Special->isHidden());
  EXPECT_FALSE(Form.ToolBar("AlignBar")->isHidden()) << "only Special and the user blocks follow the windows";
  Form.Action("Statusbar1")->trigger();
  EXPECT_TRUE(Form.statusBar()->isHidden());
}

TEST_F(MainCommandsTest, ArrangeIconsLinesUpTheMinimisedWindows) {
  NewWindow();
  NewWindow();
  NewWindow();
  Form.Action("WindowMinimizeItem")->trigger();
  Settle();
  const QList<QMdiSubWindow*> subs = Form.MdiArea()->subWindowList();
  for (QMdiSubWindow* sub : subs) {
    ASSERT_TRUE(sub->isMinimized());
    // Moves all three to one odd place, so that a correct row can't be left over from the
    // minimising.
    sub->move(137, 41);
  }
  Form.Action("WindowArrangeItem")->trigger();
  const int bottom = Form.MdiArea()->viewport()->height();
  int x = 0;
  for (QMdiSubWindow* sub : subs) {
    // QRect's bottom is the last row inside the rectangle, hence the + 1 to compare it with the
    // viewport's height.
    EXPECT_EQ(sub->geometry().bottom() + 1, bottom);
    EXPECT_EQ(sub->x(), x);
    // The icons stand side by side without gaps in the order of the list: the second starts where
    // the first one's width ends.
    x += sub->width();
  }
}

// The diagram reaches the export window as a stream, so the test reads that stream back into a
// fresh TVorm and compares the contents.
TEST_F(MainCommandsTest, ToPascalShowsTheActiveDiagramInTheExportWindow) {
  ChildDLogic& doc = NewWindow();
  TVormObj* begin = AddBlock(*doc.FVorm, bkEllipse, {10, 10, 90, 30}, "begin");
  TVormObj* statement = AddBlock(*doc.FVorm, bkSquare, {10, 60, 90, 80}, "a := 1");
  TVormObj* end = AddBlock(*doc.FVorm, bkEllipse, {10, 110, 90, 130}, "end");
  AddLink(*doc.FVorm, begin, statement, {32767, 65535}, {32767, 0}, lsArrowEnd2);
  AddLink(*doc.FVorm, statement, end, {32767, 65535}, {32767, 0}, lsArrowEnd2);
  auto* exportWindow = Form.findChild<ExpForm*>("ExpForm");
  ASSERT_NE(exportWindow, nullptr);
  bool shownModally = false;
  QTimer closer;
  // The action doesn't return until the modal window closes, so the timer closes it from within
  // the window's own event loop. It closes whichever modal widget is active, so an unexpected one
  // can't hang the test either.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // Stays true once the export window was seen, even if a later tick finds another modal
      // widget.
      shownModally = shownModally || modal == exportWindow;
      modal->close();
    }
  });
  closer.start(10);
  Form.Action("toPascal1")->trigger();
  closer.stop();
  EXPECT_TRUE(shownModally);
  EXPECT_FALSE(exportWindow->isVisible());
  TVorm written;
  // Back to the start, since the stream's position depends on what was last written or read.
  exportWindow->DiagramStream().SetPosition(0);
  ASSERT_TRUE(written.LoadFromStream(exportWindow->DiagramStream()));
  EXPECT_EQ(BlockTexts(written), (std::vector<std::string>{"begin", "a := 1", "end"}));
  // Three blocks and two links.
  EXPECT_EQ(written.GetCount(), 5);
}

// Qt ignores the shortcut of a disabled action. Cut was last disabled with no window open, so its
// state must be brought up to date without the Edit menu being opened.
TEST_F(MainCommandsTest, ShortcutsSeeTheEditMenusStateOfNow) {
  Form.Edit1Click();
  ASSERT_FALSE(Form.Action("CutItem")->isEnabled());
  ChildDLogic& doc = NewWindow();
  doc.FSelection = {AddBlock(*doc.FVorm, bkSquare, {10, 10, 90, 30})};
  // A window shortcut fires in the active window, so the form has to be that before the key is
  // sent.
  QApplication::setActiveWindow(&Form);
  int cuts = 0;
  QObject::connect(Form.Action("CutItem"), &QAction::triggered, [&] { ++cuts; });
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &Form;
  QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(Form.Action("CutItem")->isEnabled());
  EXPECT_EQ(cuts, 1);
}

TEST_F(MainCommandsTest, InsertIntoAFullDiagramSaysWhyAndChangesNothing) {
  ChildDLogic& doc = NewWindow();
  // The remainder keeps every coordinate inside the plane, however large MaxEntries is.
  for (int i = 0; i < MaxEntries; ++i) AddBlock(*doc.FVorm, bkPoint, {i % 60000, 5, i % 60000, 5});
  // Cleared after the filling so that a change made by the refused insertion would show.
  doc.FModified = false;
  Form.InsertBlockClick(bkSquare);
  EXPECT_EQ(doc.FVorm->GetCount(), MaxEntries);
  EXPECT_FALSE(doc.FModified);
  EXPECT_FALSE(doc.FCanUndo);
  ASSERT_EQ(Dialogs.Messages.size(), 1u);
  EXPECT_EQ(Dialogs.Messages[0].Caption, MessageCaption);
  EXPECT_NE(Dialogs.Messages[0].Text.find("65536"), std::string::npos);
}

// Copy puts out one picture of the whole selection. Cut empties the diagram but leaves the count
// of pictures at 1.
TEST_F(MainCommandsTest, CopyPutsAPictureOnTheSystemClipboardButCutDoesNot) {
  ChildDLogic& doc = NewWindow();
  TVormObj* a = AddBlock(*doc.FVorm, bkSquare, {10, 20, 110, 70});
  TVormObj* b = AddBlock(*doc.FVorm, bkSquare, {10, 120, 110, 170});
  Form.Action("x41")->trigger();
  Form.Action("CopyItem")->trigger();
  EXPECT_TRUE(Clipboard.Pictures.empty()) << "nothing was selected";
  doc.FSelection = {a, b};
  Form.Action("CopyItem")->trigger();
  ASSERT_EQ(Clipboard.Pictures.size(), 1u);
  // Both blocks together span 100 by 150 units: 102 * 4 by 152 * 4.
  EXPECT_EQ(BmpSize(Clipboard.Pictures[0]), (std::pair<int32_t, int32_t>{408, 608}));
  Form.Action("CutItem")->trigger();
  EXPECT_EQ(doc.FVorm->GetCount(), 0);
  EXPECT_EQ(Clipboard.Pictures.size(), 1u);
}

// The two blocks are small but lie far apart; the picture would have to span 60080 units each way,
// over 120000 pixels at zoom 2. The entries themselves must still be copied.
TEST_F(MainCommandsTest, EntriesTooLargeForAPictureAreCopiedWithoutOneAndWithoutAMessage) {
  ChildDLogic& doc = NewWindow();
  TVormObj* a = AddBlock(*doc.FVorm, bkSquare, {0, 0, 80, 20});
  TVormObj* b = AddBlock(*doc.FVorm, bkSquare, {60000, 60000, 60080, 60020});
  doc.FSelection = {a, b};
  EXPECT_NO_THROW(Form.Action("CopyItem")->trigger());
  EXPECT_EQ(Form.Logic().FClipboard->GetCount(), 2);
  EXPECT_TRUE(Clipboard.Pictures.empty());
  EXPECT_TRUE(Dialogs.Messages.empty());
}

// The running counts would show an action wired twice: a doubled paste would add two entries, a
// doubled copy two pictures. Duplicate, cut and delete leave the number of pictures alone.
TEST_F(MainCommandsTest, ButtonsAndContextItemsActOnceLikeTheirMenuItems) {
  ChildDLogic& doc = NewWindow();
  TVormObj* a = AddBlock(*doc.FVorm, bkSquare, {10, 20, 110, 70});
  doc.FSelection = {a};
  const struct {
    const char* Name;
    int Entries;  // afterwards
    size_t Pictures;
  } steps[] = {{"CopyButton", 1, 1}, {"PasteButton", 2, 1}, {"Paste1", 3, 1},   {"Copy1", 3, 2},
               {"Duplicate1", 4, 2}, {"Cut1", 3, 2},        {"CutButton", 2, 2}, {"PasteButton", 3, 2},
               {"Delete1", 2, 2},    {"DeleteButton", 1, 2}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.Name);
    // Cutting and deleting leave nothing selected, so the next step gets the first entry to work
    // on.
    if (doc.FSelection.empty()) doc.FSelection = {doc.FVorm->GetItem(0)};
    Form.Action(s.Name)->trigger();
    EXPECT_EQ(doc.FVorm->GetCount(), s.Entries);
    EXPECT_EQ(Clipboard.Pictures.size(), s.Pictures);
  }
}

// The object list passes its keys to the active document's handler and keeps those the handler
// doesn't take.
TEST_F(MainCommandsTest, KeysInTheObjectListGoToTheActiveWindowFirst) {
  Form.ToolButtonListClick();
  QTest::keyClick(Form.ListView1, Qt::Key_Down, Qt::ControlModifier);  // no window: the list's own
  ChildDLogic& doc = NewWindow();
  TVormObj* a = AddBlock(*doc.FVorm, bkSquare, {10, 20, 110, 70}, "a");
  AddBlock(*doc.FVorm, bkSquare, {10, 120, 110, 170}, "b");
  doc.FVorm->FillListView();
  ASSERT_EQ(RowCount(Form.ListView1), 2);
  // Starts from row 0, so that a key which reaches the list shows as a change of row.
  Form.ListView1->setCurrentIndex(Form.ListView1->model()->index(0, 0));
  doc.FSelection = {a};
  QTest::keyClick(Form.ListView1, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(a->AsBlock()->Data.Rect, (TRect{11, 20, 111, 70})) << "the window's key handler nudged the block";
  QTest::keyClick(Form.ListView1, Qt::Key_Down);
  EXPECT_EQ(Form.ListView1->currentIndex().row(), 0) << "the handler took the key";
  // With nothing selected the document has no use for End, so the list moves to its last row.
  doc.FSelection.clear();
  QTest::keyClick(Form.ListView1, Qt::Key_End);
  EXPECT_EQ(Form.ListView1->currentIndex().row(), 1) << "a key the handler leaves";
}

// A context menu is a window of its own, but its opening and closing must not count as a change of
// the active form, or Special would reappear.
TEST_F(MainCommandsTest, MenusOpeningLeaveTheActiveFormAsItWas) {
  NewWindow();
  // Emits the application's signal by hand, so that the test decides which window gets the focus.
  // windowHandle is null until a widget has its native window, so each one is shown before it is
  // passed in.
  auto focus = [](QWidget* w) { emit qApp->focusWindowChanged(w->windowHandle()); };
  focus(&Form);
  Form.Toolbars1Click();
  Form.Action("Special1")->trigger();
  ASSERT_TRUE(Form.Special->isHidden());
  Form.PopupMenu3->popup(QPoint(10, 10));
  Settle();
  focus(Form.PopupMenu3);
  Form.PopupMenu3->hide();
  focus(&Form);
  EXPECT_TRUE(Form.Special->isHidden());
  QDialog other(&Form);
  other.show();
  Settle();
  focus(&other);
  EXPECT_FALSE(Form.Special->isHidden()) << "another window became the active form";
}

// Skipped on a machine with a default printer, where the job would really be printed.
TEST_F(MainCommandsTest, WithoutAPrinterPrintingEndsWithAnError) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
  TVorm diagram;
  AddBlock(diagram, bkSquare, {0, 0, 10, 10});
  QtPrinter printer;
  try {
    PrintDiagram(diagram, "Courier", printer);
    ADD_FAILURE() << "printed without a printer";
  } catch (const EPlatformError& e) {
    EXPECT_STREQ(e.what(), "There is no default printer");
  }
}

// Sends a real picture through Qt's clipboard and reads it back as an image: 204 by 104 pixels for
// 100 by 50 units at scale 2, with the block's corner at (4, 4).
TEST_F(MainCommandsTest, TheClipboardPictureReachesTheSystemClipboard) {
  TVorm diagram;
  AddBlock(diagram, bkSquare, {10, 20, 110, 70});
  TMemoryStream bmp;
  TFont font;
  diagram.SaveBitmap(bmp, 2, font);
  QtPictureClipboard clipboard;
  clipboard.SetBitmap(bmp);
  const QImage shown = QGuiApplication::clipboard()->image();
  EXPECT_EQ(shown.size(), QSize(204, 104));
  EXPECT_EQ(shown.pixelColor(4, 4), QColor(Qt::black));
  EXPECT_EQ(shown.pixelColor(5, 5), QColor(Qt::white));
}
