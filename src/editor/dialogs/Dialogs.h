// The modal questions and file dialogs the editor's windows ask, behind an interface so tests
// can answer them.
#pragma once
#include <optional>
#include <string>
#include <vector>

enum class MsgIcon { Exclamation, Error };
enum class MsgButtons { Ok, YesNoCancel };
enum class MsgResult { Ok, Yes, No, Cancel };

struct OpenFileRequest {
  std::string Filter;  // "Name|pattern|Name|pattern"
  std::string InitialDir;
};

struct SaveFileRequest {
  std::string Filter;
  std::string FileName;  // proposed name
  std::string InitialDir;
  std::string DefaultExt;  // with its full stop, ".qvd"
};

struct SaveFileAnswer {
  std::string FileName;
  int FilterIndex = 1;  // 1-based, as the dialog reports it
};

class Dialogs {
public:
  virtual ~Dialogs() = default;
  virtual MsgResult MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                               MsgButtons buttons) = 0;
  // The chosen files in the dialog's order; empty when cancelled.
  virtual std::vector<std::string> OpenFiles(const OpenFileRequest& request) = 0;
  virtual std::optional<SaveFileAnswer> SaveFile(const SaveFileRequest& request) = 0;
};

// The caption of the main and document windows' messages.
inline constexpr const char* MessageCaption = "Quendrel.";
