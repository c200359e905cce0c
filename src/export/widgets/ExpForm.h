// The Pascal export window: its code view, the view's popup menu, and the export run on every
// showing. The main window's "to Pascal" command calls ExportDiagram with the active diagram.
#pragma once
#include "ExpUnit.h"

#include <QDialog>

class CustomEditWidget;
class QAction;
class QMenu;
class TUserBlockList;
class TVorm;

class ExpForm : public QDialog, private ExportErrorSink {
  Q_OBJECT
public:
  ExpForm(TUserBlockList& userBlocks, QWidget* parent = nullptr);
  ~ExpForm() override;

  // Writes the diagram into the window's stream and shows the window modally.
  void ExportDiagram(const TVorm& diagram);
  TMemoryStream& DiagramStream() { return Form.FDiagramStream; }

  CustomEditWidget* Memo1;
  QMenu* PopupMenu1;
  QAction* Cut1;
  QAction* Copy1;
  QAction* Paste1;
  QAction* Delete1;
  QAction* N1;
  QAction* SelectAll1;

  // The words the code view draws in bold.
  static const std::vector<std::string>& BoldWords();

protected:
  // Every showing runs the export first, so its messages come before the window.
  void setVisible(bool visible) override;

private:
  void ShowExportError(const std::string& message) override;

  TExpForm Form;
};
