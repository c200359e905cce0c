#include "FindDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFindDialog::TFindDialog(bool replacing, QWidget* parent) : QDialog(parent) {
  setObjectName(replacing ? "ReplaceDialog1" : "FindDialog1");
  setWindowTitle(replacing ? "Replace" : "Find");
  setModal(false);
  auto* fields = new QGridLayout;
  FindEdit = new QLineEdit;
  fields->addWidget(new QLabel("Fi&nd what:"), 0, 0);
  fields->addWidget(FindEdit, 0, 1);
  if (replacing) {
    ReplaceEdit = new QLineEdit;
    fields->addWidget(new QLabel("Re&place with:"), 1, 0);
    fields->addWidget(ReplaceEdit, 1, 1);
  }
  MatchCaseBox = new QCheckBox("Match &case");
  fields->addWidget(MatchCaseBox, 2, 0, 1, 2);

  auto* buttons = new QVBoxLayout;
  FindNextButton = new QPushButton("&Find Next");
  FindNextButton->setDefault(true);
  buttons->addWidget(FindNextButton);
  connect(FindNextButton, &QPushButton::clicked, this, &TFindDialog::Find);
  if (replacing) {
    ReplaceButton = new QPushButton("&Replace");
    ReplaceAllButton = new QPushButton("Replace &All");
    buttons->addWidget(ReplaceButton);
    buttons->addWidget(ReplaceAllButton);
    connect(ReplaceButton, &QPushButton::clicked, this, [this] {
      FReplaceAll = false;
      emit Replace();
    });
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] {
      FReplaceAll = true;
      emit Replace();
    });
  }
  auto* cancel = new QPushButton("Cancel");
  connect(cancel, &QPushButton::clicked, this, &QDialog::close);
  buttons->addWidget(cancel);
  buttons->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(buttons);
}

QString TFindDialog::FindText() const { return FindEdit->text(); }

QString TFindDialog::ReplaceText() const { return ReplaceEdit ? ReplaceEdit->text() : QString(); }

bool TFindDialog::MatchCase() const { return MatchCaseBox->isChecked(); }
