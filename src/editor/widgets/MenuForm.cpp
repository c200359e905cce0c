/*
 * Builds two vertical tool bars in one frameless window and shows one of them at a time. A click
 * on a button passes its tag to the shared ToolState, and so does losing the activation, as a
 * dismissal. The palette does not hide itself: that is left to MainTools::ClosePalette.
 */
#include "MenuForm.h"

#include "CommandErrors.h"
#include "Pictures.h"

#include <QAction>
#include <QEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

struct PaletteButton {
  const char* Name;
  int Tag;
  int Picture;  // in the Special strip
};

// The palette owns the bar as its parent. A button whose picture lies past the end of the strip
// keeps its tag number as text.
QToolBar* AddBar(QWidget* palette, const char* name, std::initializer_list<PaletteButton> buttons,
                 const QList<QIcon>& pictures) {
  auto* bar = new QToolBar(palette);
  bar->setObjectName(name);
  bar->setOrientation(Qt::Vertical);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize({16, 16});
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setStyleSheet("QToolBar { border: 1px solid palette(mid); padding: 1px; spacing: 0px; }");
  for (const PaletteButton& b : buttons) {
    QAction* button = bar->addAction(QString::number(b.Tag));
    button->setObjectName(b.Name);
    button->setData(b.Tag);
    if (b.Picture < pictures.size()) button->setIcon(pictures[b.Picture]);
    bar->widgetForAction(button)->setFixedSize(TMenuF::ButtonWidth, TMenuF::ButtonHeight);
  }
  return bar;
}

}  // namespace

TMenuF::TMenuF(ToolState& state, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), FState(state) {
  setObjectName("MenuF");
  // The palette shows the Special strip's pictures of the four link styles and the two modes.
  const QList<QIcon> pictures = LoadPictureStrip("Special");
  // Link style tag t has picture 7 + t, so tag 2 shows picture 9; the modes below use 11 + t.
  ToolBar1 = AddBar(this, "ToolBar1",
                    {{"ToolButton1", 0, 7}, {"ToolButton2", 1, 8}, {"ToolButton3", 2, 9}, {"ToolButton4", 3, 10}},
                    pictures);
  ToolBar2 = AddBar(this, "ToolBar2", {{"ToolButton7", 0, 11}, {"ToolButton8", 1, 12}}, pictures);
  // The tag is copied into the handler when it is connected, so later changes to the action's data
  // have no effect on it.
  for (QAction* button : ToolBar1->actions())
    connect(button, &QAction::triggered, this,
            Guarded([this, tag = button->data().toInt()] { FState.ToolButton2Click(tag); }));
  for (QAction* button : ToolBar2->actions())
    connect(button, &QAction::triggered, this,
            Guarded([this, tag = button->data().toInt()] { FState.ToolButton5Click(tag); }));
}

// The palette has no layout, so the bar is sized by hand to fill it: Left 100 and Right 127 give a
// width of 27. Activation is needed because the palette is dismissed by losing it.
void TMenuF::ShowAt(bool linkStyles, const TRect& bounds) {
  const int width = bounds.Right - bounds.Left, height = bounds.Bottom - bounds.Top;
  QToolBar* shown = linkStyles ? ToolBar1 : ToolBar2;
  ToolBar1->setVisible(linkStyles);
  ToolBar2->setVisible(!linkStyles);
  shown->setGeometry(0, 0, width, height);
  setGeometry(bounds.Left, bounds.Top, width, height);
  show();
  raise();
  activateWindow();
}

// ActivationChange also comes when the palette gains the activation, hence the isActiveWindow
// test. The visibility test keeps a palette already hidden by ClosePalette from reporting a
// dismissal.
void TMenuF::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A click anywhere else takes the activation and dismisses the palette without a choice.
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
    RunGuarded([this] { FState.FormDeactivate(); });
}
