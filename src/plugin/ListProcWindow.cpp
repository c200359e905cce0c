/*
 * Shows the routine dialog in Qt widgets laid out in dialog units, and converts between their text
 * and the byte strings the logic uses. Button clicks pass through Forward to the TListProcDialog
 * given by SetLogic, which answers through the ListProcView methods implemented here. Until
 * SetLogic is called, clicks do nothing. The logic ends the window through EndDialog; the close
 * event is ignored, as is Esc.
 */
#include "ListProcWindow.h"

#include "CodePage.h"
#include "ScreenFaces.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

#include <exception>

#include "Open.xpm"

namespace {

// Dialog units follow the dialog's font: a quarter of its average character width across, an
// eighth of its height down.
class DialogUnits {
public:
  explicit DialogUnits(const QFont& font) {
    QFontMetrics metrics(font);
    // The 52 letters divided by 26 give twice the average width; adding 1 before halving rounds
    // it. For 338 pixels this is 13, then 14 / 2 = 7.
    FBaseX = (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
    FBaseY = metrics.height();
  }
  QRect operator()(int x, int y, int w, int h) const {
    // Multiplying before dividing keeps the precision; fractions are dropped. With bases 6 and 13,
    // a 50 by 14 button becomes 75 by 22 pixels.
    return QRect(x * FBaseX / 4, y * FBaseY / 8, w * FBaseX / 4, h * FBaseY / 8);
  }

private:
  int FBaseX;
  int FBaseY;
};

QString FromBytes(const std::string& text) { return QString::fromStdString(Cp1251ToUtf8(text)); }

}  // namespace

void ShowPluginMessage(QWidget* parent, const std::string& text, bool warning) {
  QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Critical, "Corvenna", QString::fromStdString(text),
                  QMessageBox::Ok, parent);
  box.exec();
}

ListProcWindow::ListProcWindow() {
  setWindowTitle("Please, select procedure and function which you want convert");
  UseScreenFaces();
  setFont(QFont("MS Sans Serif", 8));
  // The units are measured from the font just set, so setFont has to come before; a later change
  // of font would leave the geometry as it is.
  const DialogUnits Dlu(font());
  QRect frame = Dlu(50, 50, 317, 240);
  setFixedSize(frame.size());
  move(frame.topLeft());

  FList = new QListWidget(this);
  FList->setGeometry(Dlu(0, 0, 317, 198));
  FList->setSelectionMode(QAbstractItemView::ExtendedSelection);

  auto* label = new QLabel("Folder for block-diagram files:", this);
  label->setGeometry(Dlu(3, 196, 99, 8));

  FFolder = new QLineEdit(this);
  FFolder->setGeometry(Dlu(100, 194, 200, 13));
  // Click focus keeps this field and the browse button out of the Tab order, which runs list, OK,
  // Cancel.
  FFolder->setFocusPolicy(Qt::ClickFocus);

  auto* ok = new QPushButton("OK", this);
  ok->setGeometry(Dlu(74, 218, 50, 14));
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setGeometry(Dlu(202, 218, 50, 14));
  auto* browse = new QPushButton(this);
  browse->setGeometry(Dlu(300, 193, 15, 15));
  browse->setIcon(QPixmap(Open_xpm));
  browse->setFocusPolicy(Qt::ClickFocus);
  // Enter presses only the button that has the focus (keyPressEvent); nothing is a default.
  for (QPushButton* button : {ok, cancel, browse}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  setTabOrder(FList, ok);
  setTabOrder(ok, cancel);

  connect(ok, &QPushButton::clicked, this, [this] { Forward([](TListProcDialog& l) { l.OkClick(); }); });
  connect(cancel, &QPushButton::clicked, this, [this] { Forward([](TListProcDialog& l) { l.CancelClick(); }); });
  connect(browse, &QPushButton::clicked, this, [this] { Forward([](TListProcDialog& l) { l.BrowseClick(); }); });
}

// Exceptions stop here, because Qt does not support letting them pass through its event loop.
template <typename Handler>
void ListProcWindow::Forward(Handler handler) {
  if (!FLogic) return;
  try {
    handler(*FLogic);
  } catch (const std::exception& e) {
    ShowMessage(e.what(), false);
  }
}

void ListProcWindow::closeEvent(QCloseEvent* event) { event->ignore(); }

void ListProcWindow::keyPressEvent(QKeyEvent* event) {
  // Enter on the numeric keypad carries KeypadModifier, so that one is masked out; with Shift,
  // Ctrl or Alt held the key goes to QDialog.
  const bool enter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                     (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  auto* button = qobject_cast<QPushButton*>(focusWidget());
  if (enter && button && button->isEnabled()) {
    button->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void ListProcWindow::SetItems(const StringList& headers) {
  FList->clear();
  // Rows are added in the order given, so row numbers match positions in headers, which the
  // numbers from SelectedRows rely on.
  for (const std::string& header : headers) FList->addItem(FromBytes(header));
}

void ListProcWindow::SetFolderText(const std::string& text) { FFolder->setText(QFile::decodeName(text.c_str())); }

std::string ListProcWindow::FolderText() const { return QFile::encodeName(FFolder->text()).toStdString(); }

std::vector<size_t> ListProcWindow::SelectedRows() const {
  std::vector<size_t> rows;
  // Walking the rows gives ascending numbers whatever order they were clicked in.
  for (int row = 0; row < FList->count(); ++row)
    if (FList->item(row)->isSelected()) rows.push_back(static_cast<size_t>(row));
  return rows;
}

std::optional<std::string> ListProcWindow::SelectFolder(const std::string& title) {
  QFileDialog browser(this, QString::fromStdString(title));
  browser.setFileMode(QFileDialog::Directory);
  browser.setOption(QFileDialog::ShowDirsOnly);
  browser.setOption(QFileDialog::DontUseNativeDialog);
  if (browser.exec() != QDialog::Accepted || browser.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(browser.selectedFiles().first()).toStdString();
}

void ListProcWindow::ShowMessage(const std::string& text, bool warning) { ShowPluginMessage(this, text, warning); }

void ListProcWindow::EndDialog(int result) { done(result); }
