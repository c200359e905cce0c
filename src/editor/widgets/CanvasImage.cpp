/*
 * Wraps a canvas's pixels in a QImage and paints the requested part of them onto a widget.
 */
#include "CanvasImage.h"

#include "RasterCanvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

QImage CanvasImage(const TRasterCanvas& canvas) {
  // Rows are taken as 4 bytes per pixel with no padding between them; RGB32 ignores the top byte.
  return QImage(reinterpret_cast<const uchar*>(canvas.Bits()), canvas.Width(), canvas.Height(), canvas.Width() * 4,
                QImage::Format_RGB32);
}

void PaintCanvas(QWidget& widget, const TRasterCanvas& canvas, const QPaintEvent& event) {
  QPainter painter(&widget);
  if (canvas.Width() > 0 && canvas.Height() > 0) painter.drawImage(event.rect().topLeft(), CanvasImage(canvas), event.rect());
}
