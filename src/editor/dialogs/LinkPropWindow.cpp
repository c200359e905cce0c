/*
 * Shows the link styles as drawn samples, both in the drop-down list and in the closed field. The
 * delegate and LinkStyleCombo::paintEvent both go through PaintLinkSample, which lets
 * TLinkPropForm draw on an off-screen canvas and copies the image to the painter. The entry's
 * index is the style itself, so LinkPropWindow just passes indexes between the combo box and its
 * logic.
 */
#include "LinkPropWindow.h"

#include "CanvasImage.h"
#include "CommandErrors.h"
#include "RasterCanvas.h"

#include <QBoxLayout>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

// Drops the alpha byte that QColor::rgb sets: opaque white 0xFFFFFFFF becomes 0xFFFFFF.
uint32_t Rgb(const QColor& c) { return static_cast<uint32_t>(c.rgb()) & 0xFFFFFF; }

class LinkSampleDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QColor background = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
    RunGuarded([&] { PaintLinkSample(*painter, option.rect, index.row(), selected, background); });
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), TLinkPropForm::ItemHeight};
  }
};

}  // namespace

void PaintLinkSample(QPainter& painter, const QRect& rect, int index, bool selected, const QColor& background) {
  // Leaves before a canvas with no width or height is made.
  if (rect.isEmpty()) return;
  TRasterCanvas canvas(rect.width(), rect.height());
  canvas.BrushColor = Rgb(background);
  // The canvas has its own origin, so the sample is drawn from 0, 0 and drawImage moves it to the
  // entry's place: a row whose top is 32 is still drawn from 0 here.
  TLinkPropForm::ComboBox1DrawItem(canvas, index, {0, 0, rect.width(), rect.height()}, selected);
  painter.drawImage(rect.topLeft(), CanvasImage(canvas));
}

LinkStyleCombo::LinkStyleCombo(QWidget* parent) : QComboBox(parent) {
  // The number is only a placeholder text, since the delegate paints the row without it.
  for (int i = 0; i < TLinkPropForm::EntryCount; ++i) addItem(QString::number(i));
  setItemDelegate(new LinkSampleDelegate(this));
}

void LinkStyleCombo::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.currentText.clear();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  // With nothing selected the index is -1, which has no sample.
  if (currentIndex() < 0) return;
  const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  RunGuarded([&] { PaintLinkSample(painter, field, currentIndex(), false, palette().color(QPalette::Base)); });
}

LinkPropWindow::LinkPropWindow(QWidget* parent) : EditingDialogWindow(parent) {
  setObjectName("LinkPropForm");
  setWindowTitle("Properties of link");
  auto* layout = new QVBoxLayout(this);
  ComboBox1 = new LinkStyleCombo;
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setMinimumWidth(160);
  layout->addWidget(ComboBox1);
  AddButtons(layout);
}

void LinkPropWindow::SetItemIndex(int index) { ComboBox1->setCurrentIndex(index); }

int LinkPropWindow::ItemIndex() const { return ComboBox1->currentIndex(); }
