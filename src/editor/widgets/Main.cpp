#include "Main.h"

#include "AppTitle.h"
#include "ChildDForm.h"
#include "CodePage.h"
#include "CommandErrors.h"
#include "ExpForm.h"
#include "Pictures.h"
#include "ProgramFolder.h"
#include "QtPictureClipboard.h"
#include "QtPrinter.h"
#include "ScreenFaces.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <QWindow>

#include <algorithm>

TMainForm* MainForm = nullptr;

namespace {

// Keys pressed in the object list go to the active document window first.
class ListKeys : public QObject {
public:
  explicit ListKeys(TMainForm* form) : QObject(form), FForm(form) {}

  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::KeyPress &&
           RunGuarded([&] { return FForm->ListView1KeyDown(static_cast<QKeyEvent*>(event)); });
  }

private:
  TMainForm* FForm;
};

// The Edit menu's items are enabled as its rules hold when a shortcut is looked up, as when the
// menu opens, so a shortcut never stays blocked by a state the menu showed long ago. While text
// is typed in place the editor's own state of the items stands.
class ShortcutStates : public QObject {
public:
  explicit ShortcutStates(TMainForm* form) : QObject(form), FForm(form) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != FForm) return false;
    const ChildDLogic* active = FForm->ActiveDocument();
    if (!active || !active->MemoVisible()) RunGuarded([this] { FForm->Edit1Click(); });
    return false;
  }

private:
  TMainForm* FForm;
};

}  // namespace

TMainForm::TMainForm(Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent),
      FLogic(std::make_unique<MainFormLogic>(*this, dialogs)),
      FCommands(std::make_unique<MainCommands>(*this, *FLogic)),
      FPrinter(std::make_unique<QtPrinter>()),
      FPictureClipboard(std::make_unique<QtPictureClipboard>()) {
  FCommands->FPrinter = FPrinter.get();
  FCommands->FPictureClipboard = FPictureClipboard.get();
  MainForm = this;
  setObjectName("MainForm");
  setWindowTitle(ApplicationTitle);
  resize(1000, 720);
  FormCreate();
}

TMainForm::~TMainForm() {
  disconnect(FFocusWatch);
  // Windows go first: their diagrams refer to the user-block list and the object list.
  // Closed ones still waiting for deletion included.
  for (QMdiSubWindow* sub : FMdiArea->findChildren<QMdiSubWindow*>()) delete sub;
  TemplateList.clear();
  FreePlugins(PlugInList);
  if (MainForm == this) MainForm = nullptr;
}

void TMainForm::FormCreate() {
  FStandardPictures = LoadPictureStrip("Standart");
  FSpecialPictures = LoadPictureStrip("Special");
  FAlignPictures = LoadPictureStrip("Align");

  FMdiArea = new QMdiArea;
  FMdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FMdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A closed window hands the activation to the one used before it.
  FMdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  CreateObjectList();
  Splitter1 = new QSplitter(Qt::Horizontal);
  Splitter1->setObjectName("Splitter1");
  Splitter1->setHandleWidth(3);
  Splitter1->addWidget(ListView1);
  Splitter1->addWidget(FMdiArea);
  Splitter1->setStretchFactor(1, 1);
  setCentralWidget(Splitter1);
  connect(FMdiArea, &QMdiArea::subWindowActivated, this, Guarded([this] { UpdateMenuItems(); }));

  CreateMenus();
  CreateToolBars();
  CreateDialogCommands();
  CreateTools();
  CreateFindCommands();
  ConnectEditCommands();
  statusBar()->setObjectName("StatusBar");
  statusBar()->show();
  CreateStatusPanels();

  ListView1->hide();
  LoadScreenCursors();
  LoadSettings();
  LoadPlugins(ProgramFolder() + "/plugin/");
  LoadTemplates(ProgramFolder() + "/template/");
  BindGraphicExport(ProgramFolder());
  FLogic->LoadUserBlocks(ProgramFolder() + "/UserBlock.qvu");
  CreateFullView();
  FExpForm = new ExpForm(*FLogic->FUserBlockList, this);
  // Another window of the program becoming active counts as a change of the active form too.
  // Menus opening and closing, and other programs taking the focus, leave it as it was.
  FFocusWatch = connect(qApp, &QGuiApplication::focusWindowChanged, this,
                        Guarded([this, last = QPointer<QWindow>()](QWindow* window) mutable {
                          if (!window || window->type() == Qt::Popup || window == last) return;
                          last = window;
                          UpdateMenuItems();
                        }));
  qApp->installEventFilter(new ShortcutStates(this));
  UpdateMenuItems();
}

