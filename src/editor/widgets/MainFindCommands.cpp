// The main window's find and replace dialogs, its user-block list window and its About box.
#include "Main.h"

#include "About.h"
#include "CodePage.h"
#include "CommandErrors.h"
#include "FindDialogs.h"
#include "ProgramFolder.h"
#include "UBLViewWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// Dialog text is UTF-16 in Qt; it goes through UTF-8 to the single-byte Cp1251 strings in which
// the search and replace calls below hand it to the logic.
std::string Cp1251(const QString& text) { return Utf8ToCp1251(text.toStdString()); }

}  // namespace

// Needs the menus built and FLogic set: Action returns null for a name not yet registered, and the
// user-block window keeps working with *FLogic.
void TMainForm::CreateFindCommands() {
  FindDialog1 = new TFindDialog(false, this);
  ReplaceDialog1 = new TFindDialog(true, this);
  connect(FindDialog1, &TFindDialog::Find, this, Guarded([this] { FindDialog1Find(FindDialog1); }));
  connect(ReplaceDialog1, &TFindDialog::Find, this, Guarded([this] { FindDialog1Find(ReplaceDialog1); }));
  connect(ReplaceDialog1, &TFindDialog::Replace, this, Guarded([this] { ReplaceDialog1Replace(); }));
  connect(Action("Find1"), &QAction::triggered, this, Guarded([this] { Find1Click(); }));
  connect(Action("Replace1"), &QAction::triggered, this, Guarded([this] { Replace1Click(); }));
  About = new TAbout(this);
  UBLView = new TUBLView(*FLogic, *this, ProgramFolder() + "/UserBlock.qvu", this);
  connect(Action("Userblockslist1"), &QAction::triggered, this, Guarded([this] { Userblockslist1Click(); }));
  connect(Action("HelpAboutItem"), &QAction::triggered, this, Guarded([this] { HelpAboutItemClick(); }));
  // Without an active document window there is nothing to search.
  connect(FMdiArea, &QMdiArea::subWindowActivated, this, Guarded([this] {
    // Switching from one document to another leaves both dialogs open; they close only once no
    // document is active.
    if (ActiveDocument()) return;
    FindDialog1->close();
    ReplaceDialog1->close();
  }));
}

void TMainForm::Find1Click() {
  if (!ActiveDocument()) return;
  // Find and Replace close each other, so at most one of the two is left open by these commands.
  ReplaceDialog1->close();
  FindDialog1->show();
  FindDialog1->raise();
  FindDialog1->activateWindow();
}

void TMainForm::Replace1Click() {
  if (!ActiveDocument()) return;
  ReplaceDialog1->show();
  ReplaceDialog1->raise();
  ReplaceDialog1->activateWindow();
  FindDialog1->close();
}

void TMainForm::FindDialog1Find(TFindDialog* sender) {
  FLogic->FindDialog1Find(Cp1251(sender->FindText()), sender->MatchCase());
}

void TMainForm::ReplaceDialog1Replace() {
  // A Find pressed in this dialog goes through FindDialog1Find instead, with the dialog passed as
  // sender.
  FLogic->ReplaceDialog1Replace(Cp1251(ReplaceDialog1->FindText()), Cp1251(ReplaceDialog1->ReplaceText()),
                                ReplaceDialog1->MatchCase(), ReplaceDialog1->ReplaceAll());
}

void TMainForm::HelpAboutItemClick() { About->exec(); }

void TMainForm::Userblockslist1Click() {
  // get() only lends the list, FLogic stays its owner; the pointer is set anew at each opening so
  // that the window shows the current list.
  UBLView->Logic().FList = FLogic->FUserBlockList.get();
  // Cleared before exec, so a change flag left from an earlier showing does not carry over.
  UBLView->Logic().FModified = false;
  UBLView->exec();
  // The user-block tool bar shows exactly while the list is not empty.
  UpdateMenuItems();
}
