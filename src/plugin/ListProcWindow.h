// The routine dialog "LISTPROC" as a Qt window over TListProcDialog.
#pragma once
#include "ListProc.h"

#include <QDialog>

class QLineEdit;
class QListWidget;

class ListProcWindow : public QDialog, public ListProcView {
public:
  ListProcWindow();

  void SetLogic(TListProcDialog* logic) { FLogic = logic; }

  void SetItems(const StringList& headers) override;
  void SetFolderText(const std::string& text) override;
  std::string FolderText() const override;
  std::vector<size_t> SelectedRows() const override;
  std::optional<std::string> SelectFolder(const std::string& title) override;
  void ShowMessage(const std::string& text, bool warning) override;
  void EndDialog(int result) override;

  // Esc and the close box send no command the dialog answers: only OK and Cancel end it.
  void reject() override {}

protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  template <typename Handler>
  void Forward(Handler handler);

  TListProcDialog* FLogic = nullptr;
  QListWidget* FList;
  QLineEdit* FFolder;
};

// A message box captioned with the plug-in's name; the text is UTF-8.
void ShowPluginMessage(QWidget* parent, const std::string& text, bool warning);