void TMainForm::CreateObjectList() {
  ListView1 = new QTreeView;
  ListView1->setObjectName("ListView1");
  FObjectList = std::make_unique<ObjectList>(ListView1);
  // Pictures by kind: the built-in kinds' tool pictures, none for Point and kinds 10 to 14.
  const int kindPicture[10] = {3, 4, 5, 6, -1, 2, 14, 15, 16, 17};
  QList<QIcon> pictures;
  for (int picture : kindPicture)
    pictures.append(picture >= 0 && picture < FSpecialPictures.size() ? FSpecialPictures[picture] : QIcon());
  FObjectList->SetPictures(pictures);
  connect(ListView1, &QAbstractItemView::doubleClicked, this, Guarded([this] { ListView1DblClick(); }));
  ListView1->installEventFilter(new ListKeys(this));
}

void TMainForm::FillFontCombo() {
  UseScreenFaces();
  QStringList faces;
  for (const QString& listed : QFontDatabase::families()) {
    const QString family = QString::fromStdString(FamilyWithoutFoundry(listed.toStdString()));
    const bool known = std::any_of(faces.begin(), faces.end(), [&](const QString& f) {
      return f.compare(family, Qt::CaseInsensitive) == 0;
    });
    if (!known) faces << family;
  }
  FontCombo->addItems(faces);
  int index = FontCombo->findText("Courier", Qt::MatchFixedString);
  // Without a face of that name, the face the system draws for it stands in.
  if (index < 0) index = FontCombo->findText(QFontInfo(QFont("Courier")).family(), Qt::MatchFixedString);
  if (index < 0)
    index = FontCombo->findText(QFontDatabase::systemFont(QFontDatabase::FixedFont).family(), Qt::MatchFixedString);
  if (index < 0 && FontCombo->count() > 0) index = 0;
  FontCombo->setCurrentIndex(index);
}

void TMainForm::RebuildUserBlockButtons() {
  // The bar owns its buttons; deleting one also takes it off the bar.
  qDeleteAll(UserBlocks->actions());
  QList<QIcon> pictures = FObjectList->Pictures().mid(0, 15);
  while (pictures.size() < 15) pictures.append(QIcon());
  TUserBlockList& list = *FLogic->FUserBlockList;
  for (int i = 0; i < list.GetCount(); ++i) {
    const TUserBlock* block = list.GetBlock(i);
    const QIcon icon = PictureIcon(block->GetToolImage());
    pictures.append(icon);
    const QString hint = QString::fromStdString(Cp1251ToUtf8(block->Name));
    QAction* button = UserBlocks->addAction(icon, QString(hint).replace("&", "&&"));
    // The hint is the name as it stands, also in the status bar.
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setCheckable(true);
    button->setData(20 + i);
    connect(button, &QAction::triggered, this, Guarded([this, tag = 20 + i] { FLogic->ToolButton9Click(tag); }));
  }
  FObjectList->SetPictures(pictures);
}

void TMainForm::ShowToolButtonDown(int tag) {
  for (QAction* tool : FToolGroup->actions()) tool->setChecked(tool->data().toInt() == tag);
  for (QAction* button : UserBlocks->actions()) button->setChecked(button->data().toInt() == tag);
}

TChildD* TMainForm::ActiveChild() const {
  QMdiSubWindow* sub = FMdiArea->currentSubWindow();
  auto* child = sub ? qobject_cast<TChildD*>(sub->widget()) : nullptr;
  return child && !child->Closing() ? child : nullptr;
}

