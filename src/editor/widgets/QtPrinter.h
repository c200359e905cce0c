// The printer of the print command: the system's default printer, or a PDF file.
#pragma once
#include "Printer.h"

#include <memory>
#include <string>

class QPainter;
class QPrinter;

class QtPrinter : public Printer {
public:
  // Empty: the default printer; otherwise the PDF file to write.
  explicit QtPrinter(std::string pdfFile = {});
  ~QtPrinter() override;

  void BeginDoc() override;
  int PageWidth() const override;
  int PageHeight() const override;
  void DrawImage(const TRasterCanvas& image, TPoint at) override;
  void EndDoc() override;
  void Abort() override;

private:
  std::string FPdfFile;
  std::unique_ptr<QPrinter> FPrinter;
  std::unique_ptr<QPainter> FPainter;
};
