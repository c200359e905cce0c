/*
 * Gathers what the text table may address, windows by object name and single strings through
 * setter callbacks, and lets ApplyTextTable put the texts there. Windows are looked up among the
 * existing widgets, so the forms have to be created first; a form not found gets no entry.
 */
#include "RussianInterface.h"

#include "Main.h"
#include "RussianTexts.h"
#include "UBLView.h"

#include <QApplication>
#include <QWidget>

QStringList ApplyRussianTexts(TMainForm& mainForm) {
  TextTargets targets;
  for (const char* name : TranslatedForms) {
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->isWindow() && widget->objectName() == name) targets.Forms[name] = widget;
  }
  MainFormLogic& logic = mainForm.Logic();
  targets.Fields["MainForm.FNewCaption"] = [&logic](const QString& text) { logic.FNewCaption = text.toStdString(); };
  targets.Fields["MainForm.OpenDialog1.Filter"] = [&logic](const QString& text) {
    logic.FOpenFilter = text.toStdString();
  };
  targets.Fields["SCannotDelete"] = [](const QString& text) { SCannotDelete = text.toStdString(); };
  targets.Fields["SListModified"] = [](const QString& text) { SListModified = text.toStdString(); };
  return ApplyTextTable(RussianTextTable(), targets);
}
