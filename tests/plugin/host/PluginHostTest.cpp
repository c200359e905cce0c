// A stand-in for the editor: exports LoadFile, loads Corvenna.so by its full path as the editor
// does, and answers the plug-in's dialogs by driving their widgets.
#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Names passed to LoadFile, in the order of the calls. The tests share it, so it is cleared before
// each of them.
std::vector<std::string> Loaded;

}  // namespace

// C linkage keeps the name unmangled and default visibility leaves it open to export, so it can be
// looked up by name through the program handle that Init receives. The name is copied, so the
// caller's buffer need not outlive the call.
extern "C" __attribute__((visibility("default"))) void LoadFile(const char* fileName) { Loaded.push_back(fileName); }

namespace {

const char* const Hint = "Import Corvenna and convert it into block-diagram.";
const char* const ListCaption = "Please, select procedure and function which you want convert";

struct Plugin {
  void* Handle = nullptr;
  void (*Init)(void*) = nullptr;
  const char* (*GetName)() = nullptr;
  const char* (*GetHint)() = nullptr;
  int (*ImportFiles)() = nullptr;
};

// Loads the library at the first call and keeps it for the whole process, so whatever the plug-in
// remembers passes from one import to the next. Pointers stay null when the library or a symbol is
// not found, which SetUp checks for the handle and ImportFiles.
Plugin& Corvenna() {
  static Plugin plugin = [] {
    Plugin p;
    // RTLD_NOW resolves the library's functions at once, so a missing one fails here and not in
    // the middle of a test.
    p.Handle = dlopen(CORVENNA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!p.Handle) return p;
    p.Init = reinterpret_cast<void (*)(void*)>(dlsym(p.Handle, "Init"));
    p.GetName = reinterpret_cast<const char* (*)()>(dlsym(p.Handle, "GetName"));
    p.GetHint = reinterpret_cast<const char* (*)()>(dlsym(p.Handle, "GetHint"));
    p.ImportFiles = reinterpret_cast<int (*)()>(dlsym(p.Handle, "ImportFiles"));
    // A null path gives the handle of the running program itself, where LoadFile lives.
    if (p.Init) p.Init(dlopen(nullptr, RTLD_NOW));
    return p;
  }();
  return plugin;
}

// Answers modal windows in turn: each step looks at the active modal window and returns true
// once it has dealt with it.
class ModalDriver {
public:
  using Step = std::function<bool(QWidget*)>;

  // The timer has to start before the import: ImportFiles blocks in the event loops of its
  // dialogs, and the polls run inside those loops.
  explicit ModalDriver(std::deque<Step> steps) : FSteps(std::move(steps)) {
    FLastProgress = std::chrono::steady_clock::now();
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    FTimer.start(20);
  }
  bool Done() const { return FSteps.empty(); }

private:
  void Poll() {
    if (FSteps.empty()) return;
    if (std::chrono::steady_clock::now() - FLastProgress > std::chrono::seconds(20)) {
      // A dialog nobody answers would hang the test for good.
      std::fprintf(stderr, "no dialog came for step %zu\n", FStepNumber);
      std::abort();
    }
    QWidget* modal = QApplication::activeModalWidget();
    // A step only queues the closing of its window, so that window can still be active at the next
    // poll. Without this check the next step would be tried on it.
    if (!modal || modal == FLastHandled) return;
    // A step that returns false stays at the front and is tried again at the next poll, until the
    // time since the last progress runs out.
    if (FSteps.front()(modal)) {
      FSteps.pop_front();
      FLastHandled = modal;
      ++FStepNumber;
      FLastProgress = std::chrono::steady_clock::now();
    }
  }

  std::deque<Step> FSteps;
  QTimer FTimer;
  // Becomes null when the window is destroyed, so a later dialog at the same address is not taken
  // for the handled one.
  QPointer<QWidget> FLastHandled;
  size_t FStepNumber = 0;
  std::chrono::steady_clock::time_point FLastProgress;
};

// The click waits until the step has returned. A direct click could open the next dialog inside
// the step, before Poll has removed that step from the queue.
void ClickLater(QPushButton* button) { QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection); }

QPushButton* ButtonOf(QWidget* w, const QString& text) {
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

// The path is captured by value because the step runs long after this function has returned.
// Windows of another type are left for a later poll.
ModalDriver::Step ChooseFile(const std::string& path) {
  return [path](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (!dialog) return false;
    EXPECT_EQ(dialog->windowTitle(), Hint);
    EXPECT_TRUE(dialog->nameFilters().contains("Corvenna (*.pas)"));
    // Typed into the name field, as a user would.
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!name) return false;
    name->setText(QString::fromStdString(path));
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    return true;
  };
}

