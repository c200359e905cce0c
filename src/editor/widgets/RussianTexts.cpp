/*
 * Reads a tab-separated table of keys and texts and writes each text into the widget, action or
 * field its key names. RussianTextTable splits the keys into form, component and property;
 * ApplyTextTable finds the target, and Apply picks the setter by property and then by the
 * component's class. Entries take effect in table order, which matters where one text is built
 * from another. A failing entry adds a sentence to the result and the rest still apply.
 */
#include "RussianTexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextStream>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>

// The extern declaration in the header gives this const array external linkage.
const char* const TranslatedForms[10] = {"MainForm",     "About", "AlignF",       "ExpForm",   "FullViewForm",
                                         "OptionsForm", "SizeF", "LinkPropForm", "BlockProp", "UBLView"};

// "MainForm.ListView1.Columns[1].Caption" becomes form MainForm, component ListView1 and property
// Columns[1].Caption; "About.Caption" leaves the component empty. An unreadable resource gives an
// empty table, and the design texts then stay.
std::vector<TextTableEntry> RussianTextTable() {
  std::vector<TextTableEntry> table;
  QFile file(":/editor/RussianTexts.tsv");
  if (!file.open(QIODevice::ReadOnly)) return table;
  QTextStream in(&file);
  in.setEncoding(QStringConverter::Utf8);
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.isEmpty() || line.startsWith('#')) continue;
    // Only the first tab separates, so later tabs belong to the text. A line without one is
    // skipped unreported.
    const qsizetype tab = line.indexOf('\t');
    if (tab < 0) continue;
    TextTableEntry entry;
    entry.Key = line.left(tab);
    entry.Text = line.mid(tab + 1);
    QStringList parts = entry.Key.split('.');
    entry.Form = parts.takeFirst();
    if (!parts.isEmpty()) entry.Property = parts.takeLast();
    // Columns[i].Caption and Controls.Hint: the property spans the last two parts.
    if (!parts.isEmpty() && (parts.last().startsWith("Columns[") || parts.last() == "Controls"))
      entry.Property = parts.takeLast() + "." + entry.Property;
    entry.Component = parts.join('.');
    table.push_back(entry);
  }
  return table;
}

