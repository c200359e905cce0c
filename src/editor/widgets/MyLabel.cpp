/*
 * Recolours the label as the pointer enters and leaves, and turns a left-button release into
 * Clicked.
 */
#include "MyLabel.h"

#include <QMouseEvent>

TMyLabel::TMyLabel(const QString& text, QWidget* parent) : QLabel(text, parent) { SetColour(Qt::black); }

void TMyLabel::SetColour(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, colour);
  setPalette(p);
  update();
}

void TMyLabel::enterEvent(QEnterEvent* event) {
  setCursor(Qt::PointingHandCursor);
  SetColour(QColor(0, 0, 255));
  QLabel::enterEvent(event);
}

void TMyLabel::leaveEvent(QEvent* event) {
  SetColour(Qt::black);
  QLabel::leaveEvent(event);
}

// The release position decides: a press dragged off the label and let go outside rect() emits
// nothing.
void TMyLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
  QLabel::mouseReleaseEvent(event);
}
