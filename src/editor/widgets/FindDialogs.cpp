/*
 * One class serves as both the find and the replace dialog, chosen once at construction. It does
 * no searching itself: the buttons emit signals, and the receiver reads the texts and options back
 * through the getters. The replace widgets exist only in the replace form and stay null otherwise.
 */
#include "FindDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFindDialog::TFindDialog(bool replacing, QWidget* parent) : QDialog(parent) {
  setObjectName(replacing ? "ReplaceDialog1" : "FindDialog1");
  setWindowTitle(replacing ? "Заменить" : "Найти");
  setModal(false);
  auto* fields = new QGridLayout;
  // A label's mnemonic takes the keyboard to the field it names.
  const auto addField = [fields](const QString& caption, QLineEdit* edit, int row) {
    auto* label = new QLabel(caption);
    label->setBuddy(edit);
    fields->addWidget(label, row, 0);
    fields->addWidget(edit, row, 1);
  };
  FindEdit = new QLineEdit;
  addField("&Найти:", FindEdit, 0);
  if (replacing) {
    ReplaceEdit = new QLineEdit;
    addField("За&менить на:", ReplaceEdit, 1);
  }
  MatchCaseBox = new QCheckBox("С &учётом регистра");
  // The box sits in row 2 across both columns; without a replacement field row 1 is empty and
  // takes no height.
  fields->addWidget(MatchCaseBox, 2, 0, 1, 2);

  auto* buttons = new QVBoxLayout;
  FindNextButton = new QPushButton("Найти &далее");
  // Enter in a text field triggers Find Next.
  FindNextButton->setDefault(true);
  buttons->addWidget(FindNextButton);
  connect(FindNextButton, &QPushButton::clicked, this, &TFindDialog::Find);
  if (replacing) {
    ReplaceButton = new QPushButton("&Заменить");
    ReplaceAllButton = new QPushButton("Заменить &все");
    buttons->addWidget(ReplaceButton);
    buttons->addWidget(ReplaceAllButton);
    connect(ReplaceButton, &QPushButton::clicked, this, [this] {
      // The flag is set before the signal, because a directly connected receiver reads
      // ReplaceAll() while the signal is being emitted. Both replace buttons share that signal, so
      // each must set it.
      FReplaceAll = false;
      emit Replace();
    });
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] {
      FReplaceAll = true;
      emit Replace();
    });
  }
  auto* cancel = new QPushButton("Отмена");
  // Closing hides the dialog unless delete-on-close is set, so its texts and options are still
  // there when it is shown again.
  connect(cancel, &QPushButton::clicked, this, &QDialog::close);
  buttons->addWidget(cancel);
  buttons->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
}

QString TFindDialog::FindText() const { return FindEdit->text(); }

// The find form has no replacement field and answers with an empty string.
QString TFindDialog::ReplaceText() const { return ReplaceEdit ? ReplaceEdit->text() : QString(); }

bool TFindDialog::MatchCase() const { return MatchCaseBox->isChecked(); }