namespace {

// The form a widget belongs to: its window, where a menu and a floating tool bar, windows of
// their own to Qt, are part of the form that holds them.
QWidget* FormOf(QWidget* widget) {
  // The loop climbs through nested menus, each a window of its own, and stops at a window of
  // another kind or one without a parent.
  QWidget* window = widget->window();
  while ((qobject_cast<QMenu*>(window) || qobject_cast<QToolBar*>(window)) && window->parentWidget())
    window = window->parentWidget()->window();
  return window;
}

// The form of a menu item or tool button.
QWidget* OwningForm(const QObject* object) {
  // An action is no widget, so the nearest widget among its ancestors decides; null when there is
  // none.
  for (QObject* p = object->parent(); p; p = p->parent())
    if (auto* widget = qobject_cast<QWidget*>(p)) return FormOf(widget);
  return nullptr;
}

// A component of the form by name: a menu item or tool button first, then a menu or control.
QObject* FindComponent(QWidget* form, const QString& name) {
  // findChildren also searches windows that are children of the form, where a name can occur
  // again: the TMenuF palette, a child of the main window, has a ToolBar1 of its own. The owner
  // test drops such matches.
  for (QAction* action : form->findChildren<QAction*>(name))
    if (OwningForm(action) == form) return action;
  for (QWidget* widget : form->findChildren<QWidget*>(name))
    if (FormOf(widget) == form) return widget;
  return nullptr;
}

// For a window without a title Qt gives the desktop the program's name; a blank shows nothing.
void SetFormCaption(QWidget* form, const QString& text) { form->setWindowTitle(text.isEmpty() ? QString(" ") : text); }

// False for a class not listed here, which ApplyTextTable reports as a missing property.
bool SetCaption(QObject* c, const QString& text) {
  if (auto* action = qobject_cast<QAction*>(c)) action->setText(text);
  else if (auto* menu = qobject_cast<QMenu*>(c)) menu->setTitle(text);
  else if (auto* bar = qobject_cast<QToolBar*>(c)) bar->setWindowTitle(text);
  else if (auto* label = qobject_cast<QLabel*>(c)) label->setText(text);
  else if (auto* button = qobject_cast<QAbstractButton*>(c)) button->setText(text);
  else if (auto* group = qobject_cast<QGroupBox*>(c)) group->setTitle(text);
  else return false;
  return true;
}

// A menu shows in its parent menu or menu bar through its menuAction, so the hint goes there. An
// object that is neither action nor widget is left alone.
void SetHint(QObject* c, const QString& text) {
  if (auto* menu = qobject_cast<QMenu*>(c)) c = menu->menuAction();
  if (auto* action = qobject_cast<QAction*>(c)) {
    action->setToolTip(text);
    action->setStatusTip(text);
  } else if (auto* widget = qobject_cast<QWidget*>(c)) {
    widget->setToolTip(text);
    widget->setStatusTip(text);
  }
}

// Items of a combo box, or radio buttons of a group box in the order findChildren gives them. An
// index past the end answers false; a negative one does not get here, as Apply filters it out.
bool SetItem(QObject* c, int index, const QString& text) {
  if (auto* combo = qobject_cast<QComboBox*>(c)) {
    if (index >= combo->count()) return false;
    combo->setItemText(index, text);
    return true;
  }
  if (auto* group = qobject_cast<QGroupBox*>(c)) {
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>();
    if (index >= items.size()) return false;
    items[index]->setText(text);
    return true;
  }
  return false;
}

// A tree widget takes the text in its header item. Other views pass it to their model, which may
// refuse it, as ObjectList::setHeaderData does for a column it does not have.
bool SetColumn(QObject* c, int index, const QString& text) {
  auto* view = qobject_cast<QAbstractItemView*>(c);
  if (!view || !view->model()) return false;
  if (auto* tree = qobject_cast<QTreeWidget*>(view)) {
    if (index >= tree->columnCount()) return false;
    tree->headerItem()->setText(index, text);
    return true;
  }
  if (index >= view->model()->columnCount()) return false;
  return view->model()->setHeaderData(index, Qt::Horizontal, text);
}

// The buttons on a tool bar at this moment: "prefix "name"".
bool PrefixHints(QObject* c, const QString& prefix) {
  auto* bar = qobject_cast<QToolBar*>(c);
  if (!bar) return false;
  for (QAction* button : bar->actions()) {
    if (button->isSeparator()) continue;
    // Builds on the tool tip present now, so a button's own hint must come earlier in the table,
    // and applying the prefix twice would nest it. A prefix Tool and a tip Line give: Tool "Line".
    SetHint(button, prefix + " \"" + button->toolTip() + "\"");
  }
  return true;
}

// "Items[3]" with the prefix "Items[" gives 3; "Columns[0].Caption" with the same prefix gives -1,
// as does a property without a number in brackets.
int IndexIn(const QString& property, const QString& prefix) {
  static const QRegularExpression pattern(R"(^\w+\[(\d+)\])");
  const QRegularExpressionMatch m = pattern.match(property);
  return property.startsWith(prefix) && m.hasMatch() ? m.captured(1).toInt() : -1;
}

// False means the property is unknown or the component cannot take it. "Hint" counts as done for
// every component found.
bool Apply(QObject* c, const TextTableEntry& e) {
  if (e.Property == "Caption") return SetCaption(c, e.Text);
  if (e.Property == "Hint") {
    SetHint(c, e.Text);
    return true;
  }
  if (e.Property == "Controls.Hint") return PrefixHints(c, e.Text);
  if (const int i = IndexIn(e.Property, "Items["); i >= 0) return SetItem(c, i, e.Text);
  if (const int i = IndexIn(e.Property, "Columns["); i >= 0 && e.Property.endsWith(".Caption"))
    return SetColumn(c, i, e.Text);
  return false;
}

}  // namespace

QStringList ApplyTextTable(const std::vector<TextTableEntry>& table, const TextTargets& targets) {
  QStringList problems;
  for (const TextTableEntry& e : table) {
    // The whole key is looked up among the fields first, so a field wins over a component whose
    // key reads the same.
    if (const auto field = targets.Fields.find(e.Key); field != targets.Fields.end()) {
      field->second(e.Text);
      continue;
    }
    const auto form = targets.Forms.find(e.Form);
    // A form listed with a null pointer is reported just like one not listed.
    if (form == targets.Forms.end() || !form->second) {
      problems << e.Key + ": no such form or field";
      continue;
    }
    // With no component the entry means the form itself, which takes only a caption.
    if (e.Component.isEmpty()) {
      if (e.Property == "Caption") SetFormCaption(form->second, e.Text);
      else problems << e.Key + ": a form has no such property";
      continue;
    }
    QObject* component = FindComponent(form->second, e.Component);
    if (!component) problems << e.Key + ": no such component";
    else if (!Apply(component, e)) problems << e.Key + ": the component has no such property";
  }
  return problems;
}
