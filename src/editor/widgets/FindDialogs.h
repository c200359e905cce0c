// The modeless find and replace dialogs: the search text, the match-case choice and, for
// replacing, the replacement text with Replace and Replace All.
#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TFindDialog : public QDialog {
  Q_OBJECT
public:
  // replacing: the replace dialog, with its replacement text and its two replace buttons.
  explicit TFindDialog(bool replacing, QWidget* parent = nullptr);

  QString FindText() const;
  QString ReplaceText() const;
  bool MatchCase() const;
  // Whether the last replace request came from Replace All.
  bool ReplaceAll() const { return FReplaceAll; }

  QLineEdit* FindEdit = nullptr;
  QLineEdit* ReplaceEdit = nullptr;
  QCheckBox* MatchCaseBox = nullptr;
  QPushButton* FindNextButton = nullptr;
  QPushButton* ReplaceButton = nullptr;
  QPushButton* ReplaceAllButton = nullptr;

signals:
  void Find();
  void Replace();

private:
  bool FReplaceAll = false;
};
