/*
 * Builds the block-properties dialog and ties its controls to FLogic, which holds the block being
 * edited. User input goes through guarded lambdas to FLogic's handlers, and FLogic fills and reads
 * the controls through the BlockPropView methods. Those methods change controls without setting
 * off the handlers, so filling the dialog is not taken for editing. The block has to be in
 * FLogic.FBlock before the window is shown, because showEvent runs FormShow.
 */
#include "BlockPropWindow.h"

#include "CodePage.h"
#include "CommandErrors.h"
#include "Pictures.h"

#include <QAction>
#include <QActionGroup>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>

namespace {

struct KindButton {
  const char* Name;
  int Tag;
  int Picture;  // in the Special strip
  const char* Hint;
};

// Tag is the value passed to BButton1Click and matched by ShowKindButton. It jumps from 3 to 5, so
// the row number cannot stand in for it: the fifth row, Text, has tag 5.
constexpr KindButton KindButtons[] = {
    {"BButton1", 0, 3, "Square"},   {"BButton2", 1, 4, "Ellipse"},   {"BButton3", 2, 5, "Rhomb"},
    {"BButton4", 3, 6, "Parallelogram"}, {"BButton5", 5, 2, "Text"}, {"BButton6", 6, 14, "Comment"},
    {"BButton7", 7, 15, "Document"}, {"BButton8", 8, 16, "Process"}, {"BButton9", 9, 17, "Page"},
};

}  // namespace

BlockPropWindow::BlockPropWindow(QWidget* parent) : EditingDialogWindow(parent) {
  setObjectName("BlockProp");
  setWindowTitle("Properties of block");
  auto* layout = new QVBoxLayout(this);

  auto* kindBar = new QToolBar;
  kindBar->setMovable(false);
  kindBar->setFloatable(false);
  FKinds = new QActionGroup(this);
  FKinds->setExclusive(true);
  const QList<QIcon> pictures = LoadPictureStrip("Special");
  for (const KindButton& k : KindButtons) {
    QAction* button = kindBar->addAction(k.Hint);
    button->setObjectName(k.Name);
    button->setData(k.Tag);
    button->setCheckable(true);
    // A strip with too few pictures leaves the button without an icon instead of reading past the
    // list.
    if (k.Picture < pictures.size()) button->setIcon(pictures[k.Picture]);
    FKinds->addAction(button);
    connect(button, &QAction::triggered, this, Guarded([this, tag = k.Tag] { FLogic.BButton1Click(tag); }));
  }
  layout->addWidget(kindBar);

  Memo1 = new QPlainTextEdit;
  Memo1->setObjectName("Memo1");
  connect(Memo1, &QPlainTextEdit::textChanged, this, Guarded([this] { FLogic.Memo1Change(); }));
  layout->addWidget(Memo1);

  auto* boxes = new QHBoxLayout;
  const char* groups[2] = {"Position", "Size"};
  const char* labels[4] = {"Left", "Top", "Width", "Height"};
  void (TBlockProp::*changes[4])() = {&TBlockProp::SpinEdit1Change, &TBlockProp::SpinEdit2Change,
                                      &TBlockProp::SpinEdit3Change, &TBlockProp::SpinEdit4Change};
  const char* groupNames[2] = {"StaticText1", "StaticText2"};
  const char* labelNames[4] = {"Label1", "Label2", "Label3", "Label4"};
  for (int g = 0; g < 2; ++g) {
    auto* box = new QGroupBox(groups[g]);
    box->setObjectName(groupNames[g]);
    auto* form = new QFormLayout(box);
    // Box g holds spins 2g and 2g + 1: g = 1 takes indexes 2 and 3, which are SpinEdit3 (Width)
    // and SpinEdit4 (Height).
    for (int s = 2 * g; s < 2 * g + 2; ++s) {
      auto* spin = new QSpinBox;
      spin->setObjectName(QString("SpinEdit%1").arg(s + 1));
      spin->setRange(TBlockProp::SpinRanges[s].Min, TBlockProp::SpinRanges[s].Max);
      spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
      // change is captured by value because the array changes ends with the constructor, while the
      // connection lives on.
      connect(spin, &QSpinBox::textChanged, this, Guarded([this, change = changes[s]] { (FLogic.*change)(); }));
      auto* label = new QLabel(labels[s]);
      label->setObjectName(labelNames[s]);
      form->addRow(label, spin);
      FSpins[s] = spin;
    }
    boxes->addWidget(box);
  }
  layout->addLayout(boxes);

  CheckBox1 = new QCheckBox("Filling interior ");
  CheckBox1->setObjectName("CheckBox1");
  connect(CheckBox1, &QCheckBox::clicked, this, Guarded([this](bool on) { FLogic.CheckBox1Click(on); }));
  CheckBox2 = new QCheckBox("Dotted outline ");
  CheckBox2->setObjectName("CheckBox2");
  connect(CheckBox2, &QCheckBox::clicked, this, Guarded([this](bool on) { FLogic.CheckBox2Click(on); }));
  layout->addWidget(CheckBox1);
  layout->addWidget(CheckBox2);
  AddButtons(layout);
}

void BlockPropWindow::showEvent(QShowEvent* event) {
  RunGuarded([this] { FLogic.FormShow(); });
  EditingDialogWindow::showEvent(event);
}

void BlockPropWindow::SetMemoText(const std::string& text) {
  // Without the blocker, setPlainText would emit textChanged and run Memo1Change while the memo is
  // only being filled.
  const QSignalBlocker blocker(Memo1);
  Memo1->setPlainText(QString::fromStdString(Cp1251ToUtf8(text)).replace("\r\n", "\n"));
}

std::string BlockPropWindow::MemoText() const {
  // Reverses SetMemoText: the logic's text is code page 1251 with CRLF line ends, the memo's is
  // Unicode with LF. The four bytes of "a\r\nb" show as three characters and come back as four
  // bytes.
  return Utf8ToCp1251(Memo1->toPlainText().replace("\n", "\r\n").toStdString());
}

void BlockPropWindow::ShowCheckBox(int box, bool enabled, bool checked) {
  QCheckBox* check = box == 1 ? CheckBox1 : CheckBox2;
  const QSignalBlocker blocker(check);
  check->setEnabled(enabled);
  check->setChecked(checked);
}

void BlockPropWindow::ShowKindButton(int tag) {
  // setChecked emits toggled but not triggered, so BButton1Click does not run. A tag without a
  // button, such as 4, leaves all of them unchecked.
  for (QAction* button : FKinds->actions()) button->setChecked(button->data().toInt() == tag);
}

void BlockPropWindow::SetSpinValue(int spin, int value) {
  // Spins are numbered from 1 in the view's calls and from 0 in FSpins, so spin must be 1 to 4.
  const QSignalBlocker blocker(FSpins[spin - 1]);
  FSpins[spin - 1]->setValue(value);
}

std::string BlockPropWindow::SpinText(int spin) const { return FSpins[spin - 1]->cleanText().toStdString(); }
