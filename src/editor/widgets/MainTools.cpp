/*
 * Passes presses, releases, timer ticks and list mouse moves to FState, and carries out on the
 * real widgets what FState asks for through ToolStateHost. A press travels from eventFilter to
 * FState, which can run Timer1, open the palette through ShowPalette and cancel the pending click
 * through EndToolButtonPress. The palette reports its choices straight to the same FState.
 */
#include "MainTools.h"

#include "CommandErrors.h"
#include "Main.h"
#include "MenuForm.h"
#include "Pictures.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace {

// Null when no tool button carries the tag. Separators are skipped because one without data would
// read as tag 0. The constructor uses both results unchecked, so the Special bar must be filled
// before CreateTools runs.
QToolButton* SpecialButton(const TMainForm& form, int tag) {
  for (QAction* action : form.Special->actions())
    if (action->data().toInt() == tag && !action->isSeparator())
      return qobject_cast<QToolButton*>(form.Special->widgetForAction(action));
  return nullptr;
}

}  // namespace

// FState is declared before FMenuF because the palette keeps a reference to it and must be freed
// first. This object also joins the form's children before the palette does, so a form deleting
// its children reaches it first and its unique_ptr frees the palette just once.
MainTools::MainTools(TMainForm& form)
    : QObject(&form),
      FForm(form),
      FListViewport(form.ListView1->viewport()),
      FLinkButton(SpecialButton(form, ToolState::LinkTag)),
      FLinkPointButton(SpecialButton(form, ToolState::LinkPointTag)),
      FState(form.Logic().FTools, *this),
      FTimer1(new QTimer(this)),
      FMenuF(std::make_unique<TMenuF>(FState, &form)),
      FPictures(LoadPictureStrip("Special")) {
  FTimer1->setObjectName("Timer1");
  FTimer1->setInterval(ToolState::LongPressMs);
  // The timer repeats: a tick comes every LongPressMs until SetTimerEnabled(false).
  connect(FTimer1, &QTimer::timeout, this, Guarded([this] { FState.Timer1Timer(); }));
  for (QToolButton* button : {FLinkButton, FLinkPointButton}) button->installEventFilter(this);
  FListViewport->installEventFilter(this);
}

// Defined here, where TMenuF is a complete type, as the unique_ptr needs to delete it.
MainTools::~MainTools() = default;

QToolButton* MainTools::Button(int tag) const { return tag == ToolState::LinkTag ? FLinkButton : FLinkPointButton; }

bool MainTools::eventFilter(QObject* watched, QEvent* event) {
  RunGuarded([&] {
    if (watched == FListViewport) {
      if (event->type() == QEvent::MouseMove) FState.ToolBar1MouseMove();
      return;
    }
    // Any mouse button starts the press; the release comes before the button's own click.
    if (event->type() == QEvent::MouseButtonPress)
      FState.ToolButton15MouseDown(watched == FLinkButton ? ToolState::LinkTag : ToolState::LinkPointTag);
    else if (event->type() == QEvent::MouseButtonRelease)
      FState.ToolButton15MouseUp();
  });
  // False lets the button or list handle the event as usual.
  return false;
}

// Enabling a running timer starts its interval afresh.
void MainTools::SetTimerEnabled(bool enabled) {
  if (enabled) FTimer1->start();
  else FTimer1->stop();
}

void MainTools::ShowToolButtonDown(int tag) { FForm.ShowToolButtonDown(tag); }

TPoint MainTools::ToolButtonToScreen(int tag, TPoint local) const {
  const QPoint p = Button(tag)->mapToGlobal(QPoint(local.X, local.Y));
  return {p.x(), p.y()};
}

// Uses the same dock numbers as ToolBarPlaces.cpp. Floating is tested first, so it gives 0
// whatever area the window reports.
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
  Button(tag)->setDown(false);
}

// A picture past the end of the strip leaves the icon as it was; picture must not be negative.
void MainTools::SetToolButtonPicture(int tag, int picture) {
  if (picture < FPictures.size()) Button(tag)->defaultAction()->setIcon(FPictures[picture]);
}

// The blank is a real message, so a second call finds it and adds nothing; ShowStatusPanels clears
// it. Override cursors stack, hence the loop.
void MainTools::ShowHintLine() {
  // A message covers the document window's panels, leaving the status bar's one text line; the
  // list offers no hint of its own, so the line is blank.
  if (FForm.statusBar()->currentMessage().isEmpty()) FForm.statusBar()->showMessage(" ");
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// The form owns the object as its QObject parent.
void TMainForm::CreateTools() { FTools = new MainTools(*this); }
