#include "RandomRun.h"

#include "DiagramBuilder.h"
#include "Main.h"
#include "QtDialogs.h"
#include "RussianInterface.h"
#include "Stream.h"
#include "UBLViewWindow.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPrinterInfo>
#include <QToolBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using Random = std::mt19937;

// A number from 0 to n - 1.
int Below(Random& random, int n) { return n <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(n)); }

bool Chance(Random& random, int percent) { return Below(random, 100) < percent; }

template <typename T>
const T& Pick(Random& random, const std::vector<T>& items) {
  return items[Below(random, static_cast<int>(items.size()))];
}

// Texts in code page 1251, as diagrams hold them, Russian ones among them.
const std::vector<std::string> Texts = {"",
                                        "begin",
                                        "x := x + 1",
                                        "i < n",
                                        "\xcd\xe0\xf7\xe0\xeb\xee",
                                        "\xca\xee\xed\xe5\xf6 \xf6\xe8\xea\xeb\xe0",
                                        "while a <> b do",
                                        "a long text that wraps over several lines of its block"};

std::unique_ptr<TUserBlock> UserBlock(int32_t id2, const std::string& name, std::initializer_list<TPoint> outline) {
  auto block = std::make_unique<TUserBlock>();
  block->Name = name;
  block->Id1 = 1000;
  block->Id2 = id2;
  for (TPoint p : outline) block->AddPoint(p);
  block->SetEditRect({20, 20, 80, 80});
  return block;
}

void WriteUserBlocks(const std::string& fileName) {
  TUserBlockList list;
  list.Add(UserBlock(1, "Triangle", {{50, 0}, {100, 100}, {0, 100}}));
  list.Add(UserBlock(2, "Diamond", {{50, 0}, {100, 50}, {50, 100}, {0, 50}}));
  list.Add(UserBlock(3, "Flag", {{0, 0}, {100, 0}, {80, 50}, {100, 100}, {0, 100}}));
  TMemoryStream bytes;
  list.SaveToStream(bytes);
  bytes.SaveToFile(fileName);
}

// Blocks of every kind, the user blocks of the list file included, and links between them and
// hung on one another, within the part of the plane a window shows first.
void WriteDiagram(Random& random, const std::string& userBlocks, const std::string& fileName) {
  TUserBlockList blocks;
  blocks.LoadFromFile(userBlocks);
  Diagram d;
  d.users(&blocks);
  const std::vector<uint8_t> kinds = {bkSquare, bkEllipse, bkRhomb, bkParallelogram, bkPoint, bkText, bkComment,
                                      bkDocument, bkProcess, bkPage, bkFirstUserBlock, bkFirstUserBlock + 2};
  const int count = 2 + Below(random, 24);
  for (int i = 0; i < count; ++i) {
    const int left = 10 + Below(random, 800), top = 10 + Below(random, 600);
    const uint8_t kind = Pick(random, kinds);
    if (kind == bkPoint) d.point(left, top);
    else d.block(kind, left, top, left + 20 + Below(random, 140), top + 10 + Below(random, 80), Pick(random, Texts));
  }
  int entries = count;
  for (int i = Below(random, count + 1); i > 0; --i) {
    const int end1 = Below(random, entries), end2 = Below(random, entries);
    if (end1 == end2) continue;
    d.link(end1, end2, static_cast<uint8_t>(Below(random, 8)));
    ++entries;
  }
  d.vorm().SaveToFile(fileName);
}

void WriteFile(const std::string& fileName, const std::vector<uint8_t>& bytes) {
  TMemoryStream(bytes).SaveToFile(fileName);
}

// A copy of a diagram cut short and with some bytes spoilt.
void WriteDamaged(Random& random, const std::string& from, const std::string& fileName) {
  TMemoryStream read;
  read.LoadFromFile(from);
  std::vector<uint8_t> bytes = read.Bytes();
  bytes.resize(Below(random, static_cast<int>(bytes.size()) + 1));
  for (int i = Below(random, 6); i > 0 && !bytes.empty(); --i)
    bytes[Below(random, static_cast<int>(bytes.size()))] = static_cast<uint8_t>(random());
  WriteFile(fileName, bytes);
}

