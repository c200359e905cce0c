// The About box: the program's picture and title, who made it with two link labels, and the
// version line completed each time the box is shown.
#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class TMyLabel;

class TAbout : public QDialog {
  Q_OBJECT
public:
  explicit TAbout(QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  TMyLabel* MyLabel4 = nullptr;
  QLabel* Label5 = nullptr;
  TMyLabel* MyLabel2 = nullptr;
  QLabel* StaticText1 = nullptr;
  QPushButton* Button1 = nullptr;

  void MyLabel2Click();
  void MyLabel4Click();

protected:
  void showEvent(QShowEvent* event) override;
};
