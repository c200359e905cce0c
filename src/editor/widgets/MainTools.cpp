#include "MainTools.h"

#include "Main.h"
#include "MenuForm.h"
#include "Pictures.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

MainTools::MainTools(TMainForm& form)
    : QObject(&form),
      FForm(form),
      FState(form.Logic().FTools, *this),
      FTimer1(new QTimer(this)),
      FMenuF(std::make_unique<TMenuF>(FState, &form)),
      FPictures(LoadPictureStrip("Special")) {
  FTimer1->setObjectName("Timer1");
  FTimer1->setInterval(ToolState::LongPressMs);
  connect(FTimer1, &QTimer::timeout, this, [this] { FState.Timer1Timer(); });
  for (int tag : {ToolState::LinkTag, ToolState::LinkPointTag})
    if (QToolButton* button = Button(tag)) button->installEventFilter(this);
  form.ListView1->viewport()->installEventFilter(this);
}

MainTools::~MainTools() = default;

QToolButton* MainTools::Button(int tag) const {
  for (QAction* action : FForm.Special->actions())
    if (action->data().toInt() == tag && !action->isSeparator())
      return qobject_cast<QToolButton*>(FForm.Special->widgetForAction(action));
  return nullptr;
}

bool MainTools::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FForm.ListView1->viewport()) {
    if (event->type() == QEvent::MouseMove) FState.ToolBar1MouseMove();
    return false;
  }
  // Any mouse button starts the press; the release comes before the button's own click.
  if (event->type() == QEvent::MouseButtonPress)
    FState.ToolButton15MouseDown(watched == Button(ToolState::LinkTag) ? ToolState::LinkTag : ToolState::LinkPointTag);
  else if (event->type() == QEvent::MouseButtonRelease)
    FState.ToolButton15MouseUp();
  return false;
}

void MainTools::SetTimerEnabled(bool enabled) {
  if (enabled) FTimer1->start();
  else FTimer1->stop();
}

void MainTools::ShowToolButtonDown(int tag) { FForm.ShowToolButtonDown(tag); }

TPoint MainTools::ToolButtonToScreen(int tag, TPoint local) const {
  QToolButton* button = Button(tag);
  const QPoint p = button ? button->mapToGlobal(QPoint(local.X, local.Y)) : QPoint(local.X, local.Y);
  return {p.x(), p.y()};
}

int MainTools::SpecialDockTag() const {
  if (FForm.Special->isFloating()) return 0;
  switch (FForm.toolBarArea(FForm.Special)) {
    case Qt::TopToolBarArea: return 1;
    case Qt::BottomToolBarArea: return 2;
    case Qt::LeftToolBarArea: return 3;
    case Qt::RightToolBarArea: return 4;
    default: return 0;
  }
}

void MainTools::ShowPalette(bool linkStyles, const TRect& bounds) { FMenuF->ShowAt(linkStyles, bounds); }

void MainTools::ClosePalette() { FMenuF->hide(); }

void MainTools::EndToolButtonPress(int tag) {
  // A button no longer down sends no click when the mouse is released.
  if (QToolButton* button = Button(tag)) button->setDown(false);
}

void MainTools::SetToolButtonPicture(int tag, int picture) {
  if (QToolButton* button = Button(tag); button && picture < FPictures.size())
    button->defaultAction()->setIcon(FPictures[picture]);
}

void MainTools::ShowHintLine() {
  // The panels a document window shows go away, leaving the status bar's one text line.
  for (QWidget* panel : FForm.statusBar()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!qobject_cast<QSizeGrip*>(panel)) panel->hide();
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void TMainForm::CreateTools() { FTools = new MainTools(*this); }
