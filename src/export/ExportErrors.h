// Where the export steps report a problem: the window shows it in a message box.
#pragma once
#include <string>

class ExportErrorSink {
public:
  virtual ~ExportErrorSink() = default;
  virtual void ShowExportError(const std::string& message) = 0;
};
