// The user-block list window: a list of the user blocks with their names, keys and pictures, and
// a context menu of its commands; shown modally by the main window.
#pragma once
#include "UBLView.h"

#include <QDialog>

#include <map>
#include <memory>

class QAction;
class QMenu;
class QTreeWidget;

class TUBLView : public QDialog, public UBLViewHost {
  Q_OBJECT
public:
  TUBLView(MainFormLogic& main, MainFormHost& mainHost, const std::string& listFileName, QWidget* parent = nullptr);
  ~TUBLView() override;

  UBLViewLogic& Logic() { return *FLogic; }
  QAction* Action(const QString& name) const;

  QTreeWidget* EnhListView1 = nullptr;
  QMenu* PopupMenu1 = nullptr;

  // UBLViewHost
  void ShowRows(const std::vector<UBLRow>& rows, const std::vector<TPixelImage>& pictures) override;
  std::vector<int> SelectedRows() const override;
  TPixelImage LoadPicture(const std::string& fileName) override;

  void done(int result) override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  QAction* AddItem(QMenu* menu, const char* name, const char* caption, void (UBLViewLogic::*handler)());

  std::unique_ptr<UBLViewLogic> FLogic;
  std::map<QString, QAction*> FActions;
};
