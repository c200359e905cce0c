/*
 * Supplies the editor tests with one offscreen QApplication, created during static initialization,
 * and with documents that run with or without widgets. The lone fixtures build a ChildDLogic over
 * recording hosts and call FormShow at once, so a test gets a document that is already open. Other
 * helpers write diagram files and read back block texts and pixels for comparison.
 */
#include "EditorFixture.h"

#include "ChildDForm.h"
#include "Main.h"
#include "RasterCanvas.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <fstream>
#include <random>

QApplication& TestApplication() {
  // QApplication keeps references to argc and argv, so they must live as long as it does. The
  // platform variable has to be set before the constructor reads it.
  static int argc = 1;
  static char name[] = "test_editor";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

void Settle() {
  QApplication::processEvents();
  // processEvents alone can leave deleteLater requests pending, so they are sent explicitly. The
  // second pass handles what the deletions post.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

TChildD* ShowNewDocumentWindow(TMainForm& form) {
  form.resize(900, 700);
  form.show();
  form.Logic().FileNewItemClick();
  QMdiSubWindow* sub = form.MdiArea()->currentSubWindow();
  sub->resize(500, 400);
  Settle();
  return qobject_cast<TChildD*>(sub->widget());
}

namespace {
// Widgets need the application before the first test makes one.
const bool ApplicationMade = (TestApplication(), true);
}  // namespace

void WriteDiagram(const std::string& path, const std::vector<std::string>& texts) {
  TVorm v;
  int y = 10;
  for (const std::string& t : texts) {
    AddBlock(v, bkSquare, {10, y, 90, y + 20}, t);
    y += 40;
  }
  v.SaveToFile(path);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> BlockTexts(const TVorm& vorm) {
  std::vector<std::string> texts;
  for (int i = 0; i < vorm.GetCount(); ++i)
    if (vorm.GetItem(i)->IsBlock()) texts.push_back(vorm.GetItem(i)->AsBlock()->Data.Text);
  return texts;
}

void FakeServices::SaveDocument(ChildDLogic& document) {
  // Failed attempts count too. The modified flag is cleared last, so a throw or an empty file name
  // leaves the document modified.
  ++Saves;
  if (SaveFails) throw std::runtime_error("Cannot create file " + document.FFileName);
  if (document.FFileName.empty()) return;
  document.FVorm->SaveToFile(document.FFileName);
  document.FModified = false;
}

LoneDocument::LoneDocument(int width, int height) : Doc(Host, Services, {nullptr, nullptr, "Courier New", 0xC0C0C0}) {
  Doc.FormShow(width, height);
}

std::vector<uint32_t> Pixels(const ChildDLogic& doc) {
  const TRasterCanvas& image = doc.Image();
  return {image.Bits(), image.Bits() + static_cast<size_t>(image.Width()) * image.Height()};
}

LoneMainForm::LoneMainForm()
    : Doc(std::make_unique<ChildDLogic>(Host, Logic, DocumentSetup{Logic.FUserBlockList.get(), &Rows, "Courier New", 0xC0C0C0})) {
  Doc->FormShow(400, 300);
}