ModalDriver::Step InList(std::function<void(QWidget*, QListWidget*, QLineEdit*)> act) {
  return [act](QWidget* w) {
    if (w->windowTitle() != ListCaption) return false;
    act(w, w->findChild<QListWidget*>(), w->findChild<QLineEdit*>());
    return true;
  };
}

// A wrong title, text or icon is recorded as a failure, but OK is still clicked, so the import can
// end.
ModalDriver::Step AnswerMessage(const std::string& text, QMessageBox::Icon icon) {
  return [text, icon](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (!box) return false;
    EXPECT_EQ(box->windowTitle(), "Corvenna");
    EXPECT_EQ(box->text().toStdString(), text);
    EXPECT_EQ(box->icon(), icon);
    ClickLater(qobject_cast<QPushButton*>(box->button(QMessageBox::Ok)));
    return true;
  };
}

class PluginHostTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(Corvenna().Handle, nullptr) << dlerror();
    ASSERT_TRUE(Corvenna().ImportFiles);
    // The process id keeps test programs running at the same time out of each other's folders.
    root = std::filesystem::temp_directory_path() / ("corvenna_host_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    Loaded.clear();
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  // Writes the given number of procedures, P100 onwards, and one function after them, so the list
  // shows one entry more than the number asked for. Binary mode keeps the line ends as written.
  std::string WriteUnit(int routines) {
    std::string path = (root / "Unit1.pas").string();
    std::ofstream out(path, std::ios::binary);
    out << "unit Unit1;\r\ninterface\r\nimplementation\r\n";
    for (int k = 0; k < routines; ++k) out << "procedure P" << 100 + k << ";\r\nbegin\r\n  Step(" << k << ");\r\nend;\r\n";
    out << "function Last: Integer;\r\nbegin\r\n  Result := 0;\r\nend;\r\nend.\r\n";
    return path;
  }

  // The driver must exist before ImportFiles is called and outlive it. Steps left over afterwards
  // mean that an expected dialog did not come.
  int Run(std::deque<ModalDriver::Step> steps) {
    ModalDriver driver(std::move(steps));
    int result = Corvenna().ImportFiles();
    EXPECT_TRUE(driver.Done());
    return result;
  }

  std::filesystem::path root;
};

TEST_F(PluginHostTest, NameAndHint) {
  EXPECT_STREQ(Corvenna().GetName(), "Corvenna");
  EXPECT_STREQ(Corvenna().GetHint(), Hint);
}

TEST_F(PluginHostTest, ChosenRoutinesAreWrittenAndOpened) {
  std::string unit = WriteUnit(3);
  std::string target = (root / "out" / "deep").string();
  int result = Run({ChooseFile(unit), InList([&](QWidget* w, QListWidget* list, QLineEdit* folder) {
                      EXPECT_EQ(folder->text().toStdString(), root.string() + "/");
                      ASSERT_EQ(list->count(), 4);
                      // The function stands last in the unit but first in the list, so the items
                      // are Last, P100, P101 and P102, and items 0 and 2 give the two files
                      // expected below.
                      EXPECT_EQ(list->item(0)->text(), "function Last:");
                      list->item(0)->setSelected(true);
                      list->item(2)->setSelected(true);
                      folder->setText(QString::fromStdString(target));
                      ClickLater(ButtonOf(w, "OK"));
                    })});
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Loaded, (std::vector<std::string>{target + "/Last.qvd", target + "/P101.qvd"}));
  for (const std::string& file : Loaded) EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

TEST_F(PluginHostTest, MoreThan40FilesOpenOnly40AfterAWarning) {
  // 40 procedures and Last make 41 files, one more than are opened.
  std::string unit = WriteUnit(40);
  Run({ChooseFile(unit), InList([](QWidget* w, QListWidget* list, QLineEdit*) {
         list->selectAll();
         ClickLater(ButtonOf(w, "OK"));
       }),
       AnswerMessage("Too many files to open. Load only first 40 files", QMessageBox::Warning)});
  EXPECT_EQ(Loaded.size(), 40u);
  // P139 is the last entry in the list, the one left unopened, and it is still written.
  EXPECT_TRUE(std::filesystem::exists(root / "P139.qvd"));
}

TEST_F(PluginHostTest, CancelledOpenDialogDoesNothing) {
  WriteUnit(1);
  int result = Run({[](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (dialog) QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    return dialog != nullptr;
  }});
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(Loaded.empty());
}

