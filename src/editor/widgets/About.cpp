/*
 * Builds the whole dialog in its constructor and leaves only the version line to be filled in when
 * the box is shown. The two link labels report clicks, which are passed to the desktop as a web
 * address and a mail address.
 */
#include "About.h"

#include "AboutText.h"
#include "CommandErrors.h"
#include "MyLabel.h"
#include "ProgramIcon.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TAbout::TAbout(QWidget* parent) : QDialog(parent) {
  setObjectName("About");
  setWindowTitle("About ... ");
  Image1 = new QLabel;
  Image1->setObjectName("Image1");
  Image1->setPixmap(QPixmap::fromImage(ProgramIcon()));
  Image1->setFixedSize(32, 32);
  Label1 = new QLabel("Quendrel");
  Label1->setObjectName("Label1");
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label2 = new QLabel("Author: ");
  Label2->setObjectName("Label2");
  MyLabel4 = new TMyLabel(AuthorName);
  MyLabel4->setObjectName("MyLabel4");
  MyLabel4->setToolTip(AuthorMail);
  Label5 = new QLabel("HomePage: ");
  Label5->setObjectName("Label5");
  MyLabel2 = new TMyLabel(HomePage);
  MyLabel2->setObjectName("MyLabel2");
  StaticText1 = new QLabel("Version:");
  StaticText1->setObjectName("StaticText1");
  Button1 = new QPushButton("OK");
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  // Closes the box with result 1, the value of QDialog::Accepted.
  connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
  connect(MyLabel2, &TMyLabel::Clicked, this, &TAbout::MyLabel2Click);
  connect(MyLabel4, &TMyLabel::Clicked, this, &TAbout::MyLabel4Click);

  auto* title = new QHBoxLayout;
  title->addWidget(Image1);
  title->addWidget(Label1, 1);
  auto* lines = new QGridLayout;
  lines->addWidget(Label2, 0, 0);
  lines->addWidget(MyLabel4, 0, 1);
  lines->addWidget(Label5, 1, 0);
  lines->addWidget(MyLabel2, 1, 1);
  // The labels and the button were created without a parent; installing this layout on the dialog
  // makes them its children, so the dialog deletes them.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(title);
  layout->addLayout(lines);
  layout->addWidget(StaticText1);
  layout->addWidget(Button1, 0, Qt::AlignHCenter);
  // The dialog follows its size hint, so it grows when the version text gets longer, and the user
  // cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAbout::showEvent(QShowEvent* event) {
  RunGuarded([this] {
    // The label is both input and output: from the second showing on, VersionLine receives the
    // line it produced before, not the bare "Version:".
    StaticText1->setText(QString::fromStdString(VersionLine(StaticText1->text().toStdString(), &ProgramVersion)));
  });
  QDialog::showEvent(event);
}

// The results are not looked at: without a browser or mail program nothing happens.
void TAbout::MyLabel2Click() { QDesktopServices::openUrl(QUrl(MyLabel2->text())); }

void TAbout::MyLabel4Click() { QDesktopServices::openUrl(QUrl(QString("mailto:") + AuthorMail)); }
