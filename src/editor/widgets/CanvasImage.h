// A raster canvas's pixels handed to Qt without a copy.
#pragma once
#include <QImage>

class QPaintEvent;
class QWidget;
class TRasterCanvas;

// The image reads the canvas's memory: the canvas must outlive it and keep its size meanwhile.
QImage CanvasImage(const TRasterCanvas& canvas);
// Copies the part of the canvas the event asks for to the same place of the widget.
void PaintCanvas(QWidget& widget, const TRasterCanvas& canvas, const QPaintEvent& event);
