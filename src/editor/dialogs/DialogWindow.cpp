/*
 * Builds the parts that several dialogs share: the OK and Cancel row, and a titled group of radio
 * buttons.
 */
#include "DialogWindow.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

QPushButton* EditingDialogWindow::AddButtons(QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* ok = new QPushButton("OK");
  ok->setObjectName("Button1");
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel");
  cancel->setObjectName("Button2");
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  // With this as the context object, a derived window can disconnect the handler from the returned
  // button and put its own in place, as OptionsWindow does.
  connect(ok, &QPushButton::clicked, this, [this] { done(ResultOk); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(ResultCancel); });
  return ok;
}

QButtonGroup* AddRadioGroup(QWidget* owner, QBoxLayout* layout, const char* name, const char* title,
                            std::initializer_list<const char*> items) {
  auto* box = new QGroupBox(title);
  box->setObjectName(name);
  auto* column = new QVBoxLayout(box);
  auto* group = new QButtonGroup(owner);
  group->setObjectName(name);
  int index = 0;
  for (const char* item : items) {
    auto* button = new QRadioButton(item);
    column->addWidget(button);
    // The explicit id makes checkedId equal the item's position; without it Qt would hand out
    // negative ids, starting at -2.
    group->addButton(button, index++);
  }
  layout->addWidget(box);
  return group;
}
