// Where the export steps report their errors; the export window shows each one in a message box
// with the caption ExportErrorCaption, an exclamation icon and an OK button.
#pragma once
#include <string>

inline constexpr const char* ExportErrorCaption = "Error";

class ExportErrorSink {
public:
  virtual ~ExportErrorSink() = default;
  // Returns once the user has seen the message.
  virtual void ShowExportError(const std::string& message) = 0;
};