TChildD* TMainForm::ChildOf(const ChildDLogic& document) const {
  for (QMdiSubWindow* sub : FMdiArea->subWindowList()) {
    auto* child = qobject_cast<TChildD*>(sub->widget());
    if (child && &child->Logic() == &document) return child;
  }
  return nullptr;
}

ChildDLogic& TMainForm::CreateDocumentWindow() {
  DocumentSetup setup;
  setup.UserBlockList = FLogic->FUserBlockList.get();
  setup.ObjectList = FObjectList.get();
  setup.FontName = FontCombo->currentText().toStdString();
  setup.Color = BackgroundColor;
  auto* child = new TChildD(*FLogic, setup);
  connect(child, &TChildD::Destroying, this, Guarded([this](TChildD* c) { ChildDestroyed(c); }));
  // The window asks for its context menu in the order of press, release, menu.
  connect(child, &TChildD::ContextMenuRequested, this, [this](const QPoint& p) { PopupMenu3->popup(p); });
  QMdiSubWindow* sub = FMdiArea->addSubWindow(child);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // The frame's window menu would claim Ctrl+F4 as well, and two claims cancel each other out.
  const QKeySequence closeKey = Action("FileCloseItem")->shortcut();
  if (QMenu* system = sub->systemMenu())
    for (QAction* item : system->actions())
      if (item->shortcuts().contains(closeKey)) item->setShortcuts({});
  sub->resize(560, 400);
  sub->show();
  FMdiArea->setActiveSubWindow(sub);
  return child->Logic();
}

void TMainForm::ChildDestroyed(TChildD* child) {
  // The object list may show rows of the closing diagram: it is emptied now and shows the active
  // window's rows once the frame has settled.
  child->Logic().FVorm->ListView = nullptr;
  FObjectList->ClearRows();
  QTimer::singleShot(0, this, Guarded([this] {
    if (TChildD* active = ActiveChild()) active->Logic().FVorm->FillListView();
  }));
}

std::vector<ChildDLogic*> TMainForm::DocumentWindows() const {
  std::vector<ChildDLogic*> documents;
  const QList<QMdiSubWindow*> subs = FMdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
    auto* child = qobject_cast<TChildD*>((*it)->widget());
    if (child && !child->Closing()) documents.push_back(&child->Logic());
  }
  return documents;
}

ChildDLogic* TMainForm::ActiveDocument() const {
  TChildD* child = ActiveChild();
  return child ? &child->Logic() : nullptr;
}

void TMainForm::BringToFront(ChildDLogic& document) {
  if (TChildD* child = ChildOf(document)) {
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    if (sub->isMinimized()) sub->showNormal();
    sub->show();
    FMdiArea->setActiveSubWindow(sub);
    sub->raise();
  }
}

void TMainForm::CloseDocument(ChildDLogic& document) {
  if (TChildD* child = ChildOf(document)) child->parentWidget()->close();
}

void TMainForm::DiscardDocument(ChildDLogic& document) {
  TChildD* child = ChildOf(document);
  if (!child) return;
  auto* sub = qobject_cast<QMdiSubWindow*>(child->parentWidget());
  // A window that came and went at once hands back to the one active before it, which it had
  // taken the maximised state from.
  QList<QMdiSubWindow*> history = FMdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
  history.removeAll(sub);
  QMdiSubWindow* previous = history.isEmpty() ? nullptr : history.last();
  const bool maximised = sub->isMaximized();
  child->Discard();
  delete sub;
  if (!previous) return;
  FMdiArea->setActiveSubWindow(previous);
  if (maximised) previous->showMaximized();
}

void TMainForm::CloseMainWindow() { close(); }

void TMainForm::OpenFile(const std::string& path) { FLogic->OpenFile(path); }

void TMainForm::BringForward() {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // A question that fails keeps the window open; settings that cannot be written do not.
  if (!RunGuarded([this] { return FLogic->FormCloseQuery(); })) {
    event->ignore();
    return;
  }
  RunGuarded([this] { SaveSettings(); });
  event->accept();
}

void TMainForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
  // Coming back from a modal window, the focus returns to the widget that had it. When that one
  // is hidden (the in-place editor after Esc) Qt would pick the first widget in the tab order,
  // perhaps in another document window, which the frame would then activate.
  const QWidget* focus = focusWidget();
  if (focus && focus->isVisible()) return;
  if (TChildD* child = ActiveChild()) child->setFocus(Qt::ActiveWindowFocusReason);
}

void TMainForm::FileItemClick() {
  for (QAction* item : FRecentItems) {
    FileItem->removeAction(item);
    delete item;
  }
  FRecentItems.clear();
  const std::vector<std::string> captions = FLogic->RecentFileCaptions();
  if (captions.empty()) return;
  QAction* exitItem = Action("FileExitItem");
  for (const std::string& caption : captions) {
    // The accelerator stays; ampersands of the path show as they are.
    const size_t blank = caption.find(' ');
    QString shown = QString::fromStdString(caption.substr(0, blank + 1)) +
                    QString::fromStdString(caption.substr(blank + 1)).replace("&", "&&");
    auto* item = new QAction(shown, FileItem);
    connect(item, &QAction::triggered, this, Guarded([this, caption] { FLogic->QuickOpenClick(caption); }));
    FileItem->insertAction(exitItem, item);
    FRecentItems.append(item);
  }
  QAction* separator = new QAction(FileItem);
  separator->setSeparator(true);
  FileItem->insertAction(exitItem, separator);
  FRecentItems.append(separator);
}

void TMainForm::UpdateMenuItems() {
  const bool any = !DocumentWindows().empty();
  RefreshItems(MenuEvent::ActiveFormChange);
  Special->setVisible(any);
  UserBlocks->setVisible(any && FLogic->FUserBlockList->GetCount() > 0);
  if (TChildD* child = ActiveChild()) {
    ChildDLogic& document = child->Logic();
    document.FVorm->FillListView();
    // The window's image shows its grid as it now is.
    if (document.FShowGrid != FGridChecked) {
      document.FShowGrid = FGridChecked;
      document.PaintDocument();
    }
  }
}

void TMainForm::CheckZoomItems(const QList<QAction*>& items, bool hideWithoutWindow) {
  TChildD* child = ActiveChild();
  if (child) child->Logic().HideMemo();
  for (QAction* item : items) {
    if (hideWithoutWindow) item->setVisible(child != nullptr);
    item->setChecked(child && item->data().toInt() == child->Logic().FScale);
  }
}

void TMainForm::PopupMenu1Popup() { CheckZoomItems(PopupMenu1->actions(), true); }

void TMainForm::Scale1Click() {
  CheckZoomItems(Scale1->actions(), false);
  RefreshItems(MenuEvent::ScaleMenu);
}

void TMainForm::Edit1Click() { RefreshItems(MenuEvent::EditMenu); }

void TMainForm::View1Click() {
  if (TChildD* child = ActiveChild()) SetGridChecked(child->Logic().FShowGrid);
  RefreshItems(MenuEvent::ViewMenu);
}

void TMainForm::PopupMenu3Popup() {
  if (TChildD* child = ActiveChild()) child->Logic().HideMemo();
  RefreshItems(MenuEvent::ContextMenu);
}

void TMainForm::toPascal1Click() {
  if (TChildD* child = ActiveChild()) FExpForm->ExportDiagram(*child->Logic().FVorm);
}

void TMainForm::InsertBlockClick(int kind) { FCommands->InsertBlockClick(kind); }

void TMainForm::WindowArrangeItemClick() {
  // The minimised windows in rows along the bottom of the frame, left to right.
  const QRect area = FMdiArea->viewport()->rect();
  int x = 0;
  int y = area.bottom() + 1;
  int rowHeight = 0;
  for (QMdiSubWindow* sub : FMdiArea->subWindowList()) {
    if (!sub->isMinimized()) continue;
    const QSize size = sub->size();
    if (x > 0 && x + size.width() > area.width()) {
      x = 0;
      y -= rowHeight;
      rowHeight = 0;
    }
    if (x == 0) rowHeight = size.height();
    sub->move(x, y - size.height());
    x += size.width();
    rowHeight = std::max(rowHeight, size.height());
  }
}