TEST_F(PluginHostTest, OnlyOkAndCancelCloseTheList) {
  std::string unit = WriteUnit(1);
  Run({ChooseFile(unit), InList([](QWidget* w, QListWidget* list, QLineEdit*) {
         QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
         QApplication::sendEvent(w, &escape);
         w->close();
         EXPECT_TRUE(w->isVisible());
         // With everything selected, the empty result below can only come from Cancel and not from
         // an empty selection.
         list->selectAll();
         ClickLater(ButtonOf(w, "Cancel"));
       })});
  EXPECT_TRUE(Loaded.empty());
  EXPECT_FALSE(std::filesystem::exists(root / "P100.qvd"));
}

TEST_F(PluginHostTest, EnterPressesTheFocusedButtonAndNothingElse) {
  const struct {
    const char* button;
    std::vector<std::string> loaded;
  } cases[] = {{"OK", {(root / "P100.qvd").string()}}, {"Cancel", {}}};
  for (const auto& c : cases) {
    // Both rounds run within one SetUp, so the first round's names have to be cleared here.
    Loaded.clear();
    std::filesystem::remove(root / "P100.qvd");
    std::string unit = WriteUnit(1);
    bool fellBack = false;
    Run({ChooseFile(unit), InList([&](QWidget* w, QListWidget* list, QLineEdit*) {
           ASSERT_EQ(list->item(1)->text(), "procedure P100");
           list->item(1)->setSelected(true);
           list->setFocus();
           // Return on the main keys and Enter on the keypad are different key codes, so both are
           // tried.
           for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
             QKeyEvent enter(QEvent::KeyPress, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
             QApplication::sendEvent(list, &enter);
           }
           EXPECT_TRUE(w->isVisible()) << "Enter away from the buttons sends no command";
           QPushButton* button = ButtonOf(w, c.button);
           button->setFocus();
           // Posted, so the key arrives after the step has returned. The event queue takes
           // ownership of the event, which is why this one is on the heap.
           QCoreApplication::postEvent(button, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
           // Should Enter do nothing, the dialog still has to end.
           QPushButton* cancel = ButtonOf(w, "Cancel");
           // With cancel as its context the timer is dropped once the button is destroyed, so a
           // dialog that closed in time leaves fellBack false.
           QTimer::singleShot(3000, cancel, [&fellBack, cancel] {
             fellBack = true;
             cancel->click();
           });
         })});
    EXPECT_FALSE(fellBack) << c.button;
    EXPECT_EQ(Loaded, c.loaded) << c.button;
  }
}

TEST_F(PluginHostTest, TheListIsSetInTheFaceOfItsDesign) {
  std::string unit = WriteUnit(1);
  Run({ChooseFile(unit), InList([](QWidget* w, QListWidget*, QLineEdit*) {
         // "MS Sans Serif" is drawn with the face of its metrics, so the dialog keeps the width
         // of its design, about 475 pixels; the nearest face fontconfig offers is much wider.
         EXPECT_EQ(QFontInfo(w->font()).family(), "Liberation Sans");
         EXPECT_LT(w->width(), 500);
         ClickLater(ButtonOf(w, "Cancel"));
       })});
  EXPECT_TRUE(Loaded.empty());
}

TEST_F(PluginHostTest, TheLastUnitIsOfferedAgain) {
  std::string unit = WriteUnit(1);
  auto cancelList = InList([](QWidget* w, QListWidget*, QLineEdit*) { ClickLater(ButtonOf(w, "Cancel")); });
  Run({ChooseFile(unit), cancelList});
  // Nothing is typed this time: the folder and name must already be filled in, although the first
  // import was cancelled at the list.
  Run({[&](QWidget* w) {
         auto* dialog = qobject_cast<QFileDialog*>(w);
         if (!dialog) return false;
         EXPECT_EQ(dialog->directory().absolutePath().toStdString(), root.string());
         EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), "Unit1.pas");
         QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
         return true;
       },
       cancelList});
}

TEST_F(PluginHostTest, AUnitThatCannotBeReadIsReported) {
  std::string missing = (root / "missing.pas").string();
  Run({ChooseFile(missing), AnswerMessage("Cannot open file " + missing, QMessageBox::Critical)});
  EXPECT_TRUE(Loaded.empty());
}

}  // namespace

int main(int argc, char** argv) {
  // Lets the tests run without a display unless the caller has chosen a platform. It must come
  // before QApplication, which reads the variable when it is constructed.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
