// The main window: a multiple-document frame with the menus, tool bars, object list and status
// bar; a thin widget over MainFormLogic.
#pragma once
#include "Dialogs.h"
#include "MainCommands.h"
#include "MainFormLogic.h"
#include "ObjectList.h"
#include "PlugIns.h"
#include "Templates.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSplitter;
class QToolBar;
class QTreeView;
class MainTools;
class TAbout;
class TChildD;
class TFindDialog;
class TUBLView;
class ExpForm;
class QtPictureClipboard;
class QtPrinter;
class TFullViewForm;

class TMainForm : public QMainWindow, public MainFormHost {
  Q_OBJECT
public:
  // dialogs answers the window's questions; it must outlive the window.
  explicit TMainForm(Dialogs& dialogs, QWidget* parent = nullptr);
  ~TMainForm() override;

  MainFormLogic& Logic() { return *FLogic; }
  MainCommands& Commands() { return *FCommands; }
  // Timer1, the long press on the link buttons and the palette.
  MainTools& Tools() { return *FTools; }
  // Opens one diagram file, or shows the window that already shows it.
  void OpenFile(const std::string& path);
  // Raises the window, restoring it when minimised.
  void BringForward();

  // MainFormHost
  ChildDLogic& CreateDocumentWindow() override;
  std::vector<ChildDLogic*> DocumentWindows() const override;
  ChildDLogic* ActiveDocument() const override;
  void BringToFront(ChildDLogic& document) override;
  void CloseDocument(ChildDLogic& document) override;
  void DiscardDocument(ChildDLogic& document) override;
  void CloseMainWindow() override;
  void RebuildUserBlockButtons() override;
  void ShowToolButtonDown(int tag) override;

  QMdiArea* MdiArea() const { return FMdiArea; }
  QTreeView* ListView1 = nullptr;
  QComboBox* FontCombo = nullptr;
  // Menu items and tool-bar buttons by component name.
  QAction* Action(const QString& name) const;
  QMenu* FileItem = nullptr;
  QToolBar* Special = nullptr;
  QToolBar* UserBlocks = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QMenu* PopupMenu3 = nullptr;
  QToolBar* ToolBar(const QString& name) const;

  // Find and replace, the user-block list window and the About box (MainFindCommands.cpp).
  void Find1Click();
  void Replace1Click();
  void FindDialog1Find(TFindDialog* sender);
  void ReplaceDialog1Replace();
  void Userblockslist1Click();
  void HelpAboutItemClick();
  TFindDialog* FindDialog1 = nullptr;
  TFindDialog* ReplaceDialog1 = nullptr;
  TUBLView* UBLView = nullptr;
  TAbout* About = nullptr;
  // The settings and the file-type registration (MainSettings.cpp).
  void LoadSettings();
  void SaveSettings();
  // The command table's handlers and menu events (MainMenus.cpp, Main.cpp).
  void Edit1Click();
  void View1Click();
  void Scale1Click();
  void PopupMenu1Popup();
  void PopupMenu3Popup();
  void Toolbars1Click();
  void Statusbar1Click();
  // item: the View > Toolbars item; bar: the tool bar it shows.
  void ToggleToolBar(const QString& item, const QString& bar);
  void toPascal1Click();
  void InsertBlockClick(int kind);
  void WindowArrangeItemClick();
  void WindowMinimizeItemClick();
  void N3Click();
  void Properties1Click();
  void OptionsClick();

  // Handlers of the main window's own commands.
  void FileItemClick();
  void UpdateMenuItems();
  void ZoomClick(int scale);
  void GridButtonClick();
  void ToolButtonListClick();
  void ListView1DblClick();
  // True when the active window's key handler took the key.
  bool ListView1KeyDown(QKeyEvent* event);
  void FontComboChange();
  // The Edit commands, which the in-place editor takes while it is open.
  void Undo1Click();
  void Redo1Click();
  void DeleteItemClick();
  void CutItemClick();
  void CopyItemClick();
  void PasteItemClick();
  // The status bar's two panels, which the document windows fill while the mouse moves over them.
  void ShowStatusPanels();
  void SetStatusPanel(int panel, const QString& text);
  void FullScreenClick();

  // Plug-ins, templates, the graphic-export library and the preview (MainPlugins.cpp); the
  // folders are those below the program's folder.
  void LoadPlugins(const std::string& folder);
  void LoadTemplates(const std::string& folder);
  void BindGraphicExport(const std::string& programFolder);
  TPlugInList PlugInList;
  TTemplateList TemplateList;
  TFullViewForm* FullViewForm = nullptr;

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void FormCreate();
  void CreateFindCommands();
  void CreateMenus();
  void CreateToolBars();
  void CreateObjectList();
  void ConnectEditCommands();
  void CreateFullView();
  void RefreshItems(MenuEvent event);
  void CreateDialogCommands();
  void CreateTools();
  void CheckZoomItems(const QList<QAction*>& items, bool hideWithoutWindow);
  void FillFontCombo();
  void ShowWindowList(QMenu* menu);
  void SetGridChecked(bool checked);
  TChildD* ActiveChild() const;
  TChildD* ChildOf(const ChildDLogic& document) const;
  void ChildDestroyed(TChildD* child);
  void CreateStatusPanels();
  QLabel* FStatusPanels[2] = {};

  std::unique_ptr<MainFormLogic> FLogic;
  std::unique_ptr<MainCommands> FCommands;
  std::unique_ptr<QtPrinter> FPrinter;
  std::unique_ptr<QtPictureClipboard> FPictureClipboard;
  ExpForm* FExpForm = nullptr;
  QMetaObject::Connection FFocusWatch;
  MainTools* FTools = nullptr;
  QMdiArea* FMdiArea = nullptr;
  QSplitter* Splitter1 = nullptr;
  std::unique_ptr<ObjectList> FObjectList;
  std::map<QString, QAction*> FActions;
  QList<QIcon> FStandardPictures;
  QList<QIcon> FSpecialPictures;
  QList<QIcon> FAlignPictures;
  QActionGroup* FToolGroup = nullptr;
  QMenu* Scale1 = nullptr;
  QMenu* Window1 = nullptr;
  QList<QAction*> FWindowListItems;
  bool FGridChecked = false;
  QList<QAction*> FRecentItems;
};

// The one main window, while it exists.
extern TMainForm* MainForm;