void TMainForm::WindowMinimizeItemClick() {
  const QList<QMdiSubWindow*> subs = FMdiArea->subWindowList();
  for (auto it = subs.rbegin(); it != subs.rend(); ++it) (*it)->showMinimized();
}

void TMainForm::N3Click() {
  // No help file ships; one placed in the program's folder opens in the desktop's viewer.
  const QString helpFile = QString::fromStdString(ProgramFolder()) + "/quennix.hlp";
  if (QFileInfo::exists(helpFile)) QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}

void TMainForm::ZoomClick(int scale) {
  TChildD* child = ActiveChild();
  if (!child) return;
  ChildDLogic& document = child->Logic();
  document.Memo1Exit();
  document.FScale = static_cast<uint8_t>(scale);
  document.UpdateLayout();
  document.PaintDocument();
}

void TMainForm::SetGridChecked(bool checked) {
  FGridChecked = checked;
  Action("Grid1")->setChecked(checked);
  Action("GridButton")->setChecked(checked);
}

void TMainForm::GridButtonClick() {
  TChildD* child = ActiveChild();
  // Qt has already toggled whichever of the two was clicked; the kept state is what counts.
  if (child) FGridChecked = child->Logic().FShowGrid;
  SetGridChecked(!FGridChecked);
  if (child) {
    child->Logic().FShowGrid = FGridChecked;
    child->Logic().PaintDocument();
  }
}

void TMainForm::ToolButtonListClick() {
  QAction* listing = Action("Listing");
  QAction* listButton = Action("ListButton");
  const bool shown = !ListView1->isHidden();
  listing->setChecked(!shown);
  listButton->setChecked(!shown);
  ListView1->setVisible(!shown);
  if (TChildD* child = ActiveChild()) child->Logic().FVorm->FillListView();
}

void TMainForm::ListView1DblClick() {
  TChildD* child = ActiveChild();
  const TVormObj* entry = FObjectList->FirstSelectedEntry();
  if (child && entry && entry->IsBlock()) child->Logic().ScrollToBlock(entry->AsBlock()->Data);
}

bool TMainForm::ListView1KeyDown(QKeyEvent* event) {
  TChildD* child = ActiveChild();
  if (!child) return false;
  // As if pressed in the window itself; a key its handler leaves is the list's again.
  QKeyEvent key(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                static_cast<ushort>(event->count()));
  static_cast<QObject*>(child)->event(&key);
  return key.isAccepted();
}

void TMainForm::FontComboChange() {
  TChildD* child = ActiveChild();
  if (!child) return;
  child->Logic().SetFontName(FontCombo->currentText().toStdString());
  child->Logic().PaintDocument();
}

void TMainForm::ShowWindowList(QMenu* menu) {
  for (QAction* item : FWindowListItems) {
    menu->removeAction(item);
    delete item;
  }
  FWindowListItems.clear();
  const QList<QMdiSubWindow*> subs = FMdiArea->subWindowList();
  if (subs.isEmpty()) return;
  FWindowListItems.append(menu->addSeparator());
  int number = 1;
  for (QMdiSubWindow* sub : subs) {
    auto* child = qobject_cast<TChildD*>(sub->widget());
    QString caption = child ? QString::fromStdString(child->Logic().Caption()) : sub->windowTitle();
    QAction* item = menu->addAction(QString("&%1 %2").arg(number++).arg(caption.replace("&", "&&")));
    item->setCheckable(true);
    item->setChecked(sub == FMdiArea->activeSubWindow());
    connect(item, &QAction::triggered, this, [this, sub] { FMdiArea->setActiveSubWindow(sub); });
    FWindowListItems.append(item);
  }
}
