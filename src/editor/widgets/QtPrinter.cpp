/*
 * Runs one print job at a time through a QPrinter and the QPainter drawing on it. BeginDoc opens
 * both, DrawImage needs them open, and EndDoc or Abort frees them, after which BeginDoc can start
 * another job. The painter is freed before the printer it paints on.
 */
#include "QtPrinter.h"

#include "CanvasImage.h"
#include "Errors.h"
#include "RasterCanvas.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

QtPrinter::QtPrinter(std::string pdfFile) : FPdfFile(std::move(pdfFile)) {}

QtPrinter::~QtPrinter() = default;

void QtPrinter::BeginDoc() {
  if (FPdfFile.empty()) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) throw EPlatformError("There is no default printer");
    FPrinter = std::make_unique<QPrinter>(info, QPrinter::PrinterResolution);
  } else {
    FPrinter = std::make_unique<QPrinter>(QPrinter::PrinterResolution);
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    FPrinter->setOutputFileName(QString::fromStdString(FPdfFile));
  }
  // Keeps the origin and the page size to the printable area inside the margins.
  FPrinter->setFullPage(false);
  FPainter = std::make_unique<QPainter>();
  // A refused job leaves no printer or painter behind, so the page sizes read 0 again.
  if (!FPainter->begin(FPrinter.get())) {
    FPainter.reset();
    FPrinter.reset();
    throw EPlatformError("Printing failed: the printer refused the job");
  }
}

int QtPrinter::PageWidth() const { return FPrinter ? FPrinter->width() : 0; }

int QtPrinter::PageHeight() const { return FPrinter ? FPrinter->height() : 0; }

// The image becomes pure black and white by threshold, without dither dots.
void QtPrinter::DrawImage(const TRasterCanvas& image, TPoint at) {
  const QImage pixels = CanvasImage(image);
  // Lossy compression would blur the lines and letters.
  FPainter->setRenderHint(QPainter::LosslessImageRendering);
  FPainter->drawImage(QPoint(at.X, at.Y), pixels.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
}

// Both objects are freed before the throw, so a failed job leaves nothing open.
void QtPrinter::EndDoc() {
  const bool ended = FPainter->end();
  FPainter.reset();
  FPrinter.reset();
  if (!ended) throw EPlatformError("Printing failed: the job could not be finished");
}

// Works with or without an open job. The printer is aborted before the painter ends, since ending
// it first would finish the job.
void QtPrinter::Abort() {
  if (FPrinter) FPrinter->abort();
  if (FPainter && FPainter->isActive()) FPainter->end();
  FPainter.reset();
  FPrinter.reset();
}
