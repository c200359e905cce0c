// The editor's questions as Qt message boxes and file dialogs.
#pragma once
#include "Dialogs.h"

class QWidget;

class QtDialogs : public Dialogs {
public:
  explicit QtDialogs(QWidget* parent = nullptr) : FParent(parent) {}
  void SetParent(QWidget* parent) { FParent = parent; }
  MsgResult MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                       MsgButtons buttons) override;
  std::vector<std::string> OpenFiles(const OpenFileRequest& request) override;
  std::optional<SaveFileAnswer> SaveFile(const SaveFileRequest& request) override;

private:
  QWidget* FParent;
};

// "Name|pattern|Name|pattern" as the name filters of a Qt file dialog.
std::vector<std::string> SplitFilter(const std::string& filter);