// The files the run's file dialogs answer with: diagrams, a damaged and an empty one, a
// user-block list, a user-block text file and its picture, files of no known kind and a pipe.
std::vector<std::string> WriteSamples(Random& random, const fs::path& folder) {
  const std::string userBlocks = (folder / "UserBlock.qvu").string();
  WriteUserBlocks(userBlocks);
  std::vector<std::string> files = {userBlocks};
  for (const char* name : {"first.qvd", "second.qvd", "template/Loop.qvd", "template/more/Branch.qvd"}) {
    fs::create_directories((folder / name).parent_path());
    WriteDiagram(random, userBlocks, (folder / name).string());
    files.push_back((folder / name).string());
  }
  WriteDamaged(random, files[1], (folder / "damaged.qvd").string());
  WriteFile((folder / "empty.qvd").string(), {});
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (int i = 0; i < 16; ++i) picture.setPixel(i, i, qRgb(0, 0, 0));
  picture.save(QString::fromStdString((folder / "picture.bmp").string()));
  const std::string text =
      "Arrow\n0,0;70,0;100,50;70,100;0,100\n10,10,70,90\n" + (folder / "picture.bmp").string() + "\n";
  WriteFile((folder / "block.txt").string(), std::vector<uint8_t>(text.begin(), text.end()));
  std::vector<uint8_t> noise(Below(random, 4000));
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  WriteFile((folder / "noise.qvd").string(), noise);
  // Opening one must not wait for a writer.
  mkfifo((folder / "pipe.qvd").c_str(), 0600);
  for (const char* name : {"damaged.qvd", "empty.qvd", "picture.bmp", "block.txt", "noise.qvd", "pipe.qvd"})
    files.push_back((folder / name).string());
  return files;
}

// The editing dialogs are the real ones; the questions and file dialogs answer from the run's
// random stream, with the run's own files, so nothing outside the run's folder is touched.
class RandomDialogs : public QtDialogs {
public:
  RandomDialogs(Random& random, std::vector<std::string> files, const fs::path& folder)
      : FRandom(random), FFiles(std::move(files)) {
    for (const char* name : {"saved.qvd", "picture.bmp", "picture.emf", "list.qvu", "no/such/folder/x.qvd", "template"})
      FSaveNames.push_back((folder / name).string());
    FSaveNames.insert(FSaveNames.end(), FFiles.begin(), FFiles.end());
  }

  MsgResult MessageBox(const std::string&, const std::string&, MsgIcon, MsgButtons buttons) override {
    if (buttons == MsgButtons::Ok) return MsgResult::Ok;
    return Pick(FRandom, std::vector<MsgResult>{MsgResult::Yes, MsgResult::No, MsgResult::Cancel});
  }
  std::vector<std::string> OpenFiles(const OpenFileRequest&) override {
    if (Chance(FRandom, 25)) return {};
    std::vector<std::string> chosen{Pick(FRandom, FFiles)};
    if (Chance(FRandom, 20)) chosen.push_back(Pick(FRandom, FFiles));
    return chosen;
  }
  std::optional<SaveFileAnswer> SaveFile(const SaveFileRequest& request) override {
    if (Chance(FRandom, 25)) return std::nullopt;
    const int filters = std::max<int>(1, static_cast<int>(SplitFilter(request.Filter).size()));
    return SaveFileAnswer{Pick(FRandom, FSaveNames), 1 + Below(FRandom, filters)};
  }

private:
  Random& FRandom;
  std::vector<std::string> FFiles;
  std::vector<std::string> FSaveNames;
};

// Plays the steps, each from a timer of its own, so a step that opens a modal window has the
// next steps played inside that window's event loop.
class Player : public QObject {
public:
  Player(TMainForm& form, Random& random, int events, std::atomic<int>& step, QEventLoop& loop)
      : FForm(form),
        FRandom(random),
        FEvents(events),
        FStep(step),
        FLoop(loop),
        FPrinter(!QPrinterInfo::defaultPrinter().isNull()) {}

