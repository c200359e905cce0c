/*
 * Builds the Options dialog and carries events and values between its controls and TOptionsForm.
 * Choosing a block type loads that type's size into the two spin boxes, and the event filter
 * reports when one of them loses focus so that the logic can store the size. Showing the window
 * reloads the controls from the program's values. OK is rewired to the logic, which writes the
 * values back before it ends the dialog.
 */
#include "OptionsWindow.h"

#include "CommandErrors.h"

#include <QBoxLayout>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

QLabel* Named(QLabel* label, const char* name) {
  label->setObjectName(name);
  return label;
}

}  // namespace

OptionsWindow::OptionsWindow(StandardSizeTable& sizes, uint32_t& color, QWidget* parent)
    : EditingDialogWindow(parent), FLogic(*this, sizes, color) {
  setObjectName("OptionsForm");
  setWindowTitle("Options");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Named(new QLabel("Size of standard block."), "StaticText1"));
  auto* grid = new QGridLayout;
  grid->addWidget(Named(new QLabel("Type of block"), "StaticText2"), 0, 0);
  grid->addWidget(Named(new QLabel("Width"), "StaticText3"), 0, 1);
  grid->addWidget(Named(new QLabel("Height"), "StaticText4"), 0, 2);
  ComboBox1 = new QComboBox;
  ComboBox1->setObjectName("ComboBox1");
  // The order must match TOptionsForm::KindOfEntry, which turns an entry's position into a kind,
  // and the number of entries must stay at EntryCount.
  ComboBox1->addItems({"Square", "Ellipse", "Rhomb", "Parallelogram", "Text", "Comments", "Document",
                       "Predefined process", "Page divider"});
  // activated is emitted for the user's choice only, not for setCurrentIndex, so FormShow has to
  // fill the size fields itself.
  connect(ComboBox1, &QComboBox::activated, this, Guarded([this] { FLogic.ComboBox1Change(); }));
  grid->addWidget(ComboBox1, 1, 0);
  SpinEdit1 = new QSpinBox;
  SpinEdit1->setObjectName("SpinEdit1");
  SpinEdit1->setRange(TOptionsForm::MinWidth, TOptionsForm::MaxSize);
  SpinEdit2 = new QSpinBox;
  SpinEdit2->setObjectName("SpinEdit2");
  SpinEdit2->setRange(TOptionsForm::MinHeight, TOptionsForm::MaxSize);
  for (QSpinBox* spin : {SpinEdit1, SpinEdit2}) {
    spin->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // Installed once both spin boxes exist, because eventFilter compares against both pointers.
    spin->installEventFilter(this);
  }
  grid->addWidget(SpinEdit1, 1, 1);
  grid->addWidget(SpinEdit2, 1, 2);
  layout->addLayout(grid);

  auto* colorRow = new QHBoxLayout;
  colorRow->addWidget(Named(new QLabel("Background color"), "StaticText5"));
  Panel1 = new QPushButton("Change");
  Panel1->setObjectName("Panel1");
  Panel1->setFlat(true);
  // A flat button is normally drawn without a background; this fills it with the palette's Button
  // colour, which SetPanelColor sets.
  Panel1->setAutoFillBackground(true);
  connect(Panel1, &QPushButton::clicked, this, Guarded([this] { FLogic.Panel1Click(); }));
  colorRow->addWidget(Panel1);
  layout->addLayout(colorRow);

  QPushButton* ok = AddButtons(layout);
  // Removes the handler AddButtons connected. If it stayed, it would run first and end the dialog
  // before Button1Click had written the values back.
  disconnect(ok, &QPushButton::clicked, this, nullptr);
  connect(ok, &QPushButton::clicked, this, Guarded([this] { FLogic.Button1Click(); }));
}

void OptionsWindow::showEvent(QShowEvent* event) {
  // Refills the controls before the base class handles the event, so edits left from a cancelled
  // showing are replaced.
  RunGuarded([this] { FLogic.FormShow(); });
  EditingDialogWindow::showEvent(event);
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event) {
  // Seen before the spin box corrects its own text, so the handler sees what was typed.
  if (event->type() == QEvent::FocusOut && (watched == SpinEdit1 || watched == SpinEdit2))
    RunGuarded([&] { FLogic.SpinEdit1Exit(watched == SpinEdit1 ? 1 : 2); });
  // The event is passed on, so the spin box still does its own work on losing focus.
  return EditingDialogWindow::eventFilter(watched, event);
}

void OptionsWindow::SetItemIndex(int index) {
  const QSignalBlocker blocker(ComboBox1);
  ComboBox1->setCurrentIndex(index);
}

int OptionsWindow::ItemIndex() const { return ComboBox1->currentIndex(); }

void OptionsWindow::SetSpinValue(int spin, int value) {
  QSpinBox* box = spin == 1 ? SpinEdit1 : SpinEdit2;
  // The logic sets values itself while loading or correcting a size, and the blocker keeps those
  // changes from being signalled.
  const QSignalBlocker blocker(box);
  box->setValue(value);
}

std::string OptionsWindow::SpinText(int spin) const {
  // Gives the text as it stands in the field, which may be empty or below the minimum while the
  // user is typing; value() would hide that from SpinEdit1Exit.
  return (spin == 1 ? SpinEdit1 : SpinEdit2)->cleanText().toStdString();
}

void OptionsWindow::SetPanelColor(uint32_t color) {
  QPalette palette = Panel1->palette();
  palette.setColor(QPalette::Button, QColor::fromRgb(color));
  Panel1->setPalette(palette);
}

std::optional<uint32_t> OptionsWindow::ChooseColor(uint32_t initial) {
  const QColor chosen = QColorDialog::getColor(QColor::fromRgb(initial), this);
  // A cancelled colour dialog returns an invalid colour.
  if (!chosen.isValid()) return std::nullopt;
  // Keeps 0xRRGGBB without the alpha byte: opaque red 0xFFFF0000 becomes 0xFF0000.
  return static_cast<uint32_t>(chosen.rgb()) & 0xFFFFFF;
}
