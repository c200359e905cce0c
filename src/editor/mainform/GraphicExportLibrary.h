// The optional graphic-export library: extra picture formats that it converts BMP files into.
#pragma once
#include <string>

class GraphicExportLibrary {
public:
  virtual ~GraphicExportLibrary() = default;
  // Extra entries for the picture-export save filter, "Name|pattern|..." and ending in "|".
  virtual std::string Filter() const = 0;
  // Converts the BMP file at bmpPath into the library's format number format (1 for its first
  // filter entry); where the result goes is the library's affair.
  virtual void SaveTo(int format, const std::string& bmpPath) = 0;
};