  int Played() const { return FPlayed; }
  void Start() { Next(); }

private:
  void Next() { QTimer::singleShot(0, this, [this] { Step(); }); }

  void Step() {
    if (FDone) return;
    Next();
    ++FDepth;
    if (FPlayed >= FEvents || !FForm.isVisible()) Finish();
    else Play();
    --FDepth;
  }

  void Play() {
    FStep = ++FPlayed;
    QWidget* popup = QApplication::activePopupWidget();
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* open = popup ? popup : modal;
    FOpenSteps = open == FOpen ? FOpenSteps + 1 : 0;
    FOpen = open;
    // File dialogs would let random input choose folders outside the run's own; windows that
    // random input does not close in a while, and windows inside windows, are closed.
    if (open && (qobject_cast<QFileDialog*>(open) || FOpenSteps > 60 || FDepth > 8 || Chance(FRandom, 10))) {
      Close(open);
      return;
    }
    QWidget* target = open ? open : Target();
    QWindow* window = target->windowHandle();
    if (!window || !target->isVisible()) return;
    const int kind = Below(FRandom, 100);
    if (kind < 30) Click(window, target, Qt::NoButton);
    else if (kind < 38) DoubleClick(window, target);
    else if (kind < 55) Drag(window, target);
    else if (kind < 58) Wheel(target);
    else if (kind < 75) Key(window);
    else if (kind < 80) Type(window);
    else if (kind < 83 && !open) SwitchWindow();
    else if (!open) TriggerAction();
    else Key(window);
  }

  void Finish() {
    if (++FFinishSteps > 500) {
      std::fprintf(stderr, "random_input: FAILED: the windows would not close after the last event\n");
      std::exit(4);
    }
    if (QWidget* open = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                          : QApplication::activeModalWidget()) {
      Close(open);
      return;
    }
    if (!FClosing && FForm.isVisible()) {
      FClosing = true;
      FForm.close();
      return;
    }
    FDone = true;
    FLoop.quit();
  }

  static void Close(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
    else window->close();
  }

  // The window that has the keyboard, or the main window.
  QWidget* Target() const {
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : &FForm;
  }

  // Mostly over the active document's view, where the editing happens.
  QPoint RandomPoint(QWidget* top) {
    if (top == &FForm && Chance(FRandom, 65))
      if (QMdiSubWindow* sub = FForm.MdiArea()->activeSubWindow()) {
        const QWidget* view = sub->widget();
        const QPoint corner = view->mapTo(top, QPoint(0, 0));
        return corner + QPoint(Below(FRandom, view->width()), Below(FRandom, view->height()));
      }
    return {Below(FRandom, top->width()), Below(FRandom, top->height())};
  }

  Qt::MouseButton RandomButton() {
    const int b = Below(FRandom, 100);
    return b < 75 ? Qt::LeftButton : b < 95 ? Qt::RightButton : Qt::MiddleButton;
  }

  Qt::KeyboardModifiers RandomModifiers() {
    const int m = Below(FRandom, 100);
    if (m < 70) return Qt::NoModifier;
    if (m < 82) return Qt::ShiftModifier;
    if (m < 94) return Qt::ControlModifier;
    if (m < 97) return Qt::ControlModifier | Qt::ShiftModifier;
    return Qt::AltModifier;
  }

