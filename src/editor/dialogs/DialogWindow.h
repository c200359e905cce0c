// What the editing dialogs' windows share: OK ends with result 1, Cancel and Esc with 2.
#pragma once
#include <QDialog>

#include <initializer_list>

class QBoxLayout;
class QButtonGroup;
class QPushButton;

class EditingDialogWindow : public QDialog {
public:
  static constexpr int ResultOk = 1;
  static constexpr int ResultCancel = 2;

  explicit EditingDialogWindow(QWidget* parent) : QDialog(parent) {}
  void reject() override { done(ResultCancel); }

protected:
  // "OK" (Button1, default) and "Cancel" (Button2) in a row at the bottom right of layout.
  QPushButton* AddButtons(QBoxLayout* layout);
};

// A titled column of radio buttons with the ids 0, 1, ..., the box and the group named name.
QButtonGroup* AddRadioGroup(QWidget* owner, QBoxLayout* layout, const char* name, const char* title,
                            std::initializer_list<const char*> items);
