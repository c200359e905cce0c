/*
 * Builds the dialog's widgets and serves as the view through which the logic reads and writes
 * them. Events of the two edits come to eventFilter first: focus selects the typed entry of the
 * edit's group, and a key press is translated into the logic's codes and swallowed when the logic
 * declines it. Paste, drop and context menu are shut off or filtered as well, so the digit limit
 * holds for what the user enters.
 */
#include "SizeWindow.h"

#include "CommandErrors.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

// The typed-value entry of a group with its edit beside it.
QLineEdit* AddEdit(QButtonGroup* group, const char* name) {
  // The entry is looked up by its id, so the group must already have its buttons when this runs.
  QAbstractButton* typed = group->button(TSizeF::TypedEntry);
  auto* column = static_cast<QBoxLayout*>(typed->parentWidget()->layout());
  column->removeWidget(typed);
  auto* row = new QHBoxLayout;
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  // Text enters only by keys, through the filter.
  edit->setContextMenuPolicy(Qt::NoContextMenu);
  edit->setAcceptDrops(false);
  row->addWidget(typed);
  row->addWidget(edit);
  // The column already belongs to a widget, so Qt gives the edit that parent and with it an owner.
  column->addLayout(row);
  return edit;
}

// The platform's number of a key that makes no character.
int VirtualKey(int qtKey) {
  // Keys not listed give 0, which EditKeyDown declines, as it does 35, 38, 40 and 45.
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vkReturn;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return vkHome;
    case Qt::Key_Left: return vkLeft;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return vkRight;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return vkDelete;
    default: return 0;
  }
}

}  // namespace

SizeWindow::SizeWindow(QWidget* parent) : EditingDialogWindow(parent) {
  setObjectName("SizeF");
  setWindowTitle("Size");
  auto* layout = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  layout->addLayout(groups);
  RadioGroup1 = AddRadioGroup(this, groups, "RadioGroup1", "Width",
                              {"Not change", "Grow to largest", "Shrink to smallest", "Width:"});
  RadioGroup2 = AddRadioGroup(this, groups, "RadioGroup2", "Height",
                              {"Not change", "Grow to largest", "Shrink to smallest", "Height:"});
  Edit1 = AddEdit(RadioGroup1, "Edit1");
  Edit2 = AddEdit(RadioGroup2, "Edit2");
  // eventFilter tells the edits apart by comparing with Edit1 and Edit2, so both are set before it
  // is installed.
  for (QLineEdit* edit : {Edit1, Edit2}) edit->installEventFilter(this);
  AddButtons(layout);
}

void SizeWindow::showEvent(QShowEvent* event) {
  RunGuarded([this] { FLogic.FormShow(); });
  EditingDialogWindow::showEvent(event);
}

bool SizeWindow::KeyPasses(int edit, const QKeyEvent& key) const {
  const int code = key.key();
  // Return reaches the dialog's default button, never the edit's text.
  if (code == Qt::Key_Return || code == Qt::Key_Enter) return FLogic.EditKeyDown(edit, vkReturn);
  // A key that makes a character acts through the character, any other through the key itself.
  if (code == Qt::Key_Backspace) return FLogic.EditKeyPress(edit, vkBack);
  // A letter with Ctrl becomes its control character: Ctrl+H gives 8, which is vkBack and passes,
  // while Ctrl+V gives 22 and is swallowed, so it pastes nothing.
  if ((key.modifiers() & Qt::ControlModifier) && code >= Qt::Key_A && code <= Qt::Key_Z)
    return FLogic.EditKeyPress(edit, static_cast<char>(code - Qt::Key_A + 1));
  const QString text = key.text();
  // A character outside ASCII, or a key that yields several, is refused here and never narrowed to
  // a char.
  if (!text.isEmpty() && text[0].isPrint()) {
    const char32_t c = text[0].unicode();
    return text.size() == 1 && c < 0x80 && FLogic.EditKeyPress(edit, static_cast<char>(c));
  }
  return FLogic.EditKeyDown(edit, VirtualKey(code));
}

bool SizeWindow::eventFilter(QObject* watched, QEvent* event) {
  // 0 stands for any other watched object, whose events go to the base class.
  const int edit = watched == Edit1 ? 1 : watched == Edit2 ? 2 : 0;
  if (edit == 0) return EditingDialogWindow::eventFilter(watched, event);
  return RunGuarded([&] {
    switch (event->type()) {
      case QEvent::FocusIn:
        if (edit == 1) FLogic.Edit1Enter();
        else FLogic.Edit2Enter();
        return false;
      case QEvent::KeyPress: {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Focus moves and Esc are the dialog's.
        if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab || key.key() == Qt::Key_Escape) return false;
        // True keeps the event from the edit, hence the negation.
        return !KeyPasses(edit, key);
      }
      case QEvent::MouseButtonRelease:
        // The selection paste of the middle button would bring in any text.
        return static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton;
      default:
        return false;
    }
  });
}

void SizeWindow::SetGroup(int group, int index) {
  (group == 1 ? RadioGroup1 : RadioGroup2)->button(index)->setChecked(true);
}

// Qt gives -1 when no button is checked; FormShow checks entry 0 of both groups.
int SizeWindow::Group(int group) const { return (group == 1 ? RadioGroup1 : RadioGroup2)->checkedId(); }

void SizeWindow::SetEditText(int edit, const std::string& text) {
  (edit == 1 ? Edit1 : Edit2)->setText(QString::fromStdString(text));
}

std::string SizeWindow::EditText(int edit) const { return (edit == 1 ? Edit1 : Edit2)->text().toStdString(); }