  void Mouse(QWindow* window, QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at) {
    FTime += type == QEvent::MouseMove ? 15 : 40;
    if (type == QEvent::MouseButtonPress) FButtons |= button;
    if (type == QEvent::MouseButtonRelease) FButtons &= ~Qt::MouseButtons(button);
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), FButtons, changed, type, modifiers, FTime);
  }

  // Each event may close the window it went to.
  void Click(QWindow* window, QWidget* target, Qt::MouseButton button) {
    QPointer<QWindow> w(window);
    const QPoint at = RandomPoint(target);
    const Qt::MouseButton b = button == Qt::NoButton ? RandomButton() : button;
    const Qt::KeyboardModifiers modifiers = RandomModifiers();
    Mouse(w, QEvent::MouseButtonPress, b, modifiers, at);
    if (w) Mouse(w, QEvent::MouseButtonRelease, b, modifiers, at);
    // No double click made by chance.
    FTime += 1000;
  }

  void DoubleClick(QWindow* window, QWidget* target) {
    QPointer<QWindow> w(window);
    const QPoint at = RandomPoint(target);
    for (int i = 0; i < 2 && w; ++i) {
      Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier, at);
      if (w) Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoModifier, at);
    }
    FTime += 1000;
  }

  void Drag(QWindow* window, QWidget* target) {
    QPointer<QWindow> w(window);
    const Qt::MouseButton b = Chance(FRandom, 90) ? Qt::LeftButton : RandomButton();
    const Qt::KeyboardModifiers modifiers = Chance(FRandom, 80) ? Qt::NoModifier : RandomModifiers();
    QPoint at = RandomPoint(target);
    Mouse(w, QEvent::MouseButtonPress, b, modifiers, at);
    for (int i = 1 + Below(FRandom, 8); i > 0 && w; --i) {
      // Short moves, and now and then one past the window's edge.
      at += QPoint(Below(FRandom, 121) - 60, Below(FRandom, 121) - 60);
      if (Chance(FRandom, 90))
        at = QPoint(std::clamp(at.x(), 0, target->width() - 1), std::clamp(at.y(), 0, target->height() - 1));
      Mouse(w, QEvent::MouseMove, b, modifiers, at);
    }
    if (w) Mouse(w, QEvent::MouseButtonRelease, b, modifiers, at);
    FTime += 1000;
  }

  void Wheel(QWidget* target) {
    const QPoint at = RandomPoint(target);
    QWidget* under = target->childAt(at);
    if (!under) under = target;
    const QPoint delta(0, Chance(FRandom, 50) ? 120 : -120);
    QWheelEvent wheel(under->mapFrom(target, at), target->mapToGlobal(at), QPoint(), delta, Qt::NoButton,
                      Chance(FRandom, 20) ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(under, &wheel);
  }

  void Key(QWindow* window) {
    static const std::vector<Qt::Key> keys = {
        Qt::Key_A,      Qt::Key_C,     Qt::Key_D,        Qt::Key_S,       Qt::Key_V,    Qt::Key_X,     Qt::Key_Z,
        Qt::Key_1,      Qt::Key_Space, Qt::Key_Return,   Qt::Key_Enter,   Qt::Key_Escape, Qt::Key_Delete,
        Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Left,    Qt::Key_Right,   Qt::Key_Up,   Qt::Key_Down,  Qt::Key_Home,
        Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Insert, Qt::Key_F1,   Qt::Key_F2,    Qt::Key_F5,
        Qt::Key_F10,    Qt::Key_Plus,  Qt::Key_Minus,    Qt::Key_Comma,   Qt::Key_Semicolon};
    const Qt::Key key = Pick(FRandom, keys);
    const Qt::KeyboardModifiers modifiers = RandomModifiers();
    QString text;
    if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
      if (key >= Qt::Key_A && key <= Qt::Key_Z)
        text = QChar((modifiers & Qt::ShiftModifier ? 'A' : 'a') + (key - Qt::Key_A));
      else if (key == Qt::Key_Return || key == Qt::Key_Enter) text = "\r";
      else if (key == Qt::Key_Tab) text = "\t";
      else if (key == Qt::Key_Backspace) text = "\b";
      else if (key == Qt::Key_Escape) text = "\x1b";
      else if (key < 0x80 && key >= 0x20) text = QChar(key);
    }
    Press(window, key, modifiers, text);
  }

  // A few letters, Russian ones among them.
  void Type(QWindow* window) {
    static const QString letters = QString::fromUtf8("abcxyz ABC019 ;,:=()+-\u0430\u0431\u0432\u0436\u044f\u0401");
    QPointer<QWindow> w(window);
    for (int i = 1 + Below(FRandom, 8); i > 0 && w; --i)
      Press(w, Qt::Key_unknown, Qt::NoModifier, letters.at(Below(FRandom, static_cast<int>(letters.size()))));
  }

  static void Press(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QPointer<QWindow> w(window);
    qt_handleKeyEvent(w, QEvent::KeyPress, key, modifiers, text);
    if (w) qt_handleKeyEvent(w, QEvent::KeyRelease, key, modifiers, text);
  }

  void SwitchWindow() {
    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && !qobject_cast<QMenu*>(w)) windows.push_back(w);
    if (windows.empty()) return;
    QWidget* w = Pick(FRandom, windows);
    w->raise();
    w->activateWindow();
  }

  // Whether the action is the main window's own, not one of a window of its own inside it. Of the
  // document windows, only the active one's menus are within reach: a click on another's activates it
  // first, and a maximised window covers the others. A Move of a covered window would put the
  // maximised one in keyboard-move mode, which no user can reach.
  bool OfMainWindow(const QAction* action) const {
    for (const QObject* p = action->parent(); p; p = p->parent()) {
      const auto* w = qobject_cast<const QWidget*>(p);
      if (const auto* sub = qobject_cast<const QMdiSubWindow*>(w); sub && sub != FForm.MdiArea()->activeSubWindow())
        return false;
      if (w && w->isWindow() && !qobject_cast<const QMenu*>(w) && !qobject_cast<const QToolBar*>(w)) return w == &FForm;
    }
    return false;
  }

  // Menu items and buttons as they are now: the recent files and the user-block buttons change.
  void TriggerAction() {
    // A window's keyboard move or resize holds the mouse and the keyboard: no menu is within reach.
    if (QWidget::mouseGrabber() || QWidget::keyboardGrabber()) return;
    std::vector<QAction*> enabled;
    for (QAction* action : FForm.findChildren<QAction*>()) {
      const QString name = action->objectName();
      if (action->isSeparator() || !action->isEnabled() || !action->isVisible() || name == "FileExitItem" ||
          !OfMainWindow(action))
        continue;
      // A real printer would get real jobs.
      if (FPrinter && (name == "Print1" || name == "PrintButton")) continue;
      enabled.push_back(action);
    }
    if (!enabled.empty()) Pick(FRandom, enabled)->trigger();
  }

  TMainForm& FForm;
  Random& FRandom;
  const int FEvents;
  std::atomic<int>& FStep;
  QEventLoop& FLoop;
  const bool FPrinter;
  int FPlayed = 0;
  int FDepth = 0;
  int FFinishSteps = 0;
  bool FClosing = false;
  bool FDone = false;
  QPointer<QWidget> FOpen;
  int FOpenSteps = 0;
  Qt::MouseButtons FButtons;
  int FTime = 0;
};

}  // namespace

int PlayRandomRun(uint32_t seed, int events, const fs::path& folder, std::atomic<int>& step) {
  Random random(seed);
  fs::create_directories(folder / "config");
  // Each run starts from the default settings, whatever the runs before it left.
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  const std::vector<std::string> files = WriteSamples(random, folder);
  RandomDialogs dialogs(random, files, folder);
  int played = 0;
  {
    TMainForm form(dialogs);
    dialogs.SetParent(&form);
    dialogs.CreateForms();
    // The list window saves into the run's folder, not the program's.
    delete form.UBLView;
    form.UBLView = new TUBLView(form.Logic(), form, (folder / "UserBlock.qvu").string(), &form);
    form.LoadTemplates((folder / "template").string() + "/");
    form.Logic().LoadUserBlocks((folder / "UserBlock.qvu").string());
    form.show();
    form.Logic().FileNewItemClick();
    form.OpenFile(files[1]);
    form.OpenFile(files[2]);
    ApplyRussianTexts(form);
    QEventLoop loop;
    Player player(form, random, events, step, loop);
    player.Start();
    loop.exec();
    played = player.Played();
  }
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  return played;
}
