/*
 * Shows a document on a whole screen in a frameless modal window. Qt events are translated and
 * handed to FLogic, which calls back to repaint, change the cursor or close. Showing the window
 * sizes it to the screen first, then lets the logic lay out and draw its image, which paintEvent
 * copies out. A context menu offers the zoom steps and the exit.
 */
#include "FullViewForm.h"

#include "CanvasImage.h"
#include "CommandErrors.h"
#include "Pictures.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

namespace {

// QColor::rgb() carries alpha in the top byte; the mask drops it, so 0xFFF0F0F0 becomes
// 0x00F0F0F0.
uint32_t ButtonFaceColor() { return QApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFF; }

}  // namespace

// Qt keeps override cursors on a stack. Replacing the top entry instead of pushing another keeps
// repeated changes from piling up, and crDefault empties the stack, including entries set
// elsewhere.
void SetApplicationCursor(int id) {
  if (id == crDefault) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  } else if (QApplication::overrideCursor()) {
    QApplication::changeOverrideCursor(ScreenCursor(id));
  } else {
    QApplication::setOverrideCursor(ScreenCursor(id));
  }
}

TFullViewForm::TFullViewForm(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint), FLogic(*this, ButtonFaceColor()) {
  setObjectName("FullViewForm");
  setModal(true);
  // Qt no longer erases the background before a paint, so the window shows just what paintEvent
  // draws.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The menu opens when the right button is let go, after its press and release have panned.
  setContextMenuPolicy(Qt::PreventContextMenu);
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  const struct {
    const char* Name;
    const char* Caption;
    int Tag;
  } zooms[] = {{"x11", "x 1", 1}, {"x21", "x 2", 2}, {"x41", "x 4", 4}, {"x81", "x 8", 8}};
  for (const auto& z : zooms) {
    QAction* item = PopupMenu1->addAction(z.Caption);
    item->setObjectName(z.Name);
    item->setCheckable(true);
    item->setData(z.Tag);
    // The tag is captured by value because zooms and z are gone by the time an item is chosen.
    connect(item, &QAction::triggered, this, Guarded([this, tag = z.Tag] { FLogic.x11Click(tag); }));
  }
  PopupMenu1->addSeparator()->setObjectName("N1");
  QAction* exit = PopupMenu1->addAction("Exit");
  exit->setObjectName("Exit1");
  connect(exit, &QAction::triggered, this, Guarded([this] { FLogic.Exit1Click(); }));
  connect(PopupMenu1, &QMenu::aboutToShow, this, Guarded([this] { PopupMenu1Popup(); }));
}

// Choosing a checkable item toggles its own tick, so the ticks are set afresh from the logic's
// zoom at each opening. setChecked does not emit triggered, so this does not start a zoom.
void TFullViewForm::PopupMenu1Popup() {
  const int zoom = FLogic.PopupMenu1Popup();
  for (QAction* item : PopupMenu1->actions())
    if (item->isCheckable()) item->setChecked(item->data().toInt() == zoom);
}

void TFullViewForm::ShowImage() { update(); }

void TFullViewForm::SetCursor(int id) { SetApplicationCursor(id); }

// Ends the modal run with the result Accepted.
void TFullViewForm::Close() { accept(); }

void TFullViewForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QScreen* shown = screen() ? screen() : QApplication::primaryScreen();
  const QRect area = shown ? shown->geometry() : rect();
  // The size is set before FormShow, so window and logic work with the same width and height.
  setGeometry(area);
  RunGuarded([&] {
    FLogic.FormShow(area.width(), area.height());
    FLogic.PaintDocument();
  });
}

void TFullViewForm::paintEvent(QPaintEvent* event) {
  RunGuarded([&] { PaintCanvas(*this, FLogic.Image(), *event); });
}

void TFullViewForm::keyPressEvent(QKeyEvent* event) {
  // Keys other than Escape arrive as 0. QDialog's own handler is not called, so Escape closes the
  // window only through the logic.
  RunGuarded([&] { FLogic.FormKeyDown(event->key() == Qt::Key_Escape ? FullViewLogic::KeyEscape : 0); });
}

void TFullViewForm::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  RunGuarded([&] { FLogic.FormMouseDown(p.x(), p.y()); });
}

void TFullViewForm::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  RunGuarded([&] { FLogic.FormMouseMove(p.x(), p.y()); });
}

void TFullViewForm::mouseReleaseEvent(QMouseEvent* event) {
  // The logic ends its mouse action first, because exec below does not return until the menu is
  // closed.
  RunGuarded([this] { FLogic.FormMouseUp(); });
  if (event->button() == Qt::RightButton) PopupMenu1->exec(event->globalPosition().toPoint());
}
